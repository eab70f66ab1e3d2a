#!/usr/bin/python3
"""Synthesises the game's sounds into assets/AudioClip/ (16-bit mono, 22050 Hz).

Every sound is written as OGG Vorbis when oggenc is installed (else WAV); the background
music "bgm" is a seamless 48 s loop, the effects last a few seconds at most. Every sound has a soft
attack and fades to silence, so nothing clicks. Output is deterministic.

Usage: tools/sound/make_sounds.py [--out assets/AudioClip] [--only coin,slide3]
Needs Debian's python3-numpy, and vorbis-tools for the Ogg files (tools/sound/setup).
"""
import argparse
import math
import os
import shutil
import subprocess
import sys
import tempfile
import wave

import numpy as np

SR = 22050
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SLIDE_COUNT = 12  # picked-letter counts with a sound of their own (longest letter set)


def midi(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


def silence(seconds):
    return np.zeros(int(round(seconds * SR)))


def times(n):
    return np.arange(n) / SR


def attack_env(n, attack):
    a = max(1, int(attack * SR))
    env = np.ones(n)
    ramp = np.sin(np.linspace(0, math.pi / 2, min(a, n))) ** 2
    env[:len(ramp)] = ramp
    return env


def fade_tail(x, seconds=0.015):
    n = min(len(x), int(seconds * SR))
    if n:
        x[-n:] *= np.cos(np.linspace(0, math.pi / 2, n)) ** 2
    return x


def partial_tone(freq, dur, partials, attack=0.004, vibrato=0.0):
    """Sum of sine partials (ratio, amplitude, decay time in s) with exponential decays."""
    n = int(dur * SR)
    t = times(n)
    phase_mod = vibrato * np.sin(2 * math.pi * 5.0 * t)
    out = np.zeros(n)
    for ratio, amp, tau in partials:
        f = freq * ratio
        if f >= SR / 2 * 0.95:
            continue
        out += amp * np.sin(2 * math.pi * f * t + phase_mod * ratio) * np.exp(-t / tau)
    return fade_tail(out * attack_env(n, attack))


def marimba(freq, dur=0.45, bright=1.0):
    return partial_tone(freq, dur, [(1, 1.0, 0.22), (2, 0.12 * bright, 0.08), (4, 0.18 * bright, 0.035),
                                    (10, 0.04 * bright, 0.01)], attack=0.003)


def bell(freq, dur=1.0, decay=0.5):
    return partial_tone(freq, dur, [(1, 1.0, decay), (2.0, 0.35, decay * 0.6), (3.0, 0.12, decay * 0.35),
                                    (4.16, 0.12, decay * 0.25), (5.43, 0.06, decay * 0.15)], attack=0.004)


def kalimba(freq, dur=1.2):
    return partial_tone(freq, dur, [(1, 1.0, 0.55), (2, 0.08, 0.2), (5.4, 0.12, 0.05)], attack=0.004)


def soft(freq, dur, decay=0.12):
    """A muted, round tone: fundamental and a whisper of its octave."""
    return partial_tone(freq, dur, [(1, 1.0, decay), (2, 0.15, decay * 0.5), (3, 0.04, decay * 0.3)],
                        attack=0.006)


def glide(f0, f1, dur, amp_tau=0.1, attack=0.003, shape="exp"):
    n = int(dur * SR)
    t = times(n)
    if shape == "exp":
        f = f0 * (f1 / f0) ** (t / dur)
    else:
        f = f0 + (f1 - f0) * t / dur
    phase = 2 * math.pi * np.cumsum(f) / SR
    out = (np.sin(phase) + 0.2 * np.sin(2 * phase)) * np.exp(-t / amp_tau)
    return fade_tail(out * attack_env(n, attack))


def noise(n, rng):
    return rng.standard_normal(n)


def bandpass_fft(x, lo, hi):
    spec = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1 / SR)
    # smooth shoulders instead of a brick wall
    gain = np.clip((f - lo * 0.7) / (lo * 0.3 + 1e-9), 0, 1) * np.clip((hi * 1.3 - f) / (hi * 0.3), 0, 1)
    return np.fft.irfft(spec * gain, len(x))


