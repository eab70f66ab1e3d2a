#!/usr/bin/python3
"""Checks the generated pictures and sounds: every file the game loads is there,
with the right size and format, small enough, readable under its letters, and
free of clicks and clipping. Prints one line per problem and exits 1 if any.

Usage: tools/art/check.py [--assets assets]
Needs Debian's python3-pil and python3-numpy (tools/art/setup).
"""
import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import palette  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
PNG_MAGIC = b"\x89PNG\r\n\x1a\n"

BG_SIZE = (1080, 1920)
BG_MAX_BYTES = 100 * 1024
BG_TOTAL_MAX_BYTES = 3 * 1024 * 1024

# Interface pictures: name -> (width, height, kind). "white" pictures are tinted at
# run time and must hold nothing but white; "colour" ones are shown as drawn.
UI = {name: (256, 256, "white") for name in (
    "play", "close", "check", "back", "home", "settings", "shuffle", "hint", "search", "bonus", "lock",
    "shop", "video", "sound", "sound_off", "music", "music_off", "glow", "circle", "panel")}
UI.update({"cell": (128, 128, "white"), "cell_frame": (128, 128, "white"), "button": (384, 144, "white"),
           "tray_light": (512, 512, "colour"), "tray_dark": (512, 512, "colour"),
           "coin": (256, 256, "colour"), "star": (256, 256, "colour"), "gift": (256, 256, "colour"),
           "gift_open": (256, 256, "colour")})

SLIDE_COUNT = 12
EFFECTS = ["slide%d" % k for k in range(1, SLIDE_COUNT + 1)] + [
    "click", "gotoplay", "refresh", "dailyreward", "openbox", "game_word_right", "game_word_wrong",
    "game_word_already", "game_word_bonus", "gamehint", "gamewin", "great", "coin", "coindone"]
MUSIC = "bgm"
SAMPLE_RATE = 22050


class Report:
    def __init__(self):
        self.problems = []
        self.checked = 0

    def fail(self, what, why):
        self.problems.append("%s: %s" % (what, why))

    def ok(self):
        self.checked += 1


def luminance(rgb):
    c = rgb / 255.0
    lin = np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)
    return lin @ np.array([0.2126, 0.7152, 0.0722])


