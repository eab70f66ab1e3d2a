#!/usr/bin/python3
"""Draws the interface pictures under assets/ui/ (PNG with alpha).

Icons that the game tints at run time are white on transparent; the coin, the
star and the gift boxes are drawn in colour. Every shape is drawn four times
larger and reduced, so edges are smooth. Output is deterministic.

Usage: tools/art/make_ui.py [--out assets/ui] [--only coin,star]
Needs Debian's python3-pil and python3-numpy (tools/art/setup).
"""
import argparse
import math
import os
import sys

import numpy as np
from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_backgrounds import save_png  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SS = 4  # supersampling factor


class Canvas:
    """A premultiplied RGBA picture drawn in a 0..100 coordinate square (or
    0..100 across the width for wide pictures), supersampled."""

    def __init__(self, width, height=None):
        self.w, self.h = width, height or width
        self.W, self.H = self.w * SS, self.h * SS
        self.k = self.W / 100.0
        self.px = np.zeros((self.H, self.W, 4), np.float32)

    # -- masks
    def mask(self, draw):
        img = Image.new("L", (self.W, self.H), 0)
        draw(ImageDraw.Draw(img), self)
        return np.asarray(img, np.float32) / 255.0

    def p(self, x, y):
        return (x * self.k, y * self.k)

    def pts(self, points):
        return [self.p(x, y) for x, y in points]

    # -- painting
    def paint(self, mask, color, alpha=1.0):
        """Paints a colour (RGB tuple 0..1 or an H x W x 3 array) over the picture."""
        a = (mask * alpha)[..., None]
        col = np.asarray(color, np.float32)
        if col.ndim == 1:
            col = col[None, None, :]
        self.px[..., :3] = col * a + self.px[..., :3] * (1 - a)
        self.px[..., 3:] = a + self.px[..., 3:] * (1 - a)

    def erase(self, mask):
        keep = (1 - mask)[..., None]
        self.px *= keep

    def coords(self):
        yy, xx = np.mgrid[0:self.H, 0:self.W].astype(np.float32)
        return (xx + 0.5) / self.k, (yy + 0.5) / self.k

    def image(self):
        small = self.px.reshape(self.h, SS, self.w, SS, 4).mean(axis=(1, 3))
        a = small[..., 3:]
        rgb = np.where(a > 1e-6, small[..., :3] / np.maximum(a, 1e-6), 0)
        out = np.concatenate([rgb, a], axis=2)
        return Image.fromarray((np.clip(out, 0, 1) * 255 + 0.5).astype(np.uint8), "RGBA")


# ---------------------------------------------------------------- shape helpers

def line(d, c, points, width):
    """Polyline with round caps and joints."""
    pts = c.pts(points)
    w = width * c.k
    d.line(pts, fill=255, width=int(round(w)), joint="curve")
    for x, y in pts:
        d.ellipse([x - w / 2, y - w / 2, x + w / 2, y + w / 2], fill=255)


def circle(d, c, x, y, r, fill=255):
    x, y = c.p(x, y)
    r *= c.k
    d.ellipse([x - r, y - r, x + r, y + r], fill=fill)


def rrect(d, c, x0, y0, x1, y1, r, fill=255):
    d.rounded_rectangle([*c.p(x0, y0), *c.p(x1, y1)], radius=r * c.k, fill=fill)


def poly(d, c, points, fill=255):
    d.polygon(c.pts(points), fill=fill)


def rounded_poly(d, c, points, r):
    """Filled polygon with its corners rounded by radius r (the outline grows by r)."""
    poly(d, c, points)
    line(d, c, list(points) + [points[0]], 2 * r)


def arc(d, c, x, y, r, a0, a1, width):
    """Circular arc (degrees, clockwise from 3 o'clock) with round ends."""
    box = [*c.p(x - r - width / 2, y - r - width / 2), *c.p(x + r + width / 2, y + r + width / 2)]
    d.arc(box, a0, a1, fill=255, width=int(round(width * c.k)))
    for a in (a0, a1):
        ex, ey = x + r * math.cos(math.radians(a)), y + r * math.sin(math.radians(a))
        circle(d, c, ex, ey, width / 2)


def bezier(p0, p1, p2, p3, n=40):
    out = []
    for i in range(n + 1):
        t = i / n
        mt = 1 - t
        out.append((mt ** 3 * p0[0] + 3 * mt * mt * t * p1[0] + 3 * mt * t * t * p2[0] + t ** 3 * p3[0],
                    mt ** 3 * p0[1] + 3 * mt * mt * t * p1[1] + 3 * mt * t * t * p2[1] + t ** 3 * p3[1]))
    return out


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


