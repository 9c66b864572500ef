#!/usr/bin/env python3
"""Plays matches through orvane-cli and counts who wins.

Player A is the strong computer at --ms milliseconds a move. Player B is the
rule-based computer, or the strong computer at --opponent-ms. With 2 players A
takes red in even games and blue in odd ones. With 3 or 4 players A holds one
colour (turning round the colours from game to game) among rule-based ones.
A strong B thinks in an orvane-cli of its own, so that nothing one side's
search keeps between moves helps the other; each dot is placed in both.
--opponent-cli gives B another build, to set a change against the build
before it at equal time.
--opponent-engine "PROGRAM ARGS" makes B another program that speaks the
Points AI Protocol v6 or, with --opponent-protocol gtp, GTP in the field's Dots
dialect (2 players only), thinking --opponent-ms (default --ms) a move. A's
orvane-cli referees: each of B's moves is placed there first, and one that our
board refuses is counted and replaced by the rule-based computer's move for B
(so a game goes on whatever the engine's rule makes of a node); each of A's
moves is sent to B, and one that B refuses is counted too.
--cores and --opponent-cores pin A's and B's processes to cores of their own
(taskset -c), so that each side thinks as a machine with those cores would.
--ponder lets A think on B's time too (B strong or an engine): while B thinks
on its move, A's orvane-cli analyses the same position for B's time a move,
then B's move is placed and A's `strong` goes on with the tree under it.
--field and --rules set the field and the capture rule of every game.
--opening N starts every game with N random dots near the middle; with
--paired each opening is played once with A in every colour, so that a
lucky opening favours neither side.

The time A takes for each move is measured round its `strong` command and
reported with the share of moves answered before 90% of the budget or past
it by more than 5% or 20 ms, whichever is larger.

A game ends when the referee (A's orvane-cli) says it is over (under the
standard rule with 2 players it ends by itself: a lead larger than the
leader's dots off the edge, every dot linked to the edge, or a full field), at
--max-dots dots (0: no such cap), or as soon as a side places no dot; each
game's line says its length and how it ended, and the summary counts the
endings. The dots
each colour lost are read from the `show` dump (nodes with a negative colour).
With 2 players the winner is the side whose opponent lost more dots; with 3 or
4 players A wins when it lost fewer dots than every other colour.

Examples:
    scripts/match.py --cli build/cli/orvane-cli --games 20 --ms 200
    scripts/match.py --games 8 --ms 1000 --opponent-ms 200 --max-dots 200
    scripts/match.py --games 10 --ms 200 --rules standard --field 39 32
    scripts/match.py --games 10 --ms 200 --rules standard --save-games runs/standard
    scripts/match.py --games 8 --ms 1000 --opponent-ms 200 --opening 10 --paired
    scripts/match.py --games 16 --ms 200 --opponent-ms 200 --opponent-cli old/orvane-cli \
        --opening 10 --paired --rules standard
    scripts/match.py --games 20 --ms 1000 --opponent-engine ../shared/peers/oppai-paip \
        --cores 8,9 --opponent-cores 10,11 --field 39 32 --rules standard --max-dots 200
    scripts/match.py --games 16 --ms 1000 --opponent-ms 1000 --ponder --cores 11,12 \
        --opponent-cores 13,14 --field 39 32 --rules standard --max-dots 200
    scripts/match.py --games 10 --ms 200 --opponent-engine "build/cli/orvane-cli --gtp" \
        --opponent-protocol gtp --field 39 32 --rules standard --max-dots 0
"""

import argparse
import math
import os
import random
import shlex
import subprocess
import sys
import time


def pinned(command, cores):
    return ["taskset", "-c", cores] + command if cores else command


def start_engine(command, cores):
    """An engine's program and arguments, split as a shell would split words
    but run without one."""
    return subprocess.Popen(
        pinned(shlex.split(command), cores), stdin=subprocess.PIPE, stdout=subprocess.PIPE,
        stderr=subprocess.DEVNULL, text=True, bufsize=1
    )


class Cli:
    def __init__(self, path, cores=None):
        self.process = subprocess.Popen(
            pinned([path], cores), stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
            bufsize=1
        )

    def ask(self, command, until=None):
        self.send(command)
        return self.receive(command, until)

    def send(self, command):
        """A command whose answer is read later by receive, so that this side
        thinks while the other does."""
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()

    def receive(self, command, until=None):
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