def check_backgrounds(assets, rep):
    total = 0
    for i in range(palette.THEME_COUNT):
        what = "bg/bgi%d" % i
        path = os.path.join(assets, "bg", "bgi%d.webp" % i)
        if not os.path.isfile(path):
            rep.fail(what, "missing")
            continue
        size = os.path.getsize(path)
        total += size
        with open(path, "rb") as f:
            head = f.read(12)
            if head[:4] != b"RIFF" or head[8:12] != b"WEBP":
                rep.fail(what, "not a WebP file")
                continue
        img = Image.open(path)
        if img.size != BG_SIZE:
            rep.fail(what, "is %dx%d, wants %dx%d" % (img.size + BG_SIZE))
            continue
        if size > BG_MAX_BYTES:
            rep.fail(what, "%.0f KB, over %d KB" % (size / 1024, BG_MAX_BYTES // 1024))
        lum = luminance(np.asarray(img.convert("RGB"), np.float64)[::4, ::4])
        p1, med, p95 = np.percentile(lum, [1, 50, 95])
        if palette.uses_white_letters(i):
            # white letters must stand out nearly everywhere (a moon may be lighter),
            # and black cells need a background that is not black itself
            if p95 > 0.2:
                rep.fail(what, "too light for white letters (95th percentile luminance %.3f)" % p95)
            if med < 0.02:
                rep.fail(what, "too dark for black cells (median luminance %.3f)" % med)
        else:
            # black letters need no dark patches; white cells need a background darker than them
            if p1 < 0.17:
                rep.fail(what, "too dark for black letters (1st percentile luminance %.3f)" % p1)
            if med > 0.6:
                rep.fail(what, "too light for white cells (median luminance %.3f)" % med)
        rep.ok()
    if total > BG_TOTAL_MAX_BYTES:
        rep.fail("bg", "%.1f MB in all, over %d MB" % (total / 1048576, BG_TOTAL_MAX_BYTES // 1048576))


def check_ui(assets, rep):
    readme = read(os.path.join(assets, "ui", "README.md"))
    for name, (w, h, kind) in sorted(UI.items()):
        what = "ui/" + name
        path = os.path.join(assets, "ui", name + ".png")
        if not os.path.isfile(path):
            rep.fail(what, "missing")
            continue
        with open(path, "rb") as f:
            if f.read(8) != PNG_MAGIC:
                rep.fail(what, "not a PNG file")
                continue
        img = Image.open(path)
        if img.size != (w, h):
            rep.fail(what, "is %dx%d, wants %dx%d" % (img.size + (w, h)))
            continue
        has_alpha = img.mode in ("RGBA", "LA") or (img.mode == "P" and "transparency" in img.info)
        if not has_alpha:
            rep.fail(what, "has no alpha channel")
            continue
        px = np.asarray(img.convert("RGBA"), np.float64)
        a = px[..., 3]
        if a.max() < 250 and name not in ("glow", "tray_light", "tray_dark"):
            rep.fail(what, "never fully opaque")
        if min(a[0].max(), a[-1].max(), a[:, 0].max(), a[:, -1].max()) > 200:
            rep.fail(what, "no transparent margin on any side")
        if kind == "white":
            seen = px[a > 8][:, :3]
            if seen.size and seen.min() < 245:
                rep.fail(what, "should be pure white for tinting (darkest visible pixel %d)" % seen.min())
        if "`ui/%s`" % name not in readme:
            rep.fail(what, "not listed in assets/ui/README.md")
        rep.ok()


def read(path):
    try:
        with open(path, encoding="utf-8") as f:
            return f.read()
    except OSError:
        return ""


def check_wav(what, path, rep, min_s, max_s):
    try:
        with wave.open(path, "rb") as w:
            ch, width, rate, n = w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes()
            data = w.readframes(n)
    except (wave.Error, EOFError) as e:
        rep.fail(what, "unreadable WAV (%s)" % e)
        return
    if (ch, width, rate) != (1, 2, SAMPLE_RATE):
        rep.fail(what, "%d channel(s), %d-bit, %d Hz; wants mono 16-bit %d Hz" % (ch, width * 8, rate, SAMPLE_RATE))
        return
    return check_samples(what, np.frombuffer(data, "<i2").astype(np.float64) / 32768.0, rate, rep, min_s, max_s)


def check_samples(what, x, rate, rep, min_s, max_s, edge=0.01):
    dur = len(x) / rate
    if not (min_s <= dur <= max_s):
        rep.fail(what, "lasts %.2f s, wants %.2f to %.2f s" % (dur, min_s, max_s))
    peak = np.abs(x).max() if len(x) else 0.0
    if peak < 0.05:
        rep.fail(what, "nearly silent (peak %.3f)" % peak)
    if peak > 0.98:
        rep.fail(what, "clips (peak %.3f)" % peak)
    if len(x) and (abs(x[0]) > edge or abs(x[-1]) > edge):
        rep.fail(what, "starts or ends away from zero (a click)")
    return x


def check_effect_ogg(what, path, rep, min_s, max_s):
    info = ogg_info(path)
    if info is None:
        rep.fail(what, "not an Ogg Vorbis file")
        return
    ch, rate, dur = info
    if ch != 1 or rate != SAMPLE_RATE:
        rep.fail(what, "%d channel(s) at %d Hz; wants mono %d Hz" % (ch, rate, SAMPLE_RATE))
    if not (min_s <= dur <= max_s):
        rep.fail(what, "lasts %.2f s, wants %.2f to %.2f s" % (dur, min_s, max_s))
    decoded = decode_ogg(path)
    if decoded is not None:
        # Lossy coding moves a sample by up to about a hundredth: a click is still far above that.
        check_samples(what, decoded, rate, rep, min_s, max_s, edge=0.02)


def ogg_info(path):
    """(channels, sample rate, duration in s) of an Ogg Vorbis file, or None."""
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(b"OggS"):
        return None
    i = data.find(b"\x01vorbis")
    if i < 0:
        return None
    channels = data[i + 11]
    rate = struct.unpack("<I", data[i + 12:i + 16])[0]
    last = data.rfind(b"OggS")
    granule = struct.unpack("<q", data[last + 6:last + 14])[0]
    return channels, rate, granule / rate


def decode_ogg(path):
    """Samples of an Ogg Vorbis file through oggdec, or None when it is not installed."""
    dec = shutil.which("oggdec")
    if not dec:
        return None
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "x.wav")
        if subprocess.run([dec, "-Q", "-o", out, path], capture_output=True).returncode != 0:
            return None
        with wave.open(out, "rb") as w:
            return np.frombuffer(w.readframes(w.getnframes()), "<i2").astype(np.float64) / 32768.0


def check_loop(what, x, rep):
    """The music repeats: the step from its last sample back to its first must look
    like any other step of the waveform, and it must not clip."""
    steps = np.abs(np.diff(x))
    seam = abs(x[0] - x[-1])
    if seam > max(0.02, 4 * np.percentile(steps, 99)):
        rep.fail(what, "loop seam jumps by %.3f" % seam)
    if np.abs(x).max() > 0.98:
        rep.fail(what, "clips (peak %.3f)" % np.abs(x).max())
    if np.sqrt(np.mean(x ** 2)) < 0.02:
        rep.fail(what, "nearly silent")


def check_sounds(assets, rep):
    folder = os.path.join(assets, "AudioClip")
    readme = read(os.path.join(folder, "README.md"))
    for name in EFFECTS:
        what = "AudioClip/" + name
        wav, ogg = os.path.join(folder, name + ".wav"), os.path.join(folder, name + ".ogg")
        if os.path.isfile(wav) and os.path.isfile(ogg):
            rep.fail(what, "both .wav and .ogg present (the .wav would win)")
        if os.path.isfile(ogg):
            # An Ogg under 10 s is decoded whole like a WAV; a longer one would be streamed as music.
            check_effect_ogg(what, ogg, rep, 0.03, 4.0)
        elif os.path.isfile(wav):
            check_wav(what, wav, rep, 0.03, 4.0)
        else:
            rep.fail(what, "missing (.ogg or .wav)")
            continue
        if "`%s`" % name not in readme:
            rep.fail(what, "not listed in assets/AudioClip/README.md")
        rep.ok()
    what = "AudioClip/" + MUSIC
    wav, ogg = os.path.join(folder, MUSIC + ".wav"), os.path.join(folder, MUSIC + ".ogg")
    if os.path.isfile(wav) and os.path.isfile(ogg):
        rep.fail(what, "both .wav and .ogg present (the .wav would win)")
    if os.path.isfile(ogg):
        info = ogg_info(ogg)
        if info is None:
            rep.fail(what, "not an Ogg Vorbis file")
        else:
            ch, rate, dur = info
            if ch != 1 or rate != SAMPLE_RATE:
                rep.fail(what, "%d channel(s) at %d Hz; wants mono %d Hz" % (ch, rate, SAMPLE_RATE))
            if not 30 <= dur <= 60:
                rep.fail(what, "loop lasts %.1f s, wants 30 to 60 s" % dur)
            decoded = decode_ogg(ogg)
            if decoded is not None:
                check_loop(what, decoded, rep)
        size = os.path.getsize(ogg)
        rep.ok()
    elif os.path.isfile(wav):
        x = check_wav(what, wav, rep, 30, 60)
        if x is not None:
            check_loop(what, x, rep)
        size = os.path.getsize(wav)
        rep.ok()
    else:
        rep.fail(what, "missing (.ogg or .wav)")
        size = 0
    if size > 2 * 1024 * 1024:
        rep.fail(what, "%.1f MB, over 2 MB" % (size / 1048576))
    if MUSIC not in readme:
        rep.fail(what, "not listed in assets/AudioClip/README.md")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--assets", default=os.path.join(ROOT, "assets"))
    args = ap.parse_args()
    rep = Report()
    check_backgrounds(args.assets, rep)
    check_ui(args.assets, rep)
    check_sounds(args.assets, rep)
    for p in rep.problems:
        print("FAIL " + p)
    print("%d files checked, %d problems" % (rep.checked, len(rep.problems)))
    return 1 if rep.problems else 0


if __name__ == "__main__":
    sys.exit(main())
