#!/usr/bin/env python3
"""How often the strong computer's move agrees with a stronger engine's.

A match series takes an hour; this takes minutes, so it screens a change
before a series judges it. The positions are those of lost games, where A's
moves went wrong; the judge is an engine (the sparring partner) thinking far
longer than a match gives it. Three steps, each its own run:

    scripts/agreement.py collect POSITIONS REPORT DIR [REPORT DIR ...]
        A's moves, one in four from the 30th dot to the 150th, of the games A
        lost in each match report (match.py's output) whose games
        `--save-games DIR` saved.
    scripts/agreement.py judge POSITIONS --engine "../shared/peers/oppai-paip" \\
            --ms 5000 --cores 12/13/14
        The engine's move in each position, one engine per core group (groups
        split by "/", each a taskset list), written back to POSITIONS.
    scripts/agreement.py score POSITIONS --cli build/cli/orvane-cli --ms 1000 \\
            --cores 0,1/2,3
        The share of positions where orvane-cli's best move after `analyze MS`
        is the engine's, under each rule.

A change that agrees more often is more like the engine; only a match says
whether it wins more.
"""

import argparse
import json
import os
import re
import sys
import threading
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import match  # noqa: E402

FIRST_DOT = 30
LAST_DOT = 150


def game_of(cli, sgf):
    """The field, the rule and the dots in order, as (colour, x, y)."""
    cli.ask(f"load {sgf}", until=("loaded", "error"))
    dump = cli.ask("show", until="end")
    board = dump[0].split()
    width = int(board[1].split("=")[1]) - 2
    height = int(board[2].split("=")[1]) - 2
    rule = "standard" if "rules standard" in dump else "orvane"
    dots = [tuple(int(w) for w in line.split()[4:5] + line.split()[2:4])
            for line in dump if line.startswith("dot ")]
    return width, height, rule, dots


def collect(args):
    cli = match.Cli(args.cli)
    positions = []
    pairs = list(zip(args.series[::2], args.series[1::2]))
    for report, folder in pairs:
        for line in open(report):
            found = re.match(r"game (\d+): A is colour (\d), .*margin ([-+]\d+)", line)
            if not found or int(found.group(3)) >= 0:
                continue
            sgf = os.path.abspath(os.path.join(folder, f"game-{found.group(1)}.sgf"))
            ours = int(found.group(2))
            width, height, rule, dots = game_of(cli, sgf)
            # One in four of A's moves: those after 8n dots (colour 1) or 8n + 1.
            mine = [k for k in range(FIRST_DOT, min(LAST_DOT, len(dots)))
                    if dots[k][0] == ours and k % 8 in (0, 1)]
            for k in mine:
                positions.append({"sgf": sgf, "dots": k, "colour": ours, "width": width,
                                  "height": height, "rule": rule})
    cli.close()
    json.dump(positions, open(args.positions, "w"), indent=0)
    print(f"{len(positions)} positions")


def in_parallel(cores, items, work):
    """work(item, core group) for every item, one thread a core group."""
    groups = cores.split("/")
    free = list(groups)
    lock = threading.Lock()

    def run(item):
        with lock:
            group = free.pop()
        try:
            return work(item, group)
        finally:
            with lock:
                free.append(group)

    with ThreadPoolExecutor(len(groups)) as pool:
        return list(pool.map(run, items))


def judge(args):
    positions = json.load(open(args.positions))

    def engine_move(position, cores):
        cli = match.Cli(args.cli)
        *_, dots = game_of(cli, position["sgf"])
        cli.close()
        engine = match.Engine(args.engine, cores)
        try:
            engine.new_game(position["width"], position["height"], 7)
            for color, x, y in dots[:position["dots"]]:
                if not engine.play(x, y, color):
                    return None
            move = engine.gen_move(position["colour"], args.ms)
            return list(move) if move else None
        finally:
            engine.close()

    moves = in_parallel(args.cores, positions, engine_move)
    for position, move in zip(positions, moves):
        position["judge"] = move
    json.dump(positions, open(args.positions, "w"), indent=0)
    print(f"{sum(1 for m in moves if m)} of {len(positions)} positions judged")


def score(args):
    positions = [p for p in json.load(open(args.positions)) if p.get("judge")]

    def our_move(position, cores):
        cli = match.Cli(args.cli, cores)
        try:
            cli.ask(f"load {position['sgf']}", until=("loaded", "error"))
            cli.ask("back 100000", until="at")
            cli.ask(f"forward {position['dots']}", until="at")
            answer = cli.ask(f"analyze {args.ms} 1", until="end")
            best = [line.split() for line in answer if line.startswith("candidate")]
            return [int(best[0][1]), int(best[0][2])] if best else None
        finally:
            cli.close()

    moves = in_parallel(args.cores, positions, our_move)
    for rule in ("standard", "orvane"):
        judged = [(p, m) for p, m in zip(positions, moves) if p["rule"] == rule]
        if judged:
            agreed = sum(1 for p, m in judged if m == p["judge"])
            print(f"{rule}: {agreed} of {len(judged)} agree ({100 * agreed / len(judged):.1f}%)")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("step", choices=("collect", "judge", "score"))
    parser.add_argument("positions", help="the positions' JSON file")
    parser.add_argument("series", nargs="*", help="collect: match reports and their game folders")
    parser.add_argument("--cli", default="build/cli/orvane-cli")
    parser.add_argument("--engine", default="../shared/peers/oppai-paip")
    parser.add_argument("--ms", type=int, default=1000)
    parser.add_argument("--cores", default="0")
    args = parser.parse_args()
    {"collect": collect, "judge": judge, "score": score}[args.step](args)


if __name__ == "__main__":
    main()