WHITE = (1.0, 1.0, 1.0)


def hexc(text):
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def white_icon(size, draw, cut=None):
    """A white glyph: the shape drawn by draw, minus the shape drawn by cut."""
    c = Canvas(size)
    c.paint(c.mask(draw), WHITE)
    if cut:
        c.erase(c.mask(cut))
    return c


def vertical(c, top, bottom, y0=0.0, y1=100.0):
    _, yy = c.coords()
    t = np.clip((yy - y0) / (y1 - y0), 0, 1)[..., None]
    return np.asarray(top, np.float32) * (1 - t) + np.asarray(bottom, np.float32) * t


def radial(c, cx, cy, r, inner, outer):
    xx, yy = c.coords()
    t = np.clip(np.sqrt((xx - cx) ** 2 + (yy - cy) ** 2) / r, 0, 1)[..., None]
    return np.asarray(inner, np.float32) * (1 - t) + np.asarray(outer, np.float32) * t


# ---------------------------------------------------------------- white icons

def icon_play():
    return white_icon(256, lambda d, c: rounded_poly(d, c, [(36, 27), (36, 73), (74, 50)], 5))


def icon_close():
    return white_icon(256, lambda d, c: (line(d, c, [(28, 28), (72, 72)], 13), line(d, c, [(72, 28), (28, 72)], 13)))


def icon_check():
    return white_icon(256, lambda d, c: line(d, c, [(22, 53), (41, 71), (78, 32)], 13))


def icon_back():
    return white_icon(256, lambda d, c: (line(d, c, [(48, 24), (22, 50), (48, 76)], 12),
                                         line(d, c, [(24, 50), (78, 50)], 12)))


def icon_home():
    def draw(d, c):
        rounded_poly(d, c, [(50, 16), (86, 46), (76, 46), (76, 82), (24, 82), (24, 46), (14, 46)], 3)

    def cut(d, c):
        rrect(d, c, 42, 60, 58, 90, 4)
    return white_icon(256, draw, cut)


def icon_settings():
    def draw(d, c):
        circle(d, c, 50, 50, 29)
        for i in range(8):
            a = math.radians(i * 45)
            ca, sa = math.cos(a), math.sin(a)
            # one tooth: a short rounded bar pointing outwards
            pts = [(50 + ca * r - sa * w, 50 + sa * r + ca * w) for r, w in ((24, 8), (41, 6), (41, -6), (24, -8))]
            rounded_poly(d, c, pts, 2.5)

    return white_icon(256, draw, lambda d, c: circle(d, c, 50, 50, 12))


def icon_shuffle():
    def draw(d, c):
        a = [(16, 32), (30, 32)] + bezier((30, 32), (50, 32), (50, 68), (70, 68))
        b = [(16, 68), (30, 68)] + bezier((30, 68), (50, 68), (50, 32), (70, 32))
        line(d, c, a, 8.5)
        line(d, c, b, 8.5)
        for y in (32, 68):
            rounded_poly(d, c, [(68, y - 12), (86, y), (68, y + 12)], 2)

    def cut(d, c):
        # a small gap where the paths cross, so the one behind reads as passing under
        line(d, c, bezier((41, 45), (46, 50), (46, 50), (51, 55), 6), 15)

    def redraw(d, c):
        line(d, c, bezier((30, 32), (50, 32), (50, 68), (70, 68))[12:29], 8.5)

    c = white_icon(256, draw, cut)
    c.paint(c.mask(redraw), WHITE)
    return c


def icon_hint():
    def draw(d, c):
        circle(d, c, 50, 40, 26)
        poly(d, c, [(33, 54), (67, 54), (61, 68), (39, 68)])
        rrect(d, c, 37, 71, 63, 78, 3.5)
        rrect(d, c, 41, 81, 59, 88, 3.5)

    def cut(d, c):
        arc(d, c, 50, 40, 17, 195, 250, 4.5)
    return white_icon(256, draw, cut)


def icon_search():
    return white_icon(256, lambda d, c: (arc(d, c, 42, 42, 22, 0, 360, 10),
                                         line(d, c, [(59, 59), (80, 80)], 13)))


