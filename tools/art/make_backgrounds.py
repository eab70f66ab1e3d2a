#!/usr/bin/python3
"""Draws the 70 chapter backgrounds assets/bg/bgi0.webp ... bgi69.webp (1080 x 1920).

Each chapter gets a calm picture in its theme colour: a soft gradient with one of
fourteen motifs (bokeh, mountains, sea waves, honeycomb, rolling hills, sun rays,
pine forest, silk ribbons or aurora, dunes, ripples, skyline, cloud banks,
confetti, arcs). Chapters with black letters get mid-light pastels; chapters with
white letters get dusk and night scenes with stars. Output is deterministic: the
same script gives the same pictures.

Usage: tools/art/make_backgrounds.py [--out assets/bg] [--only 3,7,12] [--jobs N]
Needs Debian's python3-pil (with WebP) and python3-numpy (tools/art/setup).
"""
import argparse
import colorsys
import math
import os
import shutil
import subprocess
import sys
import tempfile

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import palette  # noqa: E402

W, H = 1080, 1920
NIGHT_BLUE = palette.hex_rgb("1a2a6c")
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

_grid = {}


def grid():
    """Pixel-centre coordinate arrays (rows, columns), made once per process."""
    if not _grid:
        yy, xx = np.mgrid[0:H, 0:W].astype(np.float32)
        _grid["y"], _grid["x"] = yy + 0.5, xx + 0.5
    return _grid["y"], _grid["x"]


def smoothstep(t):
    t = np.clip(t, 0.0, 1.0)
    return t * t * (3.0 - 2.0 * t)


class Theme:
    """Colours of one chapter. at(u) walks the chapter's luminance band from its
    darkest allowed tone (u = 0) to its lightest (u = 1), in equal perceptual steps."""

    def __init__(self, index, rng):
        self.index = index
        self.dark = palette.uses_white_letters(index)
        self.rgb = palette.theme_rgb(index)
        # Black letters need a background no darker than ~0.22 luminance; white letters
        # one no lighter than ~0.17 (and light enough that black cells still show).
        self.lo, self.hi = (0.018, 0.16) if self.dark else (0.22, 0.62)
        self.hue = float(rng.uniform(-16, 16))
        self.sat = 0.9 if self.dark else 0.82
        h = colorsys.rgb_to_hls(*self.rgb)[0] * 360
        self.warm = 22 <= h <= 75

    def at(self, u, sat=1.0, hue=0.0):
        y = self.lo * (self.hi / self.lo) ** u
        if self.warm:
            # Darkened oranges and yellows turn muddy brown: lean them towards red instead.
            hue = hue - (40.0 if self.dark else 22.0) * max(0.0, min(1.0, 1.0 - u)) - max(0.0, hue) * 0.7
        col = palette.tone(self.rgb, y, self.sat * sat, hue)
        if self.dark:
            # Night scenes: the deepest tones drift towards a night blue, the horizon
            # keeps the chapter's own colour.
            night = palette.tone(NIGHT_BLUE, y, 0.8 * sat)
            amount = 0.7 if self.warm else 0.5
            col = palette.mix(col, night, amount * max(0.0, min(1.0, 1.0 - u)) ** 1.2)
        return np.array(col, np.float32)

    def light(self, y, sat=0.5, hue=0.0):
        """A tone at an absolute luminance (sun, moon, stars, highlights)."""
        return np.array(palette.tone(self.rgb, y, sat, hue), np.float32)


# ---------------------------------------------------------------- drawing helpers

def gradient(stops, angle_deg=0.0):
    """Linear gradient through (position, colour) stops along a direction tilted
    angle_deg from vertical (top to bottom), eased between stops."""
    yy, xx = grid()
    a = math.radians(angle_deg)
    proj = (xx - W / 2) * math.sin(a) + (yy - H / 2) * math.cos(a)
    lo, hi = float(proj.min()), float(proj.max())
    steps = 4096
    t = np.linspace(0.0, 1.0, steps)
    lut = np.empty((steps, 3), np.float32)
    lut[:] = stops[0][1]
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        seg = smoothstep((t - p0) / max(p1 - p0, 1e-6))
        inside = t >= p0
        lut[inside] = c0 + (c1 - c0) * seg[inside, None]
    idx = ((proj - lo) * ((steps - 1) / (hi - lo))).astype(np.int32)
    return lut[idx]


