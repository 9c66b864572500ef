#!/usr/bin/env python3
"""Replays a saved game through orvane-cli and lists every dot that changed the captures.

Each line gives the dot's number (from 0), its node and colour, and for each
colour whose count of captured dots changed, the change and the new total (a
capture can also free dots, under the standard rule).
A run of lines taking one dot each from the same colour is a zip; one line
taking many is a net. Use it to read the games that `match.py --save-games`
kept.

Example:
    scripts/captures.py --cli build/cli/orvane-cli runs/standard/game-14.sgf
"""

import argparse
import subprocess
import sys


def run_cli(cli, commands):
    done = subprocess.run([cli], input="\n".join(commands) + "\n", capture_output=True,
                          text=True)
    return done.stdout.splitlines()


def saved_game(cli, path):
    """The commands that set up the game's board, and its dots, oldest first, as (x, y, colour)."""
    setup = []
    dots = []
    for line in run_cli(cli, [f"load {path}", "show"]):
        words = line.split()
        if words[0] == "error":
            raise RuntimeError(f"{path}: {line}")
        if words[0] == "board":
            size = dict(word.split("=") for word in words[1:])
            # The dump counts the border of one node all round.
            setup += [f"players {size['players']}",
                      f"field {int(size['width']) - 2} {int(size['height']) - 2}"]
        elif words[0] == "rules":
            setup.append(f"rules {words[1]}")
        elif words[0] == "dot":
            dots.append((int(words[2]), int(words[3]), int(words[4])))
    return setup, dots


def capture_counts(cli, setup, dots):
    """The captured dots of each colour after each dot of the game."""
    commands = list(setup)
    for x, y, _ in dots:
        commands += [f"place {x} {y}", "show"]
    counts = []
    current = {}
    for line in run_cli(cli, commands):
        words = line.split()
        if words[0] in ("placed", "refused"):
            current = {}
        elif words[0] == "node" and int(words[3]) < 0:
            color = -int(words[3])
            current[color] = current.get(color, 0) + 1
        elif words[0] == "end":
            counts.append(current)
    return counts


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--cli", default="build/cli/orvane-cli", help="path to orvane-cli")
    parser.add_argument("game", help="a saved game")
    args = parser.parse_args()
    try:
        setup, dots = saved_game(args.cli, args.game)
    except (OSError, RuntimeError) as error:
        print(f"captures.py: {error}", file=sys.stderr)
        return 1
    before = {}
    for number, ((x, y, color), after) in enumerate(zip(dots, capture_counts(args.cli, setup,
                                                                                dots))):
        changes = [f"colour {c} lost {after.get(c, 0) - before.get(c, 0):+d} "
                   f"({after.get(c, 0)} in all)"
                   for c in sorted(set(before) | set(after))
                   if after.get(c, 0) != before.get(c, 0)]
        if changes:
            print(f"dot {number} ({x},{y}) colour {color}: " + ", ".join(changes))
        before = after
    return 0


if __name__ == "__main__":
    sys.exit(main())