class Engine:
    """A program speaking the Points AI Protocol v6: one request a line,
    `ID command args`, answered `= ID command results` or `? ID command`.
    Its nodes count from 0 at the top left of the playable field, so our node
    (x, y) is its (x - 1, y - 1); its players are 0 (red) and 1."""

    plays_its_moves = False

    def __init__(self, command, cores=None):
        self.process = start_engine(command, cores)
        self.next_id = 0

    def ask(self, command):
        """The results of the answer, or None when the engine refused."""
        self.next_id += 1
        self.process.stdin.write(f"{self.next_id} {command}\n")
        self.process.stdin.flush()
        while True:
            line = self.process.stdout.readline()
            if not line:
                raise RuntimeError("the engine ended after: " + command)
            words = line.split()
            # A line of another request (or none) is not this answer.
            if len(words) >= 2 and words[1] == str(self.next_id):
                if words[0] == "=":
                    return words[3:]
                if words[0] == "?":
                    return None
                raise RuntimeError(f"the engine answered {line.strip()!r} to {command}")

    def new_game(self, width, height, seed):
        if self.ask(f"init {width} {height} {seed}") is None:
            raise RuntimeError(f"the engine refused a field of {width} x {height}")

    def play(self, x, y, color):
        return self.ask(f"play {x - 1} {y - 1} {color - 1}") is not None

    def gen_move(self, color, ms):
        """Our node (x, y) of its move, or None when it gives none."""
        results = self.ask(f"gen_move_with_time {color - 1} {ms}")
        if not results or len(results) < 2:
            return None
        return int(results[0]) + 1, int(results[1]) + 1

    def name(self):
        results = self.ask("name")
        return " ".join(results) if results else "engine"

    def close(self):
        self.ask("quit")
        self.process.stdin.close()
        self.process.wait()


class GtpEngine:
    """A program speaking GTP in the field's Dots dialect: players P1 (red)
    and P2, nodes x-y counted from 1 at the left and from 1 at the bottom
    row. Its genmove plays the move on its own board."""

    plays_its_moves = True

    def __init__(self, command, cores=None):
        self.process = start_engine(command, cores)
        self.height = 29

    def ask(self, command):
        """The answer's text, or None when the engine answered `?`."""
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        lines = []
        while True:
            line = self.process.stdout.readline()
            if not line:
                raise RuntimeError("the engine ended after: " + command)
            if not line.strip():
                if lines:
                    break
                continue
            lines.append(line.strip())
        if lines[0].startswith("?"):
            return None
        if not lines[0].startswith("="):
            raise RuntimeError(f"the engine answered {lines[0]!r} to {command}")
        return " ".join([lines[0][1:].strip()] + lines[1:]).strip()

    def new_game(self, width, height, seed):
        self.height = height
        for command in (f"boardsize {width}:{height}", "clear_board",
                        "kata-set-rule dotsCaptureEmptyBase false"):
            if self.ask(command) is None:
                raise RuntimeError(f"the engine refused {command}")

    def play(self, x, y, color):
        return self.ask(f"play P{color} {x}-{self.height + 1 - y}") is not None

    def gen_move(self, color, ms):
        """Our node (x, y) of its move, None when it gives none, or the word
        `ground` or `resign`."""
        self.ask(f"kata-set-param maxTime {ms / 1000.0:.3f}")
        answer = self.ask(f"genmove P{color}")
        if not answer:
            return None
        if answer.lower() in ("ground", "resign"):
            return answer.lower()
        x, y = answer.split("-")
        return int(x), self.height + 1 - int(y)

    def name(self):
        return self.ask("name") or "engine"

    def close(self):
        self.ask("quit")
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


class Clock:
    """The times of one side's strong moves."""

    def __init__(self, ms):
        self.ms = ms
        self.times = []

    def time(self, think):
        started = time.monotonic()
        answer = think()
        self.times.append(1000.0 * (time.monotonic() - started))
        return answer

    def summary(self):
        if not self.times:
            return "no strong moves"
        late = max(0.05 * self.ms, 20.0)
        early = sum(t < 0.9 * self.ms for t in self.times)
        over = sum(t > self.ms + late for t in self.times)
        mean = sum(self.times) / len(self.times)
        return (f"{len(self.times)} moves at {self.ms} ms: mean {mean:.0f} ms, "
                f"min {min(self.times):.0f}, max {max(self.times):.0f}, "
                f"{early} before 90%, {over} late")


def wilson_interval(wins, games, z=1.96):
    """The 95% Wilson score interval of a win rate, in percent: series of a few
    dozen games are noisy, and two builds differ only where these do not overlap."""
    if games == 0:
        return 0.0, 100.0
    rate = wins / games
    middle = (rate + z * z / (2 * games)) / (1 + z * z / games)
    spread = math.sqrt(rate * (1 - rate) / games + z * z / (4 * games * games))
    half = z * spread / (1 + z * z / games)
    return 100.0 * max(0.0, middle - half), 100.0 * min(1.0, middle + half)