def over(canvas, color, alpha, y0=0, x0=0):
    """Paints colour with the given coverage (a 2-D array placed at y0, x0); only
    the rows and columns the coverage actually reaches are touched."""
    rows = np.flatnonzero(alpha.max(axis=1) > 0.001)
    if rows.size == 0:
        return
    cols = np.flatnonzero(alpha[rows[0]:rows[-1] + 1].max(axis=0) > 0.001)
    r0, r1, c0, c1 = rows[0], rows[-1] + 1, cols[0], cols[-1] + 1
    a = alpha[r0:r1, c0:c1, None]
    sub = canvas[y0 + r0:y0 + r1, x0 + c0:x0 + c1]
    color = np.asarray(color, np.float32)
    if color.ndim > 1:
        color = color[y0 + r0:y0 + r1, x0 + c0:x0 + c1]
    sub *= 1.0 - a
    sub += a * color


def box(cx, cy, r):
    x0, x1 = max(0, int(cx - r)), min(W, int(cx + r) + 1)
    y0, y1 = max(0, int(cy - r)), min(H, int(cy + r) + 1)
    if x0 >= x1 or y0 >= y1:
        return None
    yy, xx = grid()
    return y0, x0, yy[y0:y1, x0:x1], xx[y0:y1, x0:x1]


def disc(canvas, cx, cy, r, color, alpha=1.0, feather=1.0):
    b = box(cx, cy, r + feather * 2 + 2)
    if b is None:
        return
    y0, x0, yy, xx = b
    d = np.sqrt((xx - cx) ** 2 + (yy - cy) ** 2)
    over(canvas, color, alpha * np.clip((r - d) / feather + 0.5, 0, 1), y0, x0)


def glow(canvas, cx, cy, radius, color, strength):
    b = box(cx, cy, radius * 3)
    if b is None:
        return
    y0, x0, yy, xx = b
    d2 = ((xx - cx) ** 2 + (yy - cy) ** 2) / (radius * radius)
    over(canvas, color, strength * np.exp(-d2), y0, x0)


def bokeh(canvas, cx, cy, r, color, alpha, feather):
    """A soft out-of-focus light: a faint disc with a slightly brighter rim."""
    f = max(1.0, feather * r)
    b = box(cx, cy, r + 2 * f)
    if b is None:
        return
    y0, x0, yy, xx = b
    d = np.sqrt((xx - cx) ** 2 + (yy - cy) ** 2)
    inside = np.clip((r - d) / f + 0.5, 0, 1)
    rim = np.exp(-((d - r * 0.93) / (r * 0.07 + f * 0.5)) ** 2)
    over(canvas, color, alpha * np.clip(0.75 * inside + 0.35 * rim * inside, 0, 1), y0, x0)


def noise1d(rng, n, cells, octaves=4, persistence=0.5):
    """Smooth fractal noise in -1..1 sampled at n points."""
    x = np.arange(n, dtype=np.float64) / n
    out = np.zeros(n)
    amp, total = 1.0, 0.0
    for _ in range(octaves):
        pts = rng.uniform(-1, 1, cells + 2)
        u = x * cells
        i = np.floor(u).astype(int)
        f = u - i
        f = f * f * (3 - 2 * f)
        out += amp * (pts[i] * (1 - f) + pts[i + 1] * f)
        total += amp
        amp *= persistence
        cells *= 2
    return out / total


def fill_below(canvas, heights, color_top, color_bottom=None, soften=1.2):
    """Fills everything below the curve heights[x] (a landscape layer), shaded from
    color_top at the curve's highest point to color_bottom at the picture's foot."""
    yy, _ = grid()
    y0 = max(0, int(heights.min()) - 3)
    if y0 >= H:
        return
    sub_y = yy[y0:]
    a = np.clip((sub_y - heights[None, :].astype(np.float32)) / soften + 0.5, 0, 1)
    if color_bottom is None:
        col = np.asarray(color_top, np.float32)
        over(canvas, col, a, y0, 0)
    else:
        t = smoothstep((sub_y - y0) / max(1.0, H - y0))[..., None]
        col = color_top[None, None, :] + (color_bottom - color_top)[None, None, :] * t
        sub = canvas[y0:]
        sub *= 1.0 - a[..., None]
        sub += a[..., None] * col


def haze(canvas, y_center, height, color, strength):
    """A horizontal band of mist."""
    yy, _ = grid()
    y0, y1 = max(0, int(y_center - 2.5 * height)), min(H, int(y_center + 2.5 * height))
    if y0 >= y1:
        return
    col = yy[y0:y1, :1]
    a = strength * np.exp(-((col - y_center) / height) ** 2)
    over(canvas, color, np.broadcast_to(a, (y1 - y0, W)).copy(), y0, 0)


def mask_from(draw, blur=1.0, scale=1):
    """Coverage array from PIL drawing calls (optionally drawn larger and reduced,
    for smooth edges), softened by a small blur."""
    img = Image.new("L", (W * scale, H * scale), 0)
    draw(ImageDraw.Draw(img), scale)
    if scale > 1:
        img = img.resize((W, H), Image.BILINEAR)
    if blur > 0:
        img = img.filter(ImageFilter.GaussianBlur(blur))
    return np.asarray(img, np.float32) / 255.0


