"""Chapter theme colours and the colour helpers the picture generators share.

Every chapter has a theme colour (used in the game for found cells and the letter
highlight) and draws its letters either black or white. Backgrounds are tuned to a
luminance band per letter colour so that the letters and the cells stay readable:
black-letter chapters get soft mid-light pastels, white-letter chapters deep dusk
and night tones.
"""
import colorsys

THEME_COUNT = 70

# Theme colour of every chapter, by theme index 0..69.
THEME_COLORS = (
    "06b22d d70029 fe5a15 00a0e9 e61b7b ff8700 ba4ef3 00af11 fb661d 007eff "
    "39adb6 e80000 09b00d f36772 ff9300 e81ad2 1ae8ac da0053 f86639 00af11 "
    "10eea7 d50014 00a0e9 09b00d 5e2edf d91291 ff9300 d8003e cc0aa7 00a0e9 "
    "ff8700 bf0000 720fdc ba4ef3 fe9627 007eff f56655 007eff 00bb8d ff8700 "
    "d70029 39adb6 fe9627 1e65f6 cf50ff 04b54d da0053 fe9627 f913eb 1decf4 "
    "ff9300 d40000 e61b7b 00cf25 45b5be fd5286 fe5a15 7c00db e61b7b 0073ff "
    "1fdcda d8003e f88811 d40000 0d8ef2 09b00d d20e9c ff8700 cf50ff 06cec2"
).split()
assert len(THEME_COLORS) == THEME_COUNT

# Chapters whose letters are drawn white (on a dark background); all others use black letters.
WHITE_LETTER_THEMES = frozenset({7, 13, 16, 29, 31, 49, 54, 67, 69})


def hex_rgb(text):
    """'f36772' -> (r, g, b) floats in 0..1."""
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def theme_rgb(index):
    return hex_rgb(THEME_COLORS[index % THEME_COUNT])


def uses_white_letters(index):
    return (index % THEME_COUNT) in WHITE_LETTER_THEMES


def _lin(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def luminance(rgb):
    """Relative luminance (WCAG) of an sRGB colour."""
    r, g, b = (_lin(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(rgb_a, rgb_b):
    la, lb = luminance(rgb_a), luminance(rgb_b)
    hi, lo = max(la, lb), min(la, lb)
    return (hi + 0.05) / (lo + 0.05)


def tone(rgb, target_luminance, sat_scale=1.0, hue_shift_deg=0.0):
    """The colour with the same hue (shifted by hue_shift_deg) and scaled saturation,
    made lighter or darker until it has the wanted relative luminance."""
    h, _, s = colorsys.rgb_to_hls(*rgb)
    h = (h + hue_shift_deg / 360.0) % 1.0
    s = max(0.0, min(1.0, s * sat_scale))
    lo, hi = 0.0, 1.0
    for _ in range(40):
        mid = (lo + hi) / 2
        if luminance(colorsys.hls_to_rgb(h, mid, s)) < target_luminance:
            lo = mid
        else:
            hi = mid
    return colorsys.hls_to_rgb(h, (lo + hi) / 2, s)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))