def lowpass_fft(x, cutoff):
    spec = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1 / SR)
    return np.fft.irfft(spec / (1 + (f / cutoff) ** 4), len(x))


def swept_noise(dur, f0, f1, q, rng, env):
    """Noise through a band-pass whose centre glides from f0 to f1 (a whoosh)."""
    n = int(dur * SR)
    x = noise(n, rng)
    y = np.zeros(n)
    low = band = 0.0
    fc = f0 * (f1 / f0) ** (np.arange(n) / n)
    coef = 2 * np.sin(math.pi * np.minimum(fc, SR / 6) / SR)
    damp = 1.0 / q
    for i in range(n):  # state-variable filter, a few thousand samples
        low += coef[i] * band
        high = x[i] - low - damp * band
        band += coef[i] * high
        y[i] = band
    return fade_tail(y * env(times(n) / dur) / (np.abs(y).max() + 1e-9))


def place(track, sound, at, gain=1.0):
    """Adds sound into track starting at time at (s), growing the track if needed."""
    i = int(round(at * SR))
    end = i + len(sound)
    if end > len(track):
        track = np.concatenate([track, np.zeros(end - len(track))])
    track[i:end] += gain * sound
    return track


def comb(x, d, g):
    y = x.copy()
    for i in range(d, len(y), d):
        j = min(i + d, len(y))
        y[i:j] += g * y[i - d:j - d]
    return y


def allpass(x, d, g):
    y = -g * x
    y[d:] += x[:-d]
    for i in range(d, len(y), d):
        j = min(i + d, len(y))
        y[i:j] += g * y[i - d:j - d]
    return y


def reverb(x, mix=0.2, size=1.0, tail=1.2):
    """A small Schroeder room: four combs and two all-passes on a darkened copy."""
    x = np.concatenate([x, np.zeros(int(tail * SR))])
    wet_in = lowpass_fft(x, 3500) * 0.25
    wet = np.zeros_like(x)
    for d, g in ((558, 0.80), (594, 0.79), (638, 0.78), (678, 0.77)):
        wet += comb(wet_in, int(d * size), g)
    wet = allpass(allpass(wet, 278, 0.5), 220, 0.5)
    return x * (1 - mix) + wet * mix


def trim_silence(x, floor=3e-4):
    idx = np.flatnonzero(np.abs(x) > floor * np.abs(x).max())
    return x[:idx[-1] + 1] if idx.size else x


def finish(x, peak):
    """Normalises to the wanted peak and makes sure the sound starts and ends at zero."""
    x = trim_silence(np.asarray(x, np.float64))
    x = x - np.linspace(x[0], x[-1], len(x)) if len(x) > 1 else x  # no DC step at either end
    x = fade_tail(x, 0.02)
    m = np.abs(x).max()
    return x * (peak / m) if m > 0 else x


# ---------------------------------------------------------------- effects

# G major pentatonic from G4 upwards: each further letter of a swipe sits one step higher.
PENTA = [67, 69, 71, 74, 76, 79, 81, 83, 86, 88, 91, 93]


def s_slide(k):
    step = min(k, len(PENTA)) - 1
    f = midi(PENTA[step])
    # higher notes get fewer overtones, so a long swipe never turns shrill
    return finish(reverb(marimba(f, 0.42, bright=0.8 / (1 + step / 5)), mix=0.12, tail=0.3), 0.55)


def s_click(rng):
    body = glide(1500, 900, 0.05, amp_tau=0.012, attack=0.0008)
    tick = bandpass_fft(noise(int(0.012 * SR), rng), 2000, 6000) * np.exp(-times(int(0.012 * SR)) / 0.002)
    x = place(body, tick, 0, 0.25)
    return finish(x, 0.45)


