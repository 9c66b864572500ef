#!/usr/bin/env python3
"""Saves a game from the real orvane binary and opens it again, as a person
would: under Xvfb, with the keyboard shortcuts and the file dialogs, driven by
xdotool and checked from screenshots. Exit 77 (skip) without Xvfb."""

import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import play_under_xvfb as play  # noqa: E402

FILE_NAME = "saved-game.sgf"


def run(env, *args):
    return subprocess.run(["xdotool", *args], env=env, check=True, capture_output=True,
                          text=True).stdout


def title(env, window):
    return run(env, "getwindowname", window).strip()


def visible_windows(env):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "."], env=env,
                           capture_output=True, text=True).stdout
    return set(found.split())


def wait_for(condition, deadline):
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.05)
    return None


def choose_file(env, main_window, keys, path, deadline):
    """Opens a file dialog with keys, types path into it and accepts it."""
    # Windows shown before (a menu that a test opened earlier) are not the dialog.
    before = visible_windows(env)
    run(env, "windowfocus", "--sync", main_window)
    run(env, "key", keys)
    dialog = wait_for(lambda: visible_windows(env) - before - {main_window}, deadline)
    if not dialog:
        return f"no file dialog after {keys}"
    dialog = sorted(dialog)[0]
    run(env, "windowfocus", "--sync", dialog)
    run(env, "key", "ctrl+a")
    run(env, "type", "--delay", "10", path)
    # The name field's completion list may take the first Return.
    for _ in range(3):
        run(env, "key", "Return")
        if wait_for(lambda: dialog not in visible_windows(env), time.monotonic() + 2):
            return None
    return f"the file dialog of {keys} stayed open"


def board_is_empty(env, origin):
    shot = play.screenshot(env)
    return all(shot.rgb(*play.dot_pixel(origin, *node)) == play.WHITE for node in play.MOVES)


def main():
    missing = play.tools_missing()
    if missing is not None:
        return missing
    with tempfile.TemporaryDirectory() as tmp, play.game_under_xvfb(sys.argv[1], tmp) as env:
        window = run(env, "search", "--sync", "--name", "^Orvane 0.73$").split()[0]
        deadline = time.monotonic() + 60

        origin = wait_for(lambda: play.board_origin(play.screenshot(env)), deadline)
        if origin is None:
            print("the board's grid never appeared")
            return 1
        for x, y in play.MOVES:
            run(env, "mousemove", "--sync", str(origin[0] + x * play.CELL),
                str(origin[1] + y * play.CELL), "click", "1")
        if wait_for(lambda: not play.check(play.screenshot(env), origin), deadline) is None:
            print("the game was not drawn before saving")
            return 1

        path = os.path.join(tmp, FILE_NAME)
        faults = []
        fault = choose_file(env, window, "ctrl+s", path, deadline)
        if fault:
            faults.append(fault)
        elif not wait_for(lambda: os.path.exists(path), deadline):
            faults.append("no file was saved")
        elif not open(path, encoding="utf-8").read().startswith("(;FF[4]GM[40]"):
            faults.append("the saved file is not a game of Dots in SGF")
        if not wait_for(lambda: title(env, window).endswith(FILE_NAME), deadline):
            faults.append(f"title after saving {title(env, window)!r}")

        run(env, "windowfocus", "--sync", window)
        run(env, "key", "ctrl+n")
        if not wait_for(lambda: board_is_empty(env, origin), deadline):
            faults.append("the new game did not clear the board")
        if title(env, window) != "Orvane 0.73":
            faults.append(f"title after a new game {title(env, window)!r}")

        fault = choose_file(env, window, "ctrl+o", path, deadline)
        if fault:
            faults.append(fault)
        drawn = wait_for(lambda: not play.check(play.screenshot(env), origin) or None,
                         deadline)
        if drawn is None:
            faults.extend(play.check(play.screenshot(env), origin))
        if not title(env, window).endswith(FILE_NAME):
            faults.append(f"title after opening {title(env, window)!r}")
        for fault in faults:
            print(fault)
        return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
