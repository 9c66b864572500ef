#!/usr/bin/env python3
"""Plays matches through orvane-cli and counts who wins.

Player A is the strong computer at --ms milliseconds a move. Player B is the
rule-based computer, or the strong computer at --opponent-ms. With 2 players A
takes red in even games and blue in odd ones. With 3 or 4 players A holds one
colour (turning round the colours from game to game) among rule-based ones.

A game ends at --max-dots dots or as soon as a side places no dot. The dots
each colour lost are read from the `show` dump (nodes with a negative colour).
With 2 players the winner is the side whose opponent lost more dots; with 3 or
4 players A wins when it lost fewer dots than every other colour.

Example:
    scripts/match.py --cli build/cli/orvane-cli --games 20 --ms 200
"""

import argparse
import random
import subprocess
import sys
import time


class Cli:
    def __init__(self, path):
        self.process = subprocess.Popen(
            [path], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1
        )

    def ask(self, command, until=None):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        lines = []
        while True:
            line = self.process.stdout.readline()
            if not line:
                raise RuntimeError("orvane-cli ended after: " + command)
            lines.append(line.rstrip("\n"))
            if until is None or line.startswith(until):
                return lines

    def close(self):
        self.process.stdin.close()
        self.process.wait()


def lost_dots(cli, players):
    lost = {color: 0 for color in range(1, players + 1)}
    enclosures = {color: 0 for color in range(1, players + 1)}
    for line in cli.ask("show", until="end"):
        words = line.split()
        if words[0] == "node" and int(words[3]) < 0:
            color = -int(words[3])
            lost[color] = lost.get(color, 0) + 1
        elif words[0] == "enclosure":
            color = int(words[2])
            enclosures[color] = enclosures.get(color, 0) + 1
    return lost, enclosures


def play_game(cli, args, strong_color, rng):
    cli.ask("new")
    cli.ask(f"players {args.players}")
    dots = 0
    for _ in range(args.opening):
        while True:
            x, y = 19 + rng.randint(-4, 4), 15 + rng.randint(-4, 4)
            if cli.ask(f"place {x} {y}")[0].startswith("placed"):
                dots += 1
                break
    moves = dots
    while dots < args.max_dots:
        color = moves % args.players + 1
        if color == strong_color:
            answer = cli.ask(f"strong {args.ms}")[0]
        elif args.opponent_ms:
            answer = cli.ask(f"strong {args.opponent_ms}")[0]
        else:
            answer = cli.ask("computer")[0]
        if answer.startswith("error"):
            raise RuntimeError(answer)
        if answer.endswith("none"):
            break
        dots += 1
        moves += 1
    lost, enclosures = lost_dots(cli, args.players)
    others = [c for c in range(1, args.players + 1) if c != strong_color]
    if args.players == 2:
        rival = others[0]
        margin = lost[rival] - lost[strong_color]
    else:
        margin = min(lost[c] for c in others) - lost[strong_color]
    return dots, lost, enclosures, margin


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--cli", default="build/cli/orvane-cli", help="path to orvane-cli")
    parser.add_argument("--games", type=int, default=20)
    parser.add_argument("--ms", type=int, default=200, help="thinking time of player A")
    parser.add_argument("--opponent-ms", type=int, default=0,
                        help="player B is the strong computer at this time (0: rule-based)")
    parser.add_argument("--players", type=int, default=2, choices=[2, 3, 4])
    parser.add_argument("--max-dots", type=int, default=240)
    parser.add_argument("--opening", type=int, default=0,
                        help="random dots near the middle before the players start")
    parser.add_argument("--seed", type=int, default=1, help="seed of the random opening dots")
    args = parser.parse_args()

    rng = random.Random(args.seed)
    cli = Cli(args.cli)
    wins = losses = draws = 0
    total_margin = 0
    started = time.time()
    for game in range(args.games):
        strong_color = game % args.players + 1
        dots, lost, enclosures, margin = play_game(cli, args, strong_color, rng)
        total_margin += margin
        if margin > 0:
            wins += 1
        elif margin < 0:
            losses += 1
        else:
            draws += 1
        lost_text = " ".join(f"{c}:{lost[c]}" for c in sorted(lost))
        enclosure_text = " ".join(f"{c}:{enclosures[c]}" for c in sorted(enclosures))
        print(f"game {game + 1}: A is colour {strong_color}, {dots} dots, lost {lost_text}, "
              f"enclosures {enclosure_text}, margin {margin:+d}", flush=True)
    cli.close()
    played = wins + losses + draws
    opponent = f"strong {args.opponent_ms} ms" if args.opponent_ms else "rule-based"
    print(f"A (strong {args.ms} ms) vs {opponent}, {args.players} players, "
          f"{played} games to {args.max_dots} dots: {wins} won, {losses} lost, {draws} drawn "
          f"({100.0 * wins / max(played, 1):.0f}% won), mean margin "
          f"{total_margin / max(played, 1):+.1f} dots, {time.time() - started:.0f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