def s_gotoplay(rng):
    x = silence(0.05)
    for i, m in enumerate((72, 79, 84)):
        x = place(x, bell(midi(m), 0.6, 0.25), i * 0.07, 0.8 - 0.1 * i)
    sw = swept_noise(0.35, 600, 4000, 2.0, rng, lambda u: np.sin(math.pi * u) ** 2)
    x = place(x, sw, 0, 0.12)
    return finish(reverb(x, 0.18, tail=0.6), 0.6)


def s_refresh(rng):
    sw = swept_noise(0.42, 500, 3500, 1.6, rng, lambda u: np.sin(math.pi * np.clip(u, 0, 1)) ** 1.5)
    x = place(sw * 0.5, marimba(midi(79), 0.2, 0.5), 0.3, 0.25)
    x = place(x, marimba(midi(83), 0.2, 0.5), 0.36, 0.22)
    return finish(reverb(x, 0.12, tail=0.3), 0.5)


def s_word_right():
    x = silence(0.05)
    for i, m in enumerate((72, 76, 79, 84)):
        x = place(x, bell(midi(m), 0.8, 0.35), i * 0.075, 0.85)
    return finish(reverb(x, 0.2, tail=0.8), 0.62)


def s_word_wrong():
    x = soft(midi(57), 0.22, 0.06)
    x = place(x, soft(midi(52), 0.32, 0.09), 0.13)
    return finish(lowpass_fft(x, 1200), 0.55)


def s_word_already():
    x = soft(midi(69), 0.16, 0.04)
    x = place(x, soft(midi(69), 0.22, 0.06), 0.12, 0.8)
    return finish(x, 0.5)


def s_word_bonus(rng):
    x = silence(0.05)
    for i, m in enumerate((79, 83, 86, 91)):
        x = place(x, bell(midi(m), 0.9, 0.3), i * 0.06, 0.8)
    x = place(x, sparkle(rng, 0.6, 8), 0.12, 0.3)
    return finish(reverb(x, 0.22, tail=0.9), 0.6)


def sparkle(rng, dur, count):
    """Tiny high bell grains scattered over dur seconds."""
    x = silence(dur + 0.3)
    for _ in range(count):
        f = midi(float(rng.choice([91, 93, 95, 98, 100, 103])))
        x = place(x, partial_tone(f, 0.25, [(1, 1.0, 0.06), (2.7, 0.3, 0.03)], attack=0.002),
                  float(rng.uniform(0, dur)), float(rng.uniform(0.25, 0.6)))
    return x


def s_hint(rng):
    x = silence(0.05)
    for i, m in enumerate((88, 84, 91)):
        x = place(x, bell(midi(m), 0.8, 0.3), i * 0.09, 0.7)
    sw = swept_noise(0.5, 2500, 7000, 3.0, rng, lambda u: np.sin(math.pi * u) ** 2)
    x = place(x, sw, 0.0, 0.08)
    x = place(x, sparkle(rng, 0.35, 5), 0.15, 0.25)
    return finish(reverb(x, 0.25, tail=0.9), 0.55)


def pad(freqs, dur, attack=0.35, release=0.8):
    """A soft sustained chord of slightly detuned sines."""
    n = int((dur + release) * SR)
    t = times(n)
    out = np.zeros(n)
    for f in freqs:
        for det in (-0.0025, 0.0, 0.0025):
            out += np.sin(2 * math.pi * f * (1 + det) * t + det * 400) + 0.12 * np.sin(4 * math.pi * f * t)
    env = np.minimum(1.0, t / attack)
    env = np.where(t > dur, np.exp(-(t - dur) / (release / 3)), env)
    return fade_tail(out * env / (3 * len(freqs)))


def s_gamewin(rng):
    x = silence(0.1)
    for i, m in enumerate((72, 76, 79)):
        x = place(x, bell(midi(m), 0.7, 0.3), i * 0.13, 0.7)
    x = place(x, bell(midi(84), 1.6, 0.7), 0.42, 0.9)
    x = place(x, bell(midi(88), 1.4, 0.6), 0.42, 0.45)
    x = place(x, pad([midi(60), midi(64), midi(67), midi(72)], 1.0, 0.2, 0.9), 0.42, 0.35)
    x = place(x, sparkle(rng, 0.8, 9), 0.5, 0.22)
    return finish(reverb(x, 0.25, tail=1.2), 0.65)