def icon_bonus():
    def draw(d, c):
        left = [(47, 30)] + bezier((47, 30), (38, 24), (24, 22), (12, 26), 20) + [(12, 78)] + \
            bezier((12, 78), (24, 74), (38, 76), (47, 82), 20)
        right = [(100 - x, y) for x, y in left]
        rounded_poly(d, c, left, 2.5)
        rounded_poly(d, c, right, 2.5)

    def cut(d, c):
        for i in range(4):
            y = 38 + i * 10
            line(d, c, [(19, y - 2), (39, y + 1)], 3.5)
            line(d, c, [(81, y - 2), (61, y + 1)], 3.5)
    return white_icon(256, draw, cut)


def icon_lock():
    def draw(d, c):
        arc(d, c, 50, 40, 17, 180, 360, 9)
        line(d, c, [(33, 40), (33, 48)], 9)
        line(d, c, [(67, 40), (67, 48)], 9)
        rrect(d, c, 22, 46, 78, 88, 8)

    def cut(d, c):
        circle(d, c, 50, 62, 7)
        poly(d, c, [(47, 64), (53, 64), (55, 77), (45, 77)])
    return white_icon(256, draw, cut)


def icon_shop():
    def draw(d, c):
        rounded_poly(d, c, [(22, 36), (78, 36), (82, 86), (18, 86)], 4)
        arc(d, c, 50, 36, 14, 180, 360, 7)

    def cut(d, c):
        circle(d, c, 36, 48, 4)
        circle(d, c, 64, 48, 4)
    return white_icon(256, draw, cut)


def icon_video():
    def draw(d, c):
        rrect(d, c, 10, 28, 66, 72, 9)
        rounded_poly(d, c, [(70, 44), (88, 32), (88, 68), (70, 56)], 3)

    def cut(d, c):
        rounded_poly(d, c, [(32, 40), (32, 60), (48, 50)], 2)
    return white_icon(256, draw, cut)


def _speaker(d, c):
    rounded_poly(d, c, [(14, 40), (28, 40), (46, 24), (46, 76), (28, 60), (14, 60)], 3)


def icon_sound():
    return white_icon(256, lambda d, c: (_speaker(d, c), arc(d, c, 48, 50, 15, -45, 45, 7),
                                         arc(d, c, 48, 50, 29, -48, 48, 7)))


def icon_sound_off():
    return white_icon(256, lambda d, c: (_speaker(d, c), line(d, c, [(60, 38), (84, 62)], 8),
                                         line(d, c, [(84, 38), (60, 62)], 8)))


def _note(d, c):
    for x, y in ((34, 74), (70, 66)):
        box = [*c.p(x - 12, y - 9), *c.p(x + 12, y + 9)]
        d.ellipse(box, fill=255)
    line(d, c, [(44, 74), (44, 28)], 6)
    line(d, c, [(80, 66), (80, 20)], 6)
    rounded_poly(d, c, [(44, 26), (80, 18), (80, 30), (44, 38)], 1.5)


def icon_music():
    return white_icon(256, _note)


def icon_music_off():
    c = white_icon(256, _note, lambda d, c: line(d, c, [(16, 16), (84, 84)], 17))
    c.paint(c.mask(lambda d, c: line(d, c, [(18, 18), (82, 82)], 7)), WHITE)
    return c


# ---------------------------------------------------------------- shapes for tinting

def shape_glow():
    c = Canvas(256)
    xx, yy = c.coords()
    d2 = ((xx - 50) ** 2 + (yy - 50) ** 2) / (22.0 ** 2)
    a = np.exp(-d2) * np.clip((50 - np.sqrt((xx - 50) ** 2 + (yy - 50) ** 2)) / 6, 0, 1)
    c.paint(a.astype(np.float32), WHITE)
    return c


def shape_circle():
    return white_icon(256, lambda d, c: circle(d, c, 50, 50, 49))


def shape_cell():
    return white_icon(128, lambda d, c: rrect(d, c, 1, 1, 99, 99, 18))


def shape_cell_frame():
    return white_icon(128, lambda d, c: rrect(d, c, 1, 1, 99, 99, 18),
                      lambda d, c: rrect(d, c, 8, 8, 92, 92, 12))


def shape_button():
    c = Canvas(384, 144)
    c.paint(c.mask(lambda d, c: d.rounded_rectangle([SS, SS, c.W - SS, c.H - SS], radius=c.H / 2 - SS,
                                                    fill=255)), WHITE)
    return c


