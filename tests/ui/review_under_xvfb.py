#!/usr/bin/env python3
"""The review of a game in the real orvane binary under Xvfb, driven by
xdotool: a game that orvane-cli's strong computer played is opened, the key R
reviews it, the dock with the graph appears beside the board, and a click on
the graph's middle goes to that move (the title says where). With a third
argument, the window's screenshot is written there as review.png (the
README's picture). Exit 77 (skip) without Xvfb."""

import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import large_window_under_xvfb as large  # noqa: E402
import play_under_xvfb as play  # noqa: E402
import save_and_open_under_xvfb as files  # noqa: E402

SCREEN = "1600x1000"
MOVES = 40
# The dock beside the board is this wide, less its frame.
DOCK_WIDTH = 300


def played_game(cli, path):
    """A game of the start cross and MOVES moves of the strong computer, saved to path."""
    script = "cross\n" + "strong 50\n" * MOVES + f"save {path}\n"
    answer = subprocess.run([cli], input=script, capture_output=True, text=True, check=True)
    if f"saved {path}" not in answer.stdout:
        raise SystemExit("orvane-cli did not save the game: " + answer.stdout[-200:])


def reddish(rgb):
    return rgb[0] > 180 and rgb[1] < 90 and rgb[2] < 90


def chart_row(env, window):
    """A row of the dock's chart that the red line crosses, and the dock's left edge."""
    left, top, width, height = large.geometry(env, window)
    shot = play.screenshot(env)
    dock_left = left + width - DOCK_WIDTH
    for y in range(top, top + height):
        if sum(reddish(shot.rgb(x, y)) for x in range(dock_left, left + width, 2)) > 0:
            return y, dock_left
    return None


def review(env, window, shots, deadline):
    width_before = large.geometry(env, window)[2]
    before = files.visible_windows(env)
    # The key may come before the window has its focus back from the file
    # dialog: again until the progress box shows.
    for _ in range(3):
        files.run(env, "windowfocus", "--sync", window)
        files.run(env, "key", "r")
        if files.wait_for(lambda: files.visible_windows(env) - before - {window},
                          min(deadline, time.monotonic() + 5)):
            break
    else:
        return ["no progress box after the key R"]
    # The frame grows by the dock once the review is done.
    if not files.wait_for(lambda: large.geometry(env, window)[2] > width_before + DOCK_WIDTH,
                          deadline):
        return ["no dock beside the board after the key R"]
    found = files.wait_for(lambda: chart_row(env, window), deadline)
    if not found:
        return ["the dock shows no red line"]
    if shots is not None:
        os.makedirs(shots, exist_ok=True)
        large.save_window(env, window, os.path.join(shots, "review.png"))
    row, dock_left = found
    files.run(env, "mousemove", "--sync", str(dock_left + DOCK_WIDTH // 2), str(row + 10),
              "click", "1")
    moved = files.wait_for(lambda: " | ход " in files.title(env, window), deadline)
    if not moved:
        return [f"a click on the graph left the title at {files.title(env, window)!r}"]
    print(f"graph clicked: {files.title(env, window)}")
    return []


def main():
    missing = play.tools_missing()
    if missing is not None:
        return missing
    orvane, cli = sys.argv[1], sys.argv[2]
    shots = sys.argv[3] if len(sys.argv) > 3 else None
    with tempfile.TemporaryDirectory() as tmp, play.game_under_xvfb(orvane, tmp, SCREEN) as env:
        path = os.path.join(tmp, "played.sgf")
        played_game(cli, path)
        deadline = time.monotonic() + 90
        window = files.run(env, "search", "--sync", "--name", "^Orvane 0.73$").split()[0]
        fault = files.choose_file(env, window, "ctrl+o", path, deadline)
        faults = [fault] if fault else review(env, window, shots, deadline)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