def s_great(rng):
    x = silence(0.05)
    for i, m in enumerate((76, 79)):
        x = place(x, bell(midi(m), 0.5, 0.25), i * 0.1, 0.7)
    x = place(x, bell(midi(84), 1.1, 0.5), 0.2, 0.9)
    x = place(x, sparkle(rng, 0.4, 5), 0.25, 0.2)
    return finish(reverb(x, 0.22, tail=1.0), 0.6)


def s_dailyreward(rng):
    # an upward harp run over a held chord
    x = silence(0.05)
    run = [67, 71, 74, 79, 83, 86, 91]
    for i, m in enumerate(run):
        x = place(x, kalimba(midi(m), 1.0), i * 0.07, 0.6 + 0.05 * i)
    x = place(x, pad([midi(55), midi(62), midi(67), midi(71)], 0.9, 0.3, 0.8), 0.0, 0.3)
    x = place(x, sparkle(rng, 0.6, 8), 0.45, 0.2)
    return finish(reverb(x, 0.25, tail=1.2), 0.6)


def s_openbox(rng):
    n = int(0.18 * SR)
    thump = glide(180, 70, 0.18, amp_tau=0.05, attack=0.002)
    burst = bandpass_fft(noise(n, rng), 800, 5000) * np.exp(-times(n) / 0.03)
    x = place(thump, burst, 0.0, 0.35)
    for i, m in enumerate((84, 88, 91, 96)):
        x = place(x, bell(midi(m), 0.7, 0.25), 0.1 + i * 0.055, 0.45)
    x = place(x, sparkle(rng, 0.5, 8), 0.15, 0.25)
    return finish(reverb(x, 0.2, tail=0.9), 0.6)


def s_coin():
    # the two-tone "ding" of a coin, short so that five can overlap
    x = partial_tone(midi(83), 0.08, [(1, 1.0, 0.05), (2.76, 0.2, 0.02)], attack=0.001)
    x = place(x, partial_tone(midi(88), 0.28, [(1, 1.0, 0.09), (2.76, 0.25, 0.04), (5.4, 0.08, 0.015)],
                              attack=0.001), 0.06)
    return finish(x, 0.4)


def s_coindone():
    x = partial_tone(midi(93), 0.22, [(1, 1.0, 0.05), (2.76, 0.4, 0.025), (5.4, 0.15, 0.01), (0.5, 0.2, 0.03)],
                     attack=0.0008)
    return finish(reverb(x, 0.1, tail=0.2), 0.35)


# ---------------------------------------------------------------- music

BPM = 80
BEAT = 60.0 / BPM
BAR = 4 * BEAT
# Four-bar progression in D: Dmaj7, Bm7, Gmaj7, A6sus; the third round takes Em7 for Bm7.
CHORDS = [[50, 54, 57, 61], [47, 50, 54, 57], [43, 47, 50, 54], [45, 50, 52, 54]]
ALT = {1: [52, 55, 59, 62]}
SCALE = [62, 64, 66, 69, 71, 74, 76, 78, 81]  # D major pentatonic for the melody