def new_game(cli, args):
    cli.ask("new")
    cli.ask(f"players {args.players}")
    if args.field:
        cli.ask(f"field {args.field[0]} {args.field[1]}")
    if args.rules:
        cli.ask(f"rules {args.rules}")


class Ponder:
    """A thinking on B's time: `analyze MS 1` on the position B thinks about,
    sent to A's orvane-cli before B is asked and read once B has answered, so
    that both think at once; A's next `strong` goes on with the tree under B's
    move. Counts how often B played the move A thought best for it."""

    def __init__(self, ms):
        self.ms = ms
        self.cli = None
        self.best = None
        self.thinks = 0
        self.foreseen = 0

    def start(self, cli):
        self.cli = cli
        cli.send(f"analyze {self.ms} 1")

    def finish(self):
        """Reads the analysis; nothing when none was started."""
        if self.cli is None:
            return
        cli, self.cli = self.cli, None
        self.best = None
        for line in cli.receive(f"analyze {self.ms} 1", until="end"):
            words = line.split()
            if words[0] == "error":
                raise RuntimeError(line)
            if words[0] == "candidate":
                self.best = (int(words[1]), int(words[2]))
                break
        self.thinks += 1

    def saw(self, x, y):
        """B's move, once placed."""
        if self.best == (x, y):
            self.foreseen += 1
        self.best = None

    def summary(self):
        return (f"A pondered on {self.thinks} of B's moves, {self.ms} ms each; B played A's "
                f"best candidate in {self.foreseen}")


class Refusals:
    """Moves one side made that the other's board would not take."""

    def __init__(self):
        self.by_referee = 0
        self.by_engine = 0


def engine_move(clis, engine, clock, args, color, refusals, ponder):
    """B's move as the engine makes it, placed on the referee (A's orvane-cli)
    first: an answer as the referee gives one, `placed X Y C`, or one ending
    in `none`. A move the referee refuses is replaced by the rule-based
    computer's move for B."""
    node = clock.time(lambda: engine.gen_move(color, args.opponent_ms))
    if ponder:
        ponder.finish()
    if node is None:
        return "engine none"
    if isinstance(node, str):
        return clis[0].ask(node)[0]
    answer = clis[0].ask(f"place {node[0]} {node[1]}")[0]
    if answer.startswith("placed"):
        return answer
    refusals.by_referee += 1
    return clis[0].ask("computer")[0]


def play_game(clis, engine, clocks, args, game, strong_color, rng, refusals, ponder):
    """clis[0] is A's orvane-cli and the referee; clis[1], when present, B's;
    engine, when present, is B; ponder, when present, thinks for A on B's time."""
    width, height = args.field if args.field else (36, 29)
    for cli in clis:
        new_game(cli, args)
    if engine:
        engine.new_game(width, height, args.seed + game)
    middle_x, middle_y = (width + 2) // 2, (height + 2) // 2
    dots = 0
    for _ in range(args.opening):
        while True:
            x, y = middle_x + rng.randint(-4, 4), middle_y + rng.randint(-4, 4)
            answers = [cli.ask(f"place {x} {y}")[0] for cli in clis]
            if answers[0].startswith("placed"):
                if engine and not engine.play(x, y, int(answers[0].split()[-1])):
                    refusals.by_engine += 1
                dots += 1
                break
    moves = dots
    ended = "max dots"
    while args.max_dots <= 0 or dots < args.max_dots:
        color = moves % args.players + 1
        if color == strong_color:
            mover, answer = 0, clocks[0].time(lambda: clis[0].ask(f"strong {args.ms}")[0])
        elif engine:
            if ponder:
                ponder.start(clis[0])
            mover, answer = 0, engine_move(clis, engine, clocks[1], args, color, refusals,
                                           ponder)
        elif args.opponent_ms:
            if ponder:
                ponder.start(clis[0])
            mover, answer = 1, clocks[1].time(
                lambda: clis[1].ask(f"strong {args.opponent_ms}")[0])
            if ponder:
                ponder.finish()
        else:
            mover, answer = 0, clis[0].ask("computer")[0]
        if answer.startswith("error"):
            raise RuntimeError(answer)
        if answer.startswith(("grounded", "resigned")):
            ended = answer.split()[0]
            break
        if answer.endswith("none"):
            ended = "no dot"
            break
        words = answer.split()
        if ponder and color != strong_color:
            ponder.saw(int(words[-3]), int(words[-2]))
        for other, cli in enumerate(clis):
            if other != mover and not cli.ask(f"place {words[-3]} {words[-2]}")[0].startswith(
                    "placed"):
                raise RuntimeError(f"the other side refused {answer}")
        # The engine's own moves too, unless it plays what it generates.
        engine_moved = engine and color != strong_color and answer.startswith("placed") and \
            engine.plays_its_moves
        if engine and not engine_moved and not engine.play(int(words[-3]), int(words[-2]),
                                                           int(words[-1])):
            refusals.by_engine += 1
        dots += 1
        moves += 1
        result = clis[0].ask("result")[0]
        if result != "result playing":
            ended = how_it_ended(clis[0], width, height, result)
            break
    if args.save_games:
        answer = clis[0].ask(f"save {args.save_games}/game-{game + 1}.sgf")[0]
        if answer.startswith("error"):
            raise RuntimeError(answer)
    lost, enclosures = lost_dots(clis[0], args.players)
    others = [c for c in range(1, args.players + 1) if c != strong_color]
    if ended == "resigned":
        winner = int(clis[0].ask("result")[0].split()[1].split("+")[0])
        margin = 1 if winner == strong_color else -1
    elif args.players == 2:
        rival = others[0]
        margin = lost[rival] - lost[strong_color]
    else:
        margin = min(lost[c] for c in others) - lost[strong_color]
    return dots, lost, enclosures, margin, ended


