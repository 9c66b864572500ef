#!/usr/bin/env python3
"""Plays the real orvane binary as a person would: under Xvfb, clicked with
xdotool, checked from screenshots taken with xwd. Exit 77 (skip) without Xvfb."""

import contextlib
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

SKIP = 77
CELL = 15
GRID = (50, 50, 50)
RED = (255, 0, 0)
BLUE = (51, 0, 255)
CAPTURED_BLUE = (51, 0, 200)
WHITE = (255, 255, 255)

# Red closes a diamond around the blue dot at (5, 5); blue plays elsewhere.
MOVES = [(5, 4), (5, 5), (4, 5), (10, 10), (6, 5), (12, 12), (5, 6)]


class Screenshot:
    def __init__(self, data):
        fields = struct.unpack(">25I", data[:100])
        header_size, width, height = fields[0], fields[4], fields[5]
        self.byte_order, bits_per_pixel, self.bytes_per_line = fields[7], fields[11], fields[12]
        self.masks = fields[14:17]
        colours = fields[19]
        if bits_per_pixel not in (24, 32):
            raise SystemExit(f"unexpected screenshot depth {bits_per_pixel}")
        self.pixel_bytes = bits_per_pixel // 8
        self.width, self.height = width, height
        self.pixels = data[header_size + 12 * colours:]

    def rgb(self, x, y):
        offset = y * self.bytes_per_line + self.pixel_bytes * x
        order = "little" if self.byte_order == 0 else "big"
        value = int.from_bytes(self.pixels[offset:offset + self.pixel_bytes], order)
        result = []
        for mask in self.masks:
            shift = (mask & -mask).bit_length() - 1
            result.append((value & mask) >> shift)
        return tuple(result)


def screenshot(env):
    # xwd fails now and then when a window closes while it reads the screen:
    # the next try sees the screen without it.
    for _ in range(20):
        taken = subprocess.run(["xwd", "-root", "-silent"], env=env, capture_output=True)
        if taken.returncode == 0:
            return Screenshot(taken.stdout)
        time.sleep(0.05)
    raise SystemExit("xwd failed: " + taken.stderr.decode(errors="replace"))


def board_origin(shot):
    """Screen position of the board's pixel (0, 0): the first grid line runs
    from (15, 15) to (540, 15)."""
    for y in range(shot.height):
        run = 0
        for x in range(shot.width):
            run = run + 1 if shot.rgb(x, y) == GRID else 0
            if run == 35 * CELL + 1:
                return x - run + 1 - CELL, y - CELL
    return None


def dot_pixel(origin, x, y):
    # Beside the centre, clear of the white last-dot marker.
    return origin[0] + x * CELL - 2, origin[1] + y * CELL + 2


def check(shot, origin):
    expected = {(5, 4): RED, (4, 5): RED, (6, 5): RED, (5, 6): RED,
                (5, 5): CAPTURED_BLUE, (10, 10): BLUE, (12, 12): BLUE}
    faults = []
    for node, colour in expected.items():
        seen = shot.rgb(*dot_pixel(origin, *node))
        if seen != colour:
            faults.append(f"dot {node}: {seen}, expected {colour}")
    # The red outline between (5, 4) and (6, 5), away from both dots.
    outline = shot.rgb(origin[0] + 5 * CELL + 7, origin[1] + 4 * CELL + 7)
    if outline != RED:
        faults.append(f"outline: {outline}, expected {RED}")
    marker = shot.rgb(origin[0] + 5 * CELL, origin[1] + 6 * CELL)
    if marker != WHITE:
        faults.append(f"last-dot marker: {marker}, expected {WHITE}")
    return faults


def tools_missing():
    """The exit status when a tool is missing (a skip without Xvfb), else None."""
    if shutil.which("Xvfb") is None:
        print("Xvfb is not installed; skipped")
        return SKIP
    for tool in ("xdotool", "xwd"):
        if shutil.which(tool) is None:
            print(f"{tool} is missing")
            return 1
    return None


@contextlib.contextmanager
def game_under_xvfb(orvane, home, screen="1024x768"):
    """Starts Xvfb on a free display and the game on it; yields the game's environment."""
    # Xvfb picks a free display and writes its number to this pipe.
    reading, writing = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(writing), "-screen", "0",
                             screen + "x24", "-nolisten", "tcp"], pass_fds=(writing,))
    os.close(writing)
    game = None
    try:
        with os.fdopen(reading) as display:
            number = display.readline().strip()
        # Without a desktop theme the file dialogs are Qt's own, the same on every machine.
        env = {key: value for key, value in os.environ.items()
               if key not in ("QT_QPA_PLATFORMTHEME", "XDG_CURRENT_DESKTOP")}
        env.update(DISPLAY=":" + number, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=home, HOME=home)
        game = subprocess.Popen([orvane], env=env)
        yield env
    finally:
        if game is not None:
            game.terminate()
            game.wait()
        xvfb.terminate()
        xvfb.wait()


def main():
    missing = tools_missing()
    if missing is not None:
        return missing
    with tempfile.TemporaryDirectory() as tmp, game_under_xvfb(sys.argv[1], tmp) as env:
        window = subprocess.run(["xdotool", "search", "--sync", "--name", "^Orvane 0.73$"],
                                env=env, check=True, capture_output=True,
                                text=True).stdout.split()[0]

        deadline = time.monotonic() + 20
        origin = None
        while origin is None and time.monotonic() < deadline:
            origin = board_origin(screenshot(env))
        if origin is None:
            print("the board's grid never appeared")
            return 1
        print(f"board at {origin}")

        for x, y in MOVES:
            subprocess.run(["xdotool", "mousemove", "--sync", str(origin[0] + x * CELL),
                            str(origin[1] + y * CELL), "click", "1"], env=env, check=True)

        # The paint follows the clicks asynchronously: look until it shows.
        faults = ["no screenshot"]
        while faults and time.monotonic() < deadline:
            faults = check(screenshot(env), origin)
        title = subprocess.run(["xdotool", "getwindowname", window], env=env, check=True,
                               capture_output=True, text=True).stdout.strip()
        if title != "Orvane 0.73":
            faults.append(f"title {title!r}")
        for fault in faults:
            print(fault)
        return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