def stars(canvas, rng, theme, count, y_max):
    """Night sky: small points of light, denser and brighter towards the top."""
    white = theme.light(0.85, sat=0.25)
    for _ in range(count):
        x = rng.uniform(0, W)
        y = y_max * rng.uniform(0, 1) ** 1.5
        s = rng.uniform(0.7, 1.7)
        b = box(x, y, s * 4)
        if b is None:
            continue
        y0, x0, yy, xx = b
        d2 = ((xx - x) ** 2 + (yy - y) ** 2) / (s * s)
        fade = 1.0 - 0.7 * (y / y_max)
        over(canvas, white, rng.uniform(0.35, 0.9) * fade * np.exp(-d2), y0, x0)
    for _ in range(max(3, count // 25)):
        x, y = rng.uniform(60, W - 60), rng.uniform(40, y_max * 0.7)
        glow(canvas, x, y, rng.uniform(5, 9), white, 0.35)
        disc(canvas, x, y, 1.6, white, 0.95)


def sun(canvas, theme, cx, cy, r):
    """A sun in light themes, a pale moon in dark ones, with a wide soft halo."""
    if theme.dark:
        face = theme.light(0.62, sat=0.18, hue=theme.hue)
        glow(canvas, cx, cy, r * 3.2, face, 0.16)
        glow(canvas, cx, cy, r * 1.6, face, 0.22)
        disc(canvas, cx, cy, r, face, 0.92, 1.5)
    else:
        face = theme.light(0.86, sat=0.55, hue=theme.hue + 10)
        glow(canvas, cx, cy, r * 4.0, face, 0.30)
        glow(canvas, cx, cy, r * 1.8, face, 0.35)
        disc(canvas, cx, cy, r, face, 0.85, 1.5)


def sky(theme, rng, top_u, bottom_u, angle=None):
    """Plain sky gradient; night scenes are darkest at the top."""
    ang = float(rng.uniform(-12, 12)) if angle is None else angle
    if theme.dark:
        top_u, bottom_u = bottom_u * 0.4, top_u * 0.95
    return gradient([(0.0, theme.at(top_u, hue=theme.hue)),
                     (0.55, theme.at((top_u + bottom_u) / 2, hue=theme.hue * 0.3)),
                     (1.0, theme.at(bottom_u, hue=-theme.hue * 0.5))], ang)


def vignette(canvas, strength):
    yy, xx = grid()
    d2 = ((xx - W / 2) / (W * 0.75)) ** 2 + ((yy - H / 2) / (H * 0.7)) ** 2
    canvas *= (1.0 - strength * np.clip(d2, 0, 1.5))[..., None]


# ---------------------------------------------------------------- motifs

def m_bokeh(theme, rng):
    c = sky(theme, rng, 0.78, 0.38, float(rng.uniform(-25, 25)))
    glow(c, rng.uniform(0.2, 0.8) * W, rng.uniform(0.15, 0.45) * H, 520, theme.at(1.0, 0.7), 0.35)
    if theme.dark:
        stars(c, rng, theme, 90, H * 0.6)
    for count, rmin, rmax, feather, amin, amax in ((7, 130, 260, 0.45, 0.07, 0.12),
                                                   (13, 50, 110, 0.12, 0.08, 0.15),
                                                   (22, 12, 38, 0.3, 0.12, 0.26)):
        for _ in range(count):
            col = theme.at(float(rng.uniform(0.95, 1.15)), 0.6, theme.hue + float(rng.uniform(-20, 20)))
            if theme.dark:
                col = theme.light(float(rng.uniform(0.3, 0.55)), 0.7, float(rng.uniform(-25, 25)))
            bokeh(c, rng.uniform(-0.05, 1.05) * W, rng.uniform(-0.05, 1.05) * H,
                  rng.uniform(rmin, rmax), col, rng.uniform(amin, amax), feather)
    return c


def m_mountains(theme, rng):
    horizon = rng.uniform(0.56, 0.64) * H
    c = gradient([(0.0, theme.at(0.45, hue=theme.hue)), (horizon / H, theme.at(0.98, 0.8)),
                  (1.0, theme.at(0.6))])
    if theme.dark:
        stars(c, rng, theme, 160, horizon * 0.9)
    sun(c, theme, rng.uniform(0.25, 0.75) * W, horizon - rng.uniform(60, 200), rng.uniform(70, 110))
    layers = 4
    for k in range(layers):
        f = k / (layers - 1)
        base = horizon + f * 0.24 * H - 40
        amp = (1 - f) * 260 + 90
        n = noise1d(rng, W, cells=int(2 + k), octaves=5, persistence=0.5)
        ridged = 1 - np.abs(n) * 2.2
        heights = base - amp * (0.45 * ridged + 0.55 * noise1d(rng, W, 2, 3))
        top = theme.at(0.84 - 0.7 * f, 0.85 + 0.15 * f, -theme.hue * 0.3 * f)
        fill_below(c, heights, top, theme.at(max(0.0, 0.7 - 0.72 * f)))
        if k < layers - 1:
            haze(c, base + 10, 90, theme.at(0.95, 0.6), 0.14)
    return c


def m_waves(theme, rng):
    horizon = rng.uniform(0.5, 0.58) * H
    c = gradient([(0.0, theme.at(0.5, hue=theme.hue)), (horizon / H, theme.at(0.96, 0.75)),
                  (1.0, theme.at(0.3))])
    if theme.dark:
        stars(c, rng, theme, 150, horizon * 0.9)
    sx = rng.uniform(0.3, 0.7) * W
    sun(c, theme, sx, horizon - rng.uniform(40, 140), rng.uniform(60, 95))
    yy, xx = grid()
    # The sun's glitter path on the water.
    y0 = int(horizon)
    path = np.exp(-((xx[y0:] - sx) / (60 + (yy[y0:] - horizon) * 0.35)) ** 2) * 0.18
    over(c, theme.light(0.9 if not theme.dark else 0.5, 0.4), path, y0, 0)
    bands = 7
    x = np.arange(W, dtype=np.float64)
    crest_col = theme.at(1.1, 0.5)
    for k in range(bands):
        f = k / (bands - 1)
        base = horizon + 6 + (H - horizon) * (f ** 1.3) * 0.92
        amp = 6 + 34 * f
        fr = (2 * math.pi / W) * rng.uniform(1.2, 2.4) / (0.4 + f)
        heights = (base + amp * np.sin(x * fr + rng.uniform(0, 6.3))
                   + amp * 0.35 * np.sin(x * fr * 2.7 + rng.uniform(0, 6.3)))
        col = theme.at(0.86 - 0.72 * f, 0.9, -theme.hue * f * 0.5)
        fill_below(c, heights, col, theme.at(max(0.0, 0.6 - 0.6 * f), 0.9), soften=1.5)
        # A faint light crest along the top of each wave.
        ys = max(0, int(heights.min()) - 4)
        ye = min(H, int(heights.max()) + 12)
        d = yy[ys:ye] - heights[None, :].astype(np.float32)
        crest = np.exp(-((d - 3) / 3.0) ** 2) * 0.22
        over(c, crest_col, crest, ys, 0)
    return c


def m_honeycomb(theme, rng):
    c = sky(theme, rng, 0.8, 0.4, float(rng.uniform(20, 35)))
    if theme.dark:
        stars(c, rng, theme, 60, H * 0.5)
    size = rng.uniform(70, 105)
    corner = (rng.choice([0.0, 1.0]) * W, rng.choice([0.0, 1.0]) * H)
    rot = rng.uniform(0, math.pi / 3)
    dx, dy = size * math.sqrt(3), size * 1.5
    cells = []
    for row in range(-2, int(H / dy) + 3):
        for col in range(-2, int(W / dx) + 3):
            cx = col * dx + (dx / 2 if row % 2 else 0)
            cy = row * dy
            cells.append((cx, cy))

    def draw(d, s):
        for cx, cy in cells:
            dist = math.hypot(cx - corner[0], cy - corner[1]) / math.hypot(W, H)
            level = max(0.0, 1.0 - dist * 1.25)
            if level <= 0:
                continue
            pts = [((cx + size * 0.92 * math.cos(rot + i * math.pi / 3)) * s,
                    (cy + size * 0.92 * math.sin(rot + i * math.pi / 3)) * s) for i in range(6)]
            if rng.uniform() < 0.12 * level:
                d.polygon(pts, fill=int(90 * level))
            d.line(pts + [pts[0]], fill=int(255 * level), width=3 * s, joint="curve")

    m = mask_from(draw, blur=1.0, scale=1)
    over(c, theme.at(1.2, 0.5), m * (0.3 if not theme.dark else 0.34))
    glow(c, W - corner[0], H - corner[1], 700, theme.at(0.9, 0.7), 0.3)
    return c


def m_hills(theme, rng):
    c = gradient([(0.0, theme.at(0.55, hue=theme.hue)), (0.62, theme.at(0.98, 0.8)),
                  (1.0, theme.at(0.5))])
    if theme.dark:
        stars(c, rng, theme, 140, H * 0.6)
    sun(c, theme, rng.uniform(0.2, 0.8) * W, rng.uniform(0.18, 0.3) * H, rng.uniform(55, 80))
    m_clouds_row(c, theme, rng, 4, 0.12 * H, 0.45 * H, 0.4)
    x = np.arange(W, dtype=np.float64)
    for k in range(4):
        f = k / 3
        base = (0.66 + 0.22 * f) * H
        amp = 70 - 25 * f
        fr = 2 * math.pi / W * rng.uniform(0.6, 1.3)
        heights = base - amp * np.sin(x * fr + rng.uniform(0, 6.3)) - amp * 0.4 * noise1d(rng, W, 3, 2)
        fill_below(c, heights, theme.at(0.8 - 0.62 * f, 0.9, 8 * f), theme.at(0.6 - 0.55 * f), 1.5)
    return c


def m_clouds_row(c, theme, rng, count, y_min, y_max, strength):
    clouds = []
    for _ in range(count):
        cx, cy = rng.uniform(-0.1, 1.1) * W, rng.uniform(y_min, y_max)
        w = rng.uniform(220, 420)
        puffs = [(cx + rng.uniform(-0.5, 0.5) * w, cy - rng.uniform(0, 0.25) * w * 0.5,
                  rng.uniform(0.16, 0.3) * w) for _ in range(7)]
        clouds.append((cx, cy, w, puffs))

    def draw(d, s):
        for cx, cy, w, puffs in clouds:
            for px, py, r in puffs:
                d.ellipse([(px - r) * s, (py - r) * s, (px + r) * s, (min(py + r, cy + 10)) * s], fill=255)
            d.rounded_rectangle([(cx - 0.55 * w) * s, (cy - 30) * s, (cx + 0.55 * w) * s, (cy + 12) * s],
                                radius=20 * s, fill=255)

    m = mask_from(draw, blur=5)
    col = theme.at(1.25, 0.35) if not theme.dark else theme.light(0.22, 0.4)
    over(c, col, m * strength)


def m_rays(theme, rng):
    c = gradient([(0.0, theme.at(1.0, 0.7)), (0.45, theme.at(0.7)), (1.0, theme.at(0.32, hue=-theme.hue))])
    if theme.dark:
        stars(c, rng, theme, 110, H * 0.7)
    yy, xx = grid()
    cx, cy = rng.uniform(0.3, 0.7) * W, -rng.uniform(150, 350)
    theta = np.arctan2(xx - cx, yy - cy)
    n = int(rng.integers(18, 28))
    rays = smoothstep((np.cos(theta * n + rng.uniform(0, 6.3)) - 0.15) * 2.0)
    dist = np.sqrt((xx - cx) ** 2 + (yy - cy) ** 2)
    fade = np.exp(-(dist / (H * 0.9)) ** 2)
    over(c, theme.at(1.2, 0.5), rays * fade * 0.13)
    glow(c, cx, cy + 150, 500, theme.at(1.2, 0.5), 0.35)
    for _ in range(12):
        bokeh(c, rng.uniform(0, W), rng.uniform(0.3, 1.0) * H, rng.uniform(16, 50),
              theme.at(1.1, 0.5), rng.uniform(0.08, 0.16), 0.25)
    return c


def m_forest(theme, rng):
    horizon = rng.uniform(0.55, 0.62) * H
    c = gradient([(0.0, theme.at(0.5, hue=theme.hue)), (horizon / H, theme.at(0.98, 0.75)),
                  (1.0, theme.at(0.55))])
    if theme.dark:
        stars(c, rng, theme, 170, horizon * 0.9)
    sun(c, theme, rng.uniform(0.2, 0.8) * W, rng.uniform(0.2, 0.32) * H, rng.uniform(60, 90))
    x = np.arange(W, dtype=np.float64)
    for k in range(3):
        f = k / 2
        base = horizon + f * 0.2 * H
        heights = base - 40 * noise1d(rng, W, 3, 3) - 30
        trees = []
        tx = rng.uniform(-20, 10)
        while tx < W + 40:
            th = rng.uniform(90, 200) * (0.55 + 0.45 * f) * (1.0 if rng.uniform() > 0.25 else 0.6)
            ground = float(np.interp(tx, x, heights)) + 12
            trees.append((tx, ground, th))
            tx += th * rng.uniform(0.4, 0.85) + (rng.uniform(40, 160) if rng.uniform() < 0.12 else 0)

        def draw(d, s, trees=trees, heights=heights):
            # hill and trees are one silhouette, so the trees stand in the ground
            d.polygon([(0, H * s)] + [(i * s, heights[i] * s) for i in range(0, W, 4)] +
                      [(W * s, heights[-1] * s), (W * s, H * s)], fill=255)
            for tx, ground, th in trees:
                w = th * 0.36
                for tier in range(3):
                    top = ground - th + tier * th * 0.24
                    bottom = ground - th * 0.3 + tier * th * 0.17
                    half = w * (0.5 + 0.28 * tier)
                    d.polygon([(tx * s, top * s), ((tx - half) * s, bottom * s), ((tx + half) * s, bottom * s)],
                              fill=255)

        m = mask_from(draw, blur=0.6, scale=2)
        top_y = max(0, int(heights.min() - 200))
        yy, _ = grid()
        t = smoothstep((yy[:, :1] - top_y) / max(1.0, H - top_y))[..., None]
        top_col, bottom_col = theme.at(0.8 - 0.66 * f, 0.92), theme.at(max(0.0, 0.6 - 0.6 * f), 0.95)
        shade = top_col[None, None, :] + (bottom_col - top_col)[None, None, :] * t
        over(c, np.broadcast_to(shade, (H, W, 3)), m)
        if k < 2:
            haze(c, base + 20, 80, theme.at(0.95, 0.5), 0.18)
    return c


def m_ribbons(theme, rng):
    c = sky(theme, rng, 0.6 if theme.dark else 0.8, 0.4, float(rng.uniform(-10, 10)))
    yy, xx = grid()
    if theme.dark:
        # Aurora: curtains of light rising from sinuous lines, over a starry sky.
        stars(c, rng, theme, 180, H * 0.85)
        for _ in range(3):
            base = rng.uniform(0.35, 0.6) * H
            fr = 2 * math.pi / W * rng.uniform(0.7, 1.6)
            ph = rng.uniform(0, 6.3)
            curve = base + 90 * np.sin(xx[:1] * fr + ph) + 40 * np.sin(xx[:1] * fr * 2.3 + ph * 1.7)
            d = curve - yy
            up = np.where(d > 0, np.exp(-d / rng.uniform(130, 230)), np.exp(-(d / 60) ** 2)) * smoothstep(d / 80 + 1)
            streaks = 0.8 + 0.2 * np.sin(xx * (2 * math.pi / rng.uniform(70, 140)) + 3 * np.sin(xx / 230))
            col = theme.light(float(rng.uniform(0.28, 0.45)), 0.9, float(rng.uniform(-40, 40)))
            over(c, col, np.clip(up * streaks, 0, 1) * 0.24)
        fill_below(c, H * 0.86 - 40 * noise1d(rng, W, 3, 4), theme.at(0.12), theme.at(0.0))
    else:
        for k in range(5):
            ang = math.radians(rng.uniform(-30, -12))
            base = rng.uniform(0.1, 0.95) * H
            fr = 2 * math.pi / W * rng.uniform(0.5, 1.2)
            center = base + (xx - W / 2) * math.tan(ang) + 80 * np.sin(xx * fr + rng.uniform(0, 6.3))
            width = rng.uniform(50, 130)
            band = np.exp(-((yy - center) / width) ** 2)
            edge = np.exp(-((yy - center + width * 0.7) / (width * 0.12)) ** 2)
            light = rng.uniform() < 0.65
            col = theme.at(1.15, 0.5) if light else theme.at(0.15, 1.0, -theme.hue)
            over(c, col, band * (0.16 if light else 0.1) + edge * 0.08)
    return c


def m_dunes(theme, rng):
    horizon = rng.uniform(0.52, 0.6) * H
    c = gradient([(0.0, theme.at(0.5, hue=theme.hue)), (horizon / H, theme.at(1.0, 0.7, 8)),
                  (1.0, theme.at(0.5))])
    if theme.dark:
        stars(c, rng, theme, 150, horizon * 0.9)
    sun(c, theme, rng.uniform(0.3, 0.7) * W, horizon - rng.uniform(20, 120), rng.uniform(110, 160))
    x = np.arange(W, dtype=np.float64)
    for k in range(5):
        f = k / 4
        base = horizon + 20 + f * 0.34 * H
        amp = 40 + 50 * f
        fr = 2 * math.pi / W * rng.uniform(0.5, 1.1)
        ph = rng.uniform(0, 6.3)
        s = np.sin(x * fr + ph)
        heights = base - amp * (s + 0.35 * np.sin(2 * (x * fr + ph)))  # skewed crests
        top = theme.at(0.85 - 0.6 * f, 0.8, 10 - 10 * f)
        fill_below(c, heights, top, theme.at(max(0.0, 0.55 - 0.5 * f), 0.85), 1.5)
        # Lit slope: a soft light band just under the crest line.
        yy, _ = grid()
        ys, ye = max(0, int(heights.min())), min(H, int(heights.max()) + 90)
        d = yy[ys:ye] - heights[None, :].astype(np.float32)
        lit = np.where(d > 0, np.exp(-d / 45), 0) * 0.18
        over(c, theme.at(1.1, 0.5), lit, ys, 0)
    return c


def m_ripples(theme, rng):
    c = sky(theme, rng, 0.75, 0.4)
    if theme.dark:
        stars(c, rng, theme, 70, H * 0.5)
    yy, xx = grid()
    for _ in range(2):
        cx, cy = rng.uniform(-0.2, 1.2) * W, rng.choice([-0.1, 1.1]) * H + rng.uniform(-200, 200)
        d = np.sqrt((xx - cx) ** 2 + (yy - cy) ** 2)
        period = rng.uniform(70, 110)
        rings = smoothstep((np.cos(d * 2 * math.pi / period) - 0.55) * 3)
        fade = np.exp(-(d / (H * 0.55)) ** 2)
        over(c, theme.at(1.15, 0.5), rings * fade * 0.12)
        glow(c, cx, cy, 400, theme.at(1.05, 0.6), 0.3)
    return c


def m_city(theme, rng):
    c = gradient([(0.0, theme.at(0.45, hue=theme.hue)), (0.66, theme.at(0.96, 0.8)),
                  (1.0, theme.at(0.6))])
    if theme.dark:
        stars(c, rng, theme, 130, H * 0.6)
    sun(c, theme, rng.uniform(0.2, 0.8) * W, rng.uniform(0.25, 0.45) * H, rng.uniform(80, 120))
    windows = []
    for k in range(3):
        f = k / 2
        ground = (0.80 + 0.08 * f) * H
        blocks = []
        x = rng.uniform(-60, 0)
        while x < W:
            bw = rng.uniform(60, 140)
            bh = rng.uniform(120, 420) * (1.15 - 0.35 * f)
            blocks.append((x, ground - bh, x + bw, bh))
            if k == 2 and theme.dark:
                for wy in np.arange(ground - bh + 20, ground - 20, 34):
                    for wx in np.arange(x + 12, x + bw - 16, 26):
                        if rng.uniform() < 0.18:
                            windows.append((wx, wy))
            x += bw + rng.uniform(-10, 16)

        def draw(d, s, blocks=blocks, ground=ground):
            for x0, top, x1, bh in blocks:
                d.rectangle([x0 * s, top * s, x1 * s, H * s], fill=255)
                if bh > 300 and rng.uniform() < 0.5:
                    mid = (x0 + x1) / 2
                    d.rectangle([(mid - 3) * s, (top - 50) * s, (mid + 3) * s, top * s], fill=255)

        m = mask_from(draw, blur=0.6)
        yy, _ = grid()
        col = theme.at(0.8 - 0.66 * f, 0.8, -5 * f)
        over(c, col, m)
        if k < 2:
            haze(c, ground - 20, 60, theme.at(0.95, 0.5), 0.25)
    lamp = theme.light(0.5, 0.7, 40)
    for wx, wy in windows:
        over(c, lamp, np.full((10, 8), 0.55, np.float32), int(wy), int(wx))
    return c


def m_cloudbanks(theme, rng):
    c = gradient([(0.0, theme.at(0.5, hue=theme.hue)), (0.5, theme.at(0.85, 0.8)), (1.0, theme.at(0.6))])
    if theme.dark:
        stars(c, rng, theme, 150, H * 0.55)
    sun(c, theme, rng.uniform(0.25, 0.75) * W, rng.uniform(0.22, 0.34) * H, rng.uniform(70, 100))
    for k in range(4):
        f = k / 3
        base = (0.5 + 0.13 * k) * H
        puffs = []
        x = rng.uniform(-80, 0)
        while x < W + 100:
            r = rng.uniform(60, 140) * (0.8 + 0.4 * f)
            puffs.append((x, base - rng.uniform(0, 40), r))
            x += r * rng.uniform(0.8, 1.3)

        def draw(d, s, puffs=puffs, base=base):
            for px, py, r in puffs:
                d.ellipse([(px - r) * s, (py - r) * s, (px + r) * s, (py + r) * s], fill=255)
            d.rectangle([0, base * s, W * s, H * s], fill=255)

        m = mask_from(draw, blur=2.5)
        col_top = theme.at(0.95 + 0.2 * f, 0.55 - 0.15 * f) if not theme.dark else theme.at(0.5 - 0.35 * f, 0.8)
        over(c, col_top, m * (0.55 + 0.15 * f))
    return c


def m_confetti(theme, rng):
    c = sky(theme, rng, 0.78, 0.42, float(rng.uniform(-20, 20)))
    if theme.dark:
        stars(c, rng, theme, 90, H)
    shapes = []
    step = 150
    for gy in range(-1, H // step + 2):
        for gx in range(-1, W // step + 2):
            if rng.uniform() < 0.45:
                continue
            shapes.append((gx * step + rng.uniform(0, step), gy * step + rng.uniform(0, step),
                           rng.uniform(12, 34), int(rng.integers(0, 4)), rng.uniform(0, math.pi),
                           rng.uniform(0.5, 1.0)))

    def draw(d, s):
        for x, y, r, kind, rot, lvl in shapes:
            v = int(255 * lvl)
            if kind == 0:
                d.ellipse([(x - r) * s, (y - r) * s, (x + r) * s, (y + r) * s], outline=v, width=3 * s)
            elif kind in (1, 2):
                n = 3 if kind == 1 else 4
                pts = [((x + r * math.cos(rot + i * 2 * math.pi / n)) * s,
                        (y + r * math.sin(rot + i * 2 * math.pi / n)) * s) for i in range(n)]
                d.polygon(pts, fill=v // 3)
                d.line(pts + [pts[0]], fill=v, width=3 * s)
            else:
                for a in (rot, rot + math.pi / 2):
                    dx, dy = math.cos(a) * r * 0.8, math.sin(a) * r * 0.8
                    d.line([((x - dx) * s, (y - dy) * s), ((x + dx) * s, (y + dy) * s)], fill=v, width=4 * s)

    m = mask_from(draw, blur=1.0, scale=2)
    over(c, theme.at(1.25, 0.45) if not theme.dark else theme.light(0.4, 0.6), m * 0.3)
    glow(c, rng.uniform(0.3, 0.7) * W, rng.uniform(0.3, 0.6) * H, 600, theme.at(1.0, 0.6), 0.25)
    return c


def m_arcs(theme, rng):
    c = sky(theme, rng, 0.8, 0.45, 0)
    if theme.dark:
        stars(c, rng, theme, 150, H * 0.7)
    yy, xx = grid()
    cx = rng.uniform(0.2, 0.8) * W
    cy = H + rng.uniform(150, 500)
    d = np.sqrt((xx - cx) ** 2 + (yy - cy) ** 2)
    radii = sorted(rng.uniform(500, 1700, 5), reverse=True)
    for i, r in enumerate(radii):
        f = i / (len(radii) - 1)
        a = np.clip((r - d) / 1.5 + 0.5, 0, 1)
        col = theme.at(0.92 - 0.6 * f, 0.8 + 0.2 * f, theme.hue * (1 - f))
        over(c, col, a * 0.55)
        rim = np.exp(-((d - r + 4) / 4) ** 2) * 0.25
        over(c, theme.at(1.2, 0.4), rim)
    glow(c, rng.uniform(0.2, 0.8) * W, rng.uniform(0.1, 0.3) * H, 450, theme.at(1.05, 0.6), 0.3)
    return c


MOTIFS = [m_bokeh, m_mountains, m_waves, m_honeycomb, m_hills, m_rays, m_forest,
          m_ribbons, m_dunes, m_ripples, m_city, m_cloudbanks, m_confetti, m_arcs]


def motif_for(index):
    return MOTIFS[index % len(MOTIFS)]


def render(index):
    """The background of theme index as an 8-bit RGB array."""
    rng = np.random.default_rng(1000 + index)
    theme = Theme(index, rng)
    canvas = motif_for(index)(theme, rng)
    vignette(canvas, 0.1 if not theme.dark else 0.18)
    return (np.clip(canvas, 0, 1) * 255 + 0.5).astype(np.uint8)


# Lossy WebP at this quality keeps the soft gradients free of bands and the faint honeycomb and
# ripple outlines sharp (checked side by side with the lossless picture; at 85 the outlines blur),
# at about a fifth of a palette PNG's size.
WEBP_QUALITY = 90


def save_webp(img, path):
    """Saves the picture as lossy WebP, the encoder's slowest and best method."""
    img.save(path, "WEBP", quality=WEBP_QUALITY, method=6)


def build(index, out_dir):
    path = os.path.join(out_dir, "bgi%d.webp" % index)
    save_webp(Image.fromarray(render(index), "RGB"), path)
    return path, os.path.getsize(path)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(ROOT, "assets", "bg"))
    ap.add_argument("--only", help="comma-separated theme indexes (default: all 70)")
    ap.add_argument("--jobs", type=int, default=1)
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    indexes = [int(s) for s in args.only.split(",")] if args.only else list(range(palette.THEME_COUNT))
    if args.jobs > 1:
        from multiprocessing import Pool
        with Pool(args.jobs) as pool:
            results = pool.starmap(build, [(i, args.out) for i in indexes])
    else:
        results = [build(i, args.out) for i in indexes]
    total = 0
    for (path, size), i in zip(results, indexes):
        total += size
        print("%-8s %-12s %7.1f KB  %s" % ("bgi%d" % i, motif_for(i).__name__[2:], size / 1024,
                                           "white letters" if palette.uses_white_letters(i) else ""))
    print("%d backgrounds, %.2f MB" % (len(results), total / 1048576))


if __name__ == "__main__":
    main()