def shape_panel():
    return white_icon(256, lambda d, c: rrect(d, c, 1, 1, 99, 99, 18))


def _tray(light):
    c = Canvas(512)
    xx, yy = c.coords()
    r = np.sqrt((xx - 50) ** 2 + (yy - 50) ** 2)
    disc = np.clip((49.5 - r) * c.k * 0.5, 0, 1)
    if light:
        body = 0.5 + 0.12 * (r / 50) ** 2           # a touch denser towards the rim
        rim = np.exp(-((r - 47.5) / 1.2) ** 2) * 0.35
        c.paint(disc * np.clip(body + rim, 0, 1), WHITE)
    else:
        body = 0.34 + 0.1 * (r / 50) ** 2
        c.paint(disc * body, (0.02, 0.02, 0.06))
        rim = np.exp(-((r - 47.5) / 1.0) ** 2) * 0.18 * disc
        c.paint(rim, WHITE)
    return c


def tray_light():
    return _tray(True)


def tray_dark():
    return _tray(False)


# ---------------------------------------------------------------- coloured pictures

GOLD_LIGHT, GOLD, GOLD_DEEP, GOLD_DARK = hexc("fff1a8"), hexc("ffc933"), hexc("e89a12"), hexc("b86a06")


def pic_coin():
    c = Canvas(256)
    outer = c.mask(lambda d, c: circle(d, c, 50, 50, 48))
    c.paint(outer, GOLD_DARK)
    c.paint(c.mask(lambda d, c: circle(d, c, 50, 48.5, 46)), vertical(c, GOLD, GOLD_DEEP, 4, 96))
    c.paint(c.mask(lambda d, c: circle(d, c, 50, 49, 37)), GOLD_DARK, 0.55)
    c.paint(c.mask(lambda d, c: circle(d, c, 50, 50, 35)), radial(c, 38, 34, 60, GOLD_LIGHT, GOLD))

    def glyph(d, c, dy=0.0):
        # A bold "G": most of a ring, with its bar turned inwards.
        arc(d, c, 50, 50 + dy, 17, 35, 320, 9)
        line(d, c, [(51, 53 + dy), (66, 53 + dy), (66, 58 + dy)], 8)

    c.paint(c.mask(lambda d, c: glyph(d, c, 1.6)), GOLD_LIGHT, 0.9)   # lit lower edge
    c.paint(c.mask(lambda d, c: glyph(d, c)), GOLD_DEEP)
    # shine on the upper left of the rim
    c.paint(c.mask(lambda d, c: arc(d, c, 50, 48.5, 42, 200, 250, 3)), WHITE, 0.6)
    return c


def pic_star():
    c = Canvas(256)
    pts = star_points(50, 54, 44, 19)
    c.paint(c.mask(lambda d, c: rounded_poly(d, c, pts, 5)), GOLD_DARK)
    inner = star_points(50, 53, 38, 16.5)
    c.paint(c.mask(lambda d, c: rounded_poly(d, c, inner, 4)), vertical(c, GOLD_LIGHT, GOLD_DEEP, 12, 92))
    # soft facets: the upper half of each arm a little lighter
    facets = c.mask(lambda d, c: [poly(d, c, [(50, 53), inner[i], inner[(i + 1) % 10]]) for i in range(0, 10, 2)])
    c.paint(facets, WHITE, 0.18)
    return c


RED, RED_DEEP, RED_DARK = hexc("ff5a6e"), hexc("e0304a"), hexc("a8182e")