def how_it_ended(cli, width, height, result):
    """The automatic end the referee's result and board show: a full field,
    every dot linked to the edge (a draw), or the leader grounded."""
    taken = 0
    for line in cli.ask("show", until="end"):
        words = line.split()
        if words[0] == "node" and 1 <= int(words[1]) <= width and 1 <= int(words[2]) <= height \
                and (int(words[3]) != 0 or int(words[4]) != 0):
            taken += 1
    if taken == width * height:
        return "field full"
    return "all grounded" if result == "result draw" else "leader grounded"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--cli", default="build/cli/orvane-cli", help="path to orvane-cli")
    parser.add_argument("--games", type=int, default=20)
    parser.add_argument("--ms", type=int, default=200, help="thinking time of player A")
    parser.add_argument("--opponent-ms", type=int, default=0,
                        help="player B is the strong computer at this time (0: rule-based); "
                             "with --opponent-engine, the engine's time (default: --ms)")
    parser.add_argument("--opponent-cli", help="B's orvane-cli when B is strong (default: --cli)")
    parser.add_argument("--opponent-engine", metavar="'PROGRAM ARGS'",
                        help="player B is this engine (2 players), started without a shell")
    parser.add_argument("--opponent-protocol", choices=["paip", "gtp"], default="paip",
                        help="the protocol --opponent-engine speaks (default: paip)")
    parser.add_argument("--cores", metavar="CPUS",
                        help="pin A's orvane-cli to these cores (taskset -c CPUS)")
    parser.add_argument("--opponent-cores", metavar="CPUS",
                        help="pin B's orvane-cli or engine to these cores")
    parser.add_argument("--players", type=int, default=2, choices=[2, 3, 4])
    parser.add_argument("--max-dots", type=int, default=240,
                        help="end every game at this many dots (0: only when it is over)")
    parser.add_argument("--opening", type=int, default=0,
                        help="random dots near the middle before the players start")
    parser.add_argument("--seed", type=int, default=1, help="seed of the random opening dots")
    parser.add_argument("--paired", action="store_true",
                        help="play each opening once with A in every colour, so that a lucky "
                             "opening favours neither side")
    parser.add_argument("--field", type=int, nargs=2, metavar=("W", "H"),
                        help="the playable field of every game (default: the game's own)")
    parser.add_argument("--rules", choices=["orvane", "standard"],
                        help="the capture rule of every game (default: the game's own)")
    parser.add_argument("--ponder", action="store_true",
                        help="A thinks on B's time too: while B thinks, A analyses the same "
                             "position for B's time a move, and its next move goes on with "
                             "that tree (B strong or an engine)")
    parser.add_argument("--save-games", metavar="DIR",
                        help="save every game as DIR/game-N.sgf, to read the lost ones later")
    args = parser.parse_args()
    if args.save_games:
        os.makedirs(args.save_games, exist_ok=True)

    rng = random.Random(args.seed)
    if args.opponent_engine:
        if args.opponent_cli:
            parser.error("--opponent-engine and --opponent-cli exclude each other")
        if args.players != 2:
            parser.error("--opponent-engine plays 2 players only")
        args.opponent_ms = args.opponent_ms or args.ms
    elif args.opponent_cli and not args.opponent_ms:
        parser.error("--opponent-cli needs --opponent-ms")
    if args.ponder and not args.opponent_ms:
        parser.error("--ponder needs a B that thinks in a process of its own "
                     "(--opponent-ms or --opponent-engine)")
    strong_b = args.opponent_ms and not args.opponent_engine
    clis = [Cli(args.cli, args.cores)]
    if strong_b:
        clis.append(Cli(args.opponent_cli or args.cli, args.opponent_cores))
    engine = None
    if args.opponent_engine:
        kind = GtpEngine if args.opponent_protocol == "gtp" else Engine
        engine = kind(args.opponent_engine, args.opponent_cores)
    refusals = Refusals()
    ponder = Ponder(args.opponent_ms) if args.ponder else None
    clocks = [Clock(args.ms), Clock(args.opponent_ms)]
    wins = losses = draws = 0
    # Won, lost, drawn by A's colour: the first to move has the edge, so a
    # series is read colour by colour too.
    by_color = {c: [0, 0, 0] for c in range(1, args.players + 1)}
    total_margin = 0
    # With 2 players, the dots A took and the dots B took, over the series.
    taken = [0, 0]
    endings = {}
    total_dots = 0
    started = time.time()
    for game in range(args.games):
        strong_color = game % args.players + 1
        if args.paired:
            rng = random.Random(f"{args.seed}/{game // args.players}")
        dots, lost, enclosures, margin, ended = play_game(clis, engine, clocks, args, game,
                                                          strong_color, rng, refusals, ponder)
        endings[ended] = endings.get(ended, 0) + 1
        total_dots += dots
        total_margin += margin
        if args.players == 2:
            taken[0] += lost[3 - strong_color]
            taken[1] += lost[strong_color]
        if margin > 0:
            wins += 1
        elif margin < 0:
            losses += 1
        else:
            draws += 1
        by_color[strong_color][0 if margin > 0 else 1 if margin < 0 else 2] += 1
        lost_text = " ".join(f"{c}:{lost[c]}" for c in sorted(lost))
        enclosure_text = " ".join(f"{c}:{enclosures[c]}" for c in sorted(enclosures))
        print(f"game {game + 1}: A is colour {strong_color}, {dots} dots, lost {lost_text}, "
              f"enclosures {enclosure_text}, margin {margin:+d}, ended: {ended}", flush=True)
    for cli in clis:
        cli.close()
    played = wins + losses + draws
    opponent = f"strong {args.opponent_ms} ms" if args.opponent_ms else "rule-based"
    if engine:
        opponent = f"{engine.name()} {args.opponent_ms} ms"
        engine.close()
    if args.opponent_cli:
        opponent += f" of {args.opponent_cli}"
    setting = ""
    if args.field:
        setting += f", field {args.field[0]} x {args.field[1]}"
    if args.rules:
        setting += f", {args.rules} rule"
    low, high = wilson_interval(wins, played)
    cap = f" to {args.max_dots} dots" if args.max_dots > 0 else ""

    pondering = ", pondering" if ponder else ""
    print(f"A (strong {args.ms} ms{pondering}) vs {opponent}, {args.players} players{setting}, "
          f"{played} games{cap}: {wins} won, {losses} lost, {draws} drawn "
          f"({100.0 * wins / max(played, 1):.0f}% won, 95% interval {low:.0f}-{high:.0f}%), "
          f"mean margin "
          f"{total_margin / max(played, 1):+.1f} dots, {time.time() - started:.0f} s")
    print(f"games a mean {total_dots / max(played, 1):.0f} dots long, ended: " +
          ", ".join(f"{how} {count}" for how, count in sorted(endings.items())))
    print("A by colour (won-lost-drawn): " +
          ", ".join(f"colour {c} {w}-{l}-{d}" for c, (w, l, d) in by_color.items()))
    print(f"A's time: {clocks[0].summary()}")
    if args.players == 2:
        print(f"dots taken a game, A : B: {taken[0] / max(played, 1):.1f} : "
              f"{taken[1] / max(played, 1):.1f}")
    if args.opponent_ms:
        print(f"B's time: {clocks[1].summary()}")
    if ponder:
        print(ponder.summary())
    if engine:
        print(f"B's moves the referee refused (replaced by the rule-based computer's): "
              f"{refusals.by_referee}; moves B's engine refused: {refusals.by_engine}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
