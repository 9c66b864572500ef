#!/usr/bin/env python3
"""Checks that the strong computer's analysis values say who goes on to win.

Plays strong self-play games through orvane-cli (2 players). Before each
strong move, the same orvane-cli is asked `analyze MS 1` on the position, and
the value of its best candidate is kept as the colour to move's chance; then
`strong MS` plays the move. The analysis goes on with the tree the last strong
move read, as analysis mode does when a game moves on; the strong move that
follows it starts afresh (same position), so the games are the strong
computer's own and the value is what a player analysing them would see.

A game ends when orvane-cli says it is over (the standard rule's automatic end,
a full field), at --max-dots dots, or when a side places no dot; its winner is
the side whose opponent lost more dots, and drawn games are left out. The
report gives, over the positions of the won games, the share where the
eventual winner's value is above 50 %, by tenths of the game, by dots on the
board and overall, with the winner's mean value.

Each of --cores runs an orvane-cli pinned to it (taskset -c), so with one
search thread, and the games are shared out over them.

Examples:
    scripts/calibration.py --games 24 --cores 11,12,13,14 --field 39 32 --rules standard
    scripts/calibration.py --games 24 --cores 11,12,13,14 --max-dots 200
"""

import argparse
import queue
import random
import sys
import threading
import time

import match


class Cli(match.Cli):
    """match.py's orvane-cli, with an error answer raised: a refused command
    would spoil the figures."""

    def ask(self, command, until=None):
        lines = super().ask(command, until)
        if lines[0].startswith("error"):
            raise RuntimeError(f"{command}: {lines[0]}")
        return lines


def lost_dots(cli):
    lost, _ = match.lost_dots(cli, 2)
    return lost


def analysed_value(cli, ms):
    """The colour to move and its chance in percent, or None with no candidate."""
    lines = cli.ask(f"analyze {ms} 1", until="end")
    color = int(lines[0].split()[1])
    for line in lines[1:]:
        words = line.split()
        if words[0] == "candidate":
            return color, float(words[4])
    return None


def play_game(cli, args, game):
    """The positions' (dots on the board, colour to move, its value), the
    game's length in dots and its winner (0 for a draw)."""
    cli.ask("new")
    cli.ask("players 2")
    cli.ask(f"field {args.field[0]} {args.field[1]}")
    cli.ask(f"rules {args.rules}")
    rng = random.Random(f"{args.seed}/{game}")
    middle_x, middle_y = (args.field[0] + 2) // 2, (args.field[1] + 2) // 2
    dots = 0
    while dots < args.opening:
        x, y = middle_x + rng.randint(-4, 4), middle_y + rng.randint(-4, 4)
        if cli.ask(f"place {x} {y}")[0].startswith("placed"):
            dots += 1
    positions = []
    while args.max_dots <= 0 or dots < args.max_dots:
        seen = analysed_value(cli, args.ms)
        answer = cli.ask(f"strong {args.ms}")[0]
        if seen is None or answer.endswith("none"):
            break
        positions.append((dots, seen[0], seen[1]))
        dots += 1
        if cli.ask("result")[0] != "result playing":
            break
    lost = lost_dots(cli)
    winner = 0 if lost[1] == lost[2] else 1 if lost[2] > lost[1] else 2
    return positions, dots, winner


def bucket_table(title, rows):
    """rows: (label, winner values in percent)."""
    lines = [title, f"  {'':>12} {'positions':>9} {'winner > 50%':>13} {'winner mean':>12}"]
    for label, values in rows:
        if not values:
            continue
        above = sum(v > 50.0 for v in values)
        lines.append(f"  {label:>12} {len(values):>9} {100.0 * above / len(values):>12.0f}% "
                     f"{sum(values) / len(values):>11.1f}%")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--cli", default="build/cli/orvane-cli", help="path to orvane-cli")
    parser.add_argument("--games", type=int, default=24)
    parser.add_argument("--ms", type=int, default=200,
                        help="thinking time of each strong move and of each analysis")
    parser.add_argument("--field", type=int, nargs=2, metavar=("W", "H"), default=[36, 29])
    parser.add_argument("--rules", choices=["orvane", "standard"], default="orvane")
    parser.add_argument("--max-dots", type=int, default=200,
                        help="end every game at this many dots (0: only when it is over)")
    parser.add_argument("--opening", type=int, default=4,
                        help="random dots near the middle before the players start, so that "
                             "the games differ")
    parser.add_argument("--seed", type=int, default=1, help="seed of the random opening dots")
    parser.add_argument("--cores", default="",
                        help="comma-separated cores, one game at a time on each (taskset -c); "
                             "empty: one game at a time, unpinned")
    args = parser.parse_args()

    games = queue.Queue()
    for game in range(args.games):
        games.put(game)
    results = {}
    failures = []
    lock = threading.Lock()

    def run(core):
        cli = Cli(args.cli, core)
        try:
            while True:
                try:
                    game = games.get_nowait()
                except queue.Empty:
                    return
                positions, dots, winner = play_game(cli, args, game)
                with lock:
                    results[game] = (positions, winner)
                    print(f"game {game + 1}: {dots} dots, {len(positions)} positions, "
                          f"winner {winner or 'none (draw)'}", flush=True)
        except RuntimeError as failure:
            with lock:
                failures.append(str(failure))
        finally:
            cli.close()

    started = time.time()
    cores = [c for c in args.cores.split(",") if c] or [None]
    workers = [threading.Thread(target=run, args=(core,)) for core in cores]
    for worker in workers:
        worker.start()
    for worker in workers:
        worker.join()
    if failures:
        print("failed: " + "; ".join(failures), file=sys.stderr)
        return 1

    by_tenth = [[] for _ in range(10)]
    by_dots = {}
    overall = []
    draws = 0
    step = 40
    for positions, winner in results.values():
        if winner == 0:
            draws += 1
            continue
        for index, (dots, color, value) in enumerate(positions):
            seen = value if color == winner else 100.0 - value
            by_tenth[index * 10 // len(positions)].append(seen)
            by_dots.setdefault(dots // step, []).append(seen)
            overall.append(seen)
    won = len(results) - draws
    print(f"{len(results)} games of strong self-play at {args.ms} ms a move, field "
          f"{args.field[0]} x {args.field[1]}, {args.rules} rule, "
          f"{'to ' + str(args.max_dots) + ' dots' if args.max_dots > 0 else 'to the end'}, "
          f"{args.opening} random opening dots; {draws} drawn left out, {len(overall)} positions "
          f"of {won} won games; value: analyze {args.ms} 1 of the colour to move; "
          f"{time.time() - started:.0f} s")
    print(bucket_table("by tenth of the game", [
        (f"{10 * t}-{10 * t + 10}%", values) for t, values in enumerate(by_tenth)]))
    print(bucket_table("by dots on the board", [
        (f"{step * b}-{step * b + step - 1}", by_dots[b]) for b in sorted(by_dots)]))
    print(bucket_table("overall", [("all", overall)]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