def _gift_body(c, lid_dy=0.0, lid_rot=0.0):
    # box
    c.paint(c.mask(lambda d, c: rrect(d, c, 18, 48, 82, 92, 5)), RED_DARK)
    c.paint(c.mask(lambda d, c: rrect(d, c, 20, 48, 80, 90, 4)), vertical(c, RED, RED_DEEP, 48, 90))
    c.paint(c.mask(lambda d, c: d.rectangle([*c.p(44, 48), *c.p(56, 90)], fill=255)),
            vertical(c, GOLD, GOLD_DEEP, 48, 90))
    c.paint(c.mask(lambda d, c: d.rectangle([*c.p(20, 48), *c.p(80, 53)], fill=255)), RED_DARK, 0.35)

    # lid, optionally lifted and tilted about its left end
    def lid_pts(x0, y0, x1, y1):
        ang = math.radians(lid_rot)
        px, py = 14, 44
        out = []
        for x, y in ((x0, y0), (x1, y0), (x1, y1), (x0, y1)):
            dx, dy = x - px, y - py
            out.append((px + dx * math.cos(ang) - dy * math.sin(ang),
                        py + dx * math.sin(ang) + dy * math.cos(ang) + lid_dy))
        return out

    c.paint(c.mask(lambda d, c: rounded_poly(d, c, lid_pts(14, 34, 86, 48), 2.5)), RED_DARK)
    c.paint(c.mask(lambda d, c: rounded_poly(d, c, lid_pts(15.5, 35.5, 84.5, 46.5), 1.5)),
            vertical(c, RED, RED_DEEP, 30 + lid_dy, 50 + lid_dy))
    c.paint(c.mask(lambda d, c: poly(d, c, lid_pts(43, 34, 57, 48))), vertical(c, GOLD_LIGHT, GOLD, 30, 50))
    return lid_pts


def pic_gift():
    c = Canvas(256)
    _gift_body(c)

    def bow(d, c):
        for sgn in (-1, 1):
            pts = [(50, 33)] + bezier((50, 33), (50 + sgn * 10, 10), (50 + sgn * 30, 14), (50 + sgn * 16, 32), 24)
            rounded_poly(d, c, pts, 2.5)
        circle(d, c, 50, 32, 5.5)

    c.paint(c.mask(bow), GOLD_DEEP)
    c.paint(c.mask(lambda d, c: [rounded_poly(d, c, [(50, 31)] + bezier((50, 31), (50 + s * 8, 14),
                                                                        (50 + s * 24, 17), (50 + s * 14, 30),
                                                                        20), 1)
                                 for s in (-1, 1)]), GOLD)
    c.paint(c.mask(lambda d, c: circle(d, c, 50, 32, 4)), GOLD_LIGHT)
    return c


def pic_gift_open():
    c = Canvas(256)
    # light rising from the open box
    xx, yy = c.coords()
    beam = np.clip((yy - 8) / 40, 0, 1) * np.clip(1 - np.abs(xx - 50) / (18 + (yy - 8) * 0.25), 0, 1)
    beam *= (yy < 50)
    c.paint((beam * 0.8).astype(np.float32), GOLD_LIGHT)
    for i, (x, y) in enumerate(((30, 20), (68, 14), (58, 28), (40, 8), (76, 30))):
        pts = star_points(x, y, 4.5 - (i % 2) * 1.5, 1.6, 4, -90)
        c.paint(c.mask(lambda d, c, pts=pts: poly(d, c, pts)), WHITE, 0.95)
    _gift_body(c, lid_dy=-6, lid_rot=-14)
    c.paint(c.mask(lambda d, c: d.rectangle([*c.p(20, 46), *c.p(80, 52)], fill=255)), GOLD_LIGHT, 0.55)
    return c


PICTURES = {
    # white glyphs, tinted at run time
    "play": icon_play, "close": icon_close, "check": icon_check, "back": icon_back, "home": icon_home,
    "settings": icon_settings, "shuffle": icon_shuffle, "hint": icon_hint, "search": icon_search,
    "bonus": icon_bonus, "lock": icon_lock, "shop": icon_shop, "video": icon_video, "sound": icon_sound,
    "sound_off": icon_sound_off, "music": icon_music, "music_off": icon_music_off,
    # white shapes, tinted at run time
    "glow": shape_glow, "circle": shape_circle, "cell": shape_cell, "cell_frame": shape_cell_frame,
    "button": shape_button, "panel": shape_panel,
    # the letter tray: light for black letters, dark for white letters
    "tray_light": tray_light, "tray_dark": tray_dark,
    # coloured pictures
    "coin": pic_coin, "star": pic_star, "gift": pic_gift, "gift_open": pic_gift_open,
}


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(ROOT, "assets", "ui"))
    ap.add_argument("--only", help="comma-separated picture names (default: all)")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    names = args.only.split(",") if args.only else list(PICTURES)
    total = 0
    for name in names:
        img = PICTURES[name]().image()
        path = os.path.join(args.out, name + ".png")
        save_png(img, path, floyd=1.0)
        size = os.path.getsize(path)
        total += size
        print("ui/%-12s %4d x %-4d %6.1f KB" % (name, img.width, img.height, size / 1024))
    print("%d pictures, %.1f KB" % (len(names), total / 1024))


if __name__ == "__main__":
    main()
