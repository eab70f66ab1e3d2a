#!/usr/bin/python3
"""Draws the desktop icon of the game (PNG, 16 to 512 px) under packaging/icons/.

The icon is the play screen in small: a letter wheel on a rounded tile in the
first chapter's theme colour, three golden letter discs and the white trace of a
swipe joining them. Each size is drawn at that size (supersampled), so small
icons stay sharp. Output is deterministic; the files are committed so that a
build does not need Python.

Usage: tools/art/make_icons.py [--out packaging/icons]
Needs Debian's python3-pil and python3-numpy (tools/art/setup).
"""
import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_backgrounds import save_png  # noqa: E402
from make_ui import GOLD, GOLD_DARK, GOLD_LIGHT, WHITE, Canvas, circle, hexc, line, radial, rrect, vertical  # noqa: E402
from palette import theme_rgb  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SIZES = (16, 24, 32, 48, 64, 128, 256, 512)


def _mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def icon(size):
    c = Canvas(size)
    theme = theme_rgb(0)
    top, bottom = _mix(theme, (1, 1, 1), 0.25), _mix(theme, (0, 0, 0), 0.25)
    c.paint(c.mask(lambda d, c: rrect(d, c, 3, 3, 97, 97, 20)), vertical(c, top, bottom, 3, 97))
    # the wheel: a soft disc with a light rim
    c.paint(c.mask(lambda d, c: circle(d, c, 50, 52, 36)), WHITE, 0.22)
    c.paint(c.mask(lambda d, c: circle(d, c, 50, 52, 33)), _mix(theme, (0, 0, 0), 0.35), 0.35)
    spots = [(50 + 22 * math.cos(math.radians(a)), 52 + 22 * math.sin(math.radians(a))) for a in (-90, 30, 150)]
    # the swipe's trace, from the top letter to the right one, then to the left one
    width = max(7.0, 260.0 / size)  # never thinner than a pixel and a half
    c.paint(c.mask(lambda d, c: line(d, c, [spots[0], spots[1], spots[2]], width)), WHITE, 0.95)
    for x, y in spots:
        c.paint(c.mask(lambda d, c, x=x, y=y: circle(d, c, x, y, 12)), GOLD_DARK)
        c.paint(c.mask(lambda d, c, x=x, y=y: circle(d, c, x, y - 0.6, 10.5)), radial(c, x - 3, y - 4, 14, GOLD_LIGHT, GOLD))
    return c


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(ROOT, "packaging", "icons"))
    args = ap.parse_args()
    for size in SIZES:
        folder = os.path.join(args.out, "%dx%d" % (size, size))
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, "glyphora.png")
        save_png(icon(size).image(), path, floyd=1.0)
        print("icons/%dx%d/glyphora.png %6.1f KB" % (size, size, os.path.getsize(path) / 1024))


if __name__ == "__main__":
    main()