def s_bgm(rng):
    bars = 16
    length = bars * BAR
    n = int(round(length * SR))
    track = np.zeros(n + int(6 * SR))
    for b in range(bars):
        rnd = b // 4
        chord = ALT.get(b % 4, CHORDS[b % 4]) if rnd == 2 else CHORDS[b % 4]
        start = b * BAR
        track = place(track, pad([midi(m + 12) for m in chord], BAR * 0.98, 1.2, 1.6), start, 0.16)
        root = chord[0] - 12 if chord[0] >= 45 else chord[0]
        track = place(track, soft(midi(root), 2.6, 0.9), start, 0.42)
        track = place(track, soft(midi(root + 7), 1.6, 0.6), start + 2 * BEAT, 0.18)
        # a gentle eighth-note figure over the chord, thinned out in the first round
        tones = sorted(set([m + 24 for m in chord] + [m + 12 for m in chord[1:]]))
        for e in range(8):
            if rnd == 0 and e % 2 == 1:
                continue
            if rng.uniform() < 0.22:
                continue
            m = tones[int(rng.integers(0, len(tones)))] if e % 2 else tones[(e // 2 + b) % len(tones)]
            vel = 0.16 if e % 2 else 0.22
            track = place(track, kalimba(midi(m), 1.3), start + e * BEAT / 2 + rng.uniform(0, 0.01), vel)
        # a slow melody line in rounds two to four
        if rnd >= 1:
            for q in range(0, 4, 2 if rnd == 1 else 1):
                if rng.uniform() < 0.35:
                    continue
                m = SCALE[int(rng.integers(0, len(SCALE)))] + 12
                track = place(track, bell(midi(m), 1.6, 0.5), start + q * BEAT, 0.07)
    # Wrap everything that rings past the loop's end onto its start, so the loop is seamless.
    loop = track[:n].copy()
    tail = track[n:]
    for i in range(0, len(tail), n):
        seg = tail[i:i + n]
        loop[:len(seg)] += seg
    # Reverb over two copies and keep the second: its start already holds the first copy's tail.
    wet = reverb(np.concatenate([loop, loop]), mix=0.28, size=1.3, tail=0.0)
    out = wet[n:2 * n]
    return out * (0.55 / np.abs(out).max())


# ---------------------------------------------------------------- output

def write_wav(path, x):
    data = (np.clip(x, -1, 1) * 32767).round().astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(data.tobytes())


def write_sound(out_dir, name, x):
    """OGG Vorbis through oggenc when present (fixed stream serial, so the file is
    reproducible), else WAV. Only one of the two is left in the folder. The game streams
    an Ogg of 10 s or more (the music) and decodes a shorter one whole (an effect)."""
    wav_path, ogg_path = os.path.join(out_dir, name + ".wav"), os.path.join(out_dir, name + ".ogg")
    enc = shutil.which("oggenc")
    if enc:
        with tempfile.TemporaryDirectory() as tmp:
            src = os.path.join(tmp, name + ".wav")
            write_wav(src, x)
            r = subprocess.run([enc, "-Q", "-q", "4", "--serial", "1", "-o", ogg_path, src], capture_output=True)
        if r.returncode == 0:
            if os.path.exists(wav_path):
                os.remove(wav_path)
            return ogg_path
        print("oggenc failed, writing WAV: " + r.stderr.decode(errors="replace"), file=sys.stderr)
    write_wav(wav_path, x)
    if os.path.exists(ogg_path):
        os.remove(ogg_path)
    return wav_path


def sounds():
    """Every sound by resource name, with a maker taking its own random source."""
    table = {"slide%d" % k: (lambda rng, k=k: s_slide(k)) for k in range(1, SLIDE_COUNT + 1)}
    table.update({
        "click": s_click, "gotoplay": s_gotoplay, "refresh": s_refresh,
        "game_word_right": lambda rng: s_word_right(), "game_word_wrong": lambda rng: s_word_wrong(),
        "game_word_already": lambda rng: s_word_already(), "game_word_bonus": s_word_bonus,
        "gamehint": s_hint, "gamewin": s_gamewin, "great": s_great,
        "dailyreward": s_dailyreward, "openbox": s_openbox,
        "coin": lambda rng: s_coin(), "coindone": lambda rng: s_coindone(),
        "bgm": s_bgm,
    })
    return table


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(ROOT, "assets", "AudioClip"))
    ap.add_argument("--only", help="comma-separated sound names (default: all)")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    table = sounds()
    names = args.only.split(",") if args.only else list(table)
    for name in names:
        rng = np.random.default_rng(sum(ord(ch) * (i + 1) for i, ch in enumerate(name)))
        x = table[name](rng)
        path = write_sound(args.out, name, x)
        print("AudioClip/%-18s %6.2f s %7.1f KB" % (name, len(x) / SR, os.path.getsize(path) / 1024))


if __name__ == "__main__":
    main()
