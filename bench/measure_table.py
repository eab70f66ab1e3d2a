#!/usr/bin/env python3
"""Measures the game against a minimal SDL2 program (bench/floor/sdl_floor.cpp) and prints the
performance table: idle CPU (on home, whose Play button breathes, and on a play screen where
nothing moves, reached with a click through xdotool), CPU per animated frame, exec to first frame, peak memory, content
parse and install size, each with its goal and whether it holds.

CPU is process CPU time (user + system from /proc), not wall time, so other work on the machine
matters little; each figure is the median of --repeat runs. Needs the bench build
(scripts/build bench) and Xvfb; the script starts its own X server on a free display.

Usage: bench/measure_table.py [--build build/bench] [--idle-seconds 30] [--repeat 3] [--json FILE]
"""
import argparse
import json
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
ASSETS = os.path.join(ROOT, "assets")
TICK = os.sysconf("SC_CLK_TCK")


def stat_cpu(path):
    """The name and CPU seconds (user + system) in a /proc stat file."""
    with open(path) as f:
        raw = f.read()
    fields = raw.rsplit(")", 1)[1].split()
    return raw[raw.index("(") + 1:raw.rindex(")")], (int(fields[11]) + int(fields[12])) / TICK


def cpu_seconds(pid):
    return stat_cpu("/proc/%d/stat" % pid)[1]


def peak_rss_mib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return 0.0


class Display:
    """An Xvfb server of its own, portrait 1080 x 1920 like a phone."""

    def __enter__(self):
        for n in range(70, 99):
            if not os.path.exists("/tmp/.X11-unix/X%d" % n) and not os.path.exists("/tmp/.X%d-lock" % n):
                self.name = ":%d" % n
                break
        self.proc = subprocess.Popen(["Xvfb", self.name, "-screen", "0", "1080x1920x24", "-nolisten", "tcp"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists("/tmp/.X11-unix/X" + self.name[1:]):
                break
            time.sleep(0.05)
        time.sleep(0.3)
        return self

    def __exit__(self, *exc):
        self.proc.send_signal(signal.SIGTERM)
        self.proc.wait()


class Program:
    """A window program started with its stderr read until it shows its first frame (a program
    that never says so, such as an older build, counts as shown after `wait` seconds)."""

    def __init__(self, argv, env, wait=20.0):
        self.start = time.monotonic()
        self.proc = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env, text=True)
        self.first_frame = None
        self.log = []
        shown = threading.Event()

        def read():
            for line in self.proc.stderr:
                self.log.append(line)
                if self.first_frame is None and "First frame shown" in line:
                    self.first_frame = time.monotonic() - self.start
                    shown.set()

        self.reader = threading.Thread(target=read, daemon=True)
        self.reader.start()
        shown.wait(wait)
        if self.proc.poll() is not None:
            raise RuntimeError("%s ended:\n%s" % (argv[0], "".join(self.log[-20:])))

    def stop(self):
        self.proc.send_signal(signal.SIGTERM)
        try:
            self.proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        self.reader.join(timeout=2)


GAME = {}


def game_argv(build, data):
    return [GAME.get("binary") or os.path.join(build, "app", "glyphora"), "--assets", GAME.get("assets", ASSETS),
            "--data-dir", data]


GIFT_CLOSE = "Canvas/MainView/Popups/DailyReward/DailyRewardPage/Card/CloseButton"


def second_launch_data(build):
    """A data folder as after the day's first launch: the game was started once headless and the
    day's gift box put away, so the next start shows home as a player sees it for the rest of the
    day (the gift box page animates and is no part of idling on home)."""
    data = tempfile.mkdtemp(prefix="glyphora-measure-")
    argv = [os.path.join(build, "app", "glyphora"), "--headless", "--script", "-", "--assets", ASSETS, "--data-dir",
            data]
    script = "wait 4\ndump\n"
    out = subprocess.run(argv, input=script, capture_output=True, text=True, check=True).stdout
    if "DailyRewardPage" in json.loads(out.splitlines()[0]).get("popups", []):
        subprocess.run(argv, input="wait 4\ntap %s\nwait 1\nquit\n" % GIFT_CLOSE, capture_output=True, text=True,
                       check=True)
    return data


def idle(argv, env, settle, seconds):
    """CPU seconds used over `seconds` once settled, and the peak RSS (MiB)."""
    p = Program(argv, env)
    try:
        time.sleep(settle)
        before = cpu_seconds(p.proc.pid)
        time.sleep(seconds)
        used = cpu_seconds(p.proc.pid) - before
        return used, peak_rss_mib(p.proc.pid), p.first_frame
    finally:
        p.stop()


def first_frame(argv, env):
    p = Program(argv, env)
    t = p.first_frame
    p.stop()
    if t is None:
        raise RuntimeError("%s does not say when its first frame is shown" % argv[0])
    return t


def headless_levels(build, levels, keep=None):
    """Peak RSS (MiB) of the scripted headless game after playing `levels` levels, drawing each
    screen offscreen as it goes. With `keep`, the player's data folder is copied there at the end
    (a player past the tutorials, on home)."""
    data = tempfile.mkdtemp(prefix="glyphora-measure-")
    argv = [os.path.join(build, "app", "glyphora"), "--headless", "--script", "-", "--assets", ASSETS, "--data-dir",
            data, "--size", "540x960"]
    p = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def send(line):
        p.stdin.write(line + "\n")
        p.stdin.flush()

    def dump():
        send("dump")
        return json.loads(p.stdout.readline())

    closers = ("/GotIt", "RatePage/Card/CloseButton", "OnSale/Card/CloseButton", "Shop/Card/CloseButton",
               "FreeCoinsRewardVideoPanel/Card/CloseButton", "RemoveAdPanel/Container/Close")

    def close_guides(d):
        # A guide that teaches a button waits for "got it" before the wheel takes swipes again; the
        # rating view, the offers and the shop are put away as a player would.
        for _ in range(6):
            got = [b for b in d["buttons"] if b.endswith(closers)]
            if not got:
                break
            send("tap " + got[0])
            send("wait 0.5")
            d = dump()
        return d

    shot = os.path.join(data, "shot.png")
    rss_home = None
    try:
        send("wait 4")
        send("screenshot " + shot)
        d = dump()
        rss_home = peak_rss_mib(p.pid)
        # A new day's gift box covers home: a box is opened and its prize collected.
        for _ in range(8):
            if "DailyRewardPage" not in d.get("popups", []):
                break
            gift = [b for b in d["buttons"] if b.endswith("DailyRewardPage/Card/CollectButton")] or \
                [b for b in d["buttons"] if "DailyRewardPage/Card/Stage/Boxes/Box" in b]
            if gift:
                send("tap " + gift[0])
            send("wait 1.5")
            d = dump()
        play = [b for b in d["buttons"] if b.endswith("/PlayButton")]
        send("tap " + play[0])
        send("wait 3")
        for _ in range(levels):
            d = close_guides(dump())
            # A tutorial asks for its word first; the other answers follow in any order.
            screen, level = d["screen"], d["level"]
            for _ in range(2 * len(d["answers"]) + 2):
                left = [w for w in d["answers"] if w not in d["found_answers"]]
                if not left or d["screen"] != screen or d["level"] != level:
                    break  # the last answer ends the level
                word = d.get("requested_word") if d.get("requested_word") in left else left[0]
                send("swipe " + word)
                send("wait 0.5")
                send("screenshot " + shot)
                d = close_guides(dump())
            send("wait 4")
            send("screenshot " + shot)
            d = dump()
            # An interstitial may cover the level-complete screen: wait for it to offer its close button.
            nxt = []
            for _ in range(20):
                nxt = [b for b in d["buttons"] if b.endswith("/NextButton")]
                if nxt or d["ads"]["showing"] == "none":
                    break
                close = [b for b in d["buttons"] if b.startswith("Canvas/AdOverlay/") and b.endswith("/Close")]
                if close:
                    send("tap " + close[0])
                send("wait 1")
                d = dump()
            if not nxt:
                d = close_guides(d)
                nxt = [b for b in d["buttons"] if b.endswith("/NextButton")]
            if not nxt:
                break
            send("tap " + nxt[0])
            send("wait 3")
            send("screenshot " + shot)
        reached = dump()["level"]
        if reached <= levels:
            raise RuntimeError("the scripted game stopped at level %d of %d" % (reached, levels + 1))
        return rss_home, peak_rss_mib(p.pid)
    finally:
        p.stdin.close()
        p.wait()
        if keep:
            shutil.copytree(data, keep, dirs_exist_ok=True)
        shutil.rmtree(data, ignore_errors=True)


SETTINGS = "Canvas/MainView/TopBar/SettingButton/Mover/Button"
MUSIC_SWITCH = "Canvas/MainView/Popups/Setting/SettingPage/Card/Music/Switch"
SETTINGS_CLOSE = "Canvas/MainView/Popups/Setting/SettingPage/Card/CloseButton"


def music_off(build, data):
    """Turns the music off in a player's data folder, through the settings page as a player does."""
    argv = [os.path.join(build, "app", "glyphora"), "--headless", "--script", "-", "--assets", ASSETS, "--data-dir",
            data]
    script = "wait 3\ntap %s\nwait 1\ntap %s\nwait 1\ntap %s\nwait 1\nquit\n" % (SETTINGS, MUSIC_SWITCH,
                                                                                 SETTINGS_CLOSE)
    subprocess.run(argv, input=script, capture_output=True, text=True, check=True)


def thread_cpu(pid):
    """CPU seconds of each thread of a process, by thread id: (name, seconds)."""
    out = {}
    for tid in os.listdir("/proc/%d/task" % pid):
        try:
            out[tid] = stat_cpu("/proc/%d/task/%s/stat" % (pid, tid))
        except OSError:
            continue  # the thread ended meanwhile
    return out


def still_screen(argv, env, display, settle, seconds):
    """CPU seconds over `seconds` on the play screen, reached by a click on Play in the window
    (xdotool): the whole process, its main (window) thread and its sound thread."""
    xenv = dict(os.environ, DISPLAY=display.name)
    p = Program(argv, env)
    try:
        time.sleep(2)
        windows = subprocess.run(["xdotool", "search", "--sync", "--pid", str(p.proc.pid)], env=xenv,
                                 capture_output=True, text=True, timeout=20).stdout.split()
        geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", windows[-1]], env=xenv,
                                  capture_output=True, text=True, check=True).stdout
        size = dict(line.split("=", 1) for line in geometry.split())
        # Play sits at the middle of the window, 72 % of the way down.
        x, y = int(size["WIDTH"]) // 2, int(int(size["HEIGHT"]) * 0.72)
        subprocess.run(["xdotool", "mousemove", "--window", windows[-1], str(x), str(y)], env=xenv, check=True)
        time.sleep(0.2)
        subprocess.run(["xdotool", "mousedown", "1"], env=xenv, check=True)
        time.sleep(0.1)
        subprocess.run(["xdotool", "mouseup", "1"], env=xenv, check=True)
        time.sleep(settle)
        before, threads_before = cpu_seconds(p.proc.pid), thread_cpu(p.proc.pid)
        time.sleep(seconds)
        used, threads = cpu_seconds(p.proc.pid) - before, thread_cpu(p.proc.pid)
        delta = {tid: (name, c - threads_before.get(tid, (name, 0))[1]) for tid, (name, c) in threads.items()}
        main = delta.get(str(p.proc.pid), ("", 0))[1]
        sound = sum(c for name, c in delta.values() if name.startswith("SDLAudio"))
        return used, main, sound
    finally:
        p.stop()


def bench_json(program, flt):
    out = subprocess.run([program, "--benchmark_filter=" + flt, "--benchmark_format=json"], capture_output=True,
                         text=True, env=dict(os.environ, SDL_VIDEODRIVER="dummy"), check=True).stdout
    return json.loads(out)["benchmarks"]


def install_size(build):
    """The stripped program and the assets, as the Debian package installs them: the package is made
    from build/release (-O2), so that program is measured when it exists, else the bench build's."""
    binary = os.path.join(ROOT, "build", "release", "app", "glyphora")
    if not os.path.exists(binary):
        binary = os.path.join(build, "app", "glyphora")
    with tempfile.TemporaryDirectory() as tmp:
        stripped = os.path.join(tmp, "glyphora")
        subprocess.run(["strip", "-o", stripped, binary], check=True)
        size = os.path.getsize(stripped)
    assets = 0
    for base, _, files in os.walk(os.path.join(ROOT, "assets")):
        assets += sum(os.path.getsize(os.path.join(base, f)) for f in files)
    bg = sum(os.path.getsize(os.path.join(ROOT, "assets", "bg", f)) for f in os.listdir(os.path.join(ROOT, "assets", "bg")))
    return size, assets, bg


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", default=os.path.join(ROOT, "build", "bench"))
    ap.add_argument("--idle-seconds", type=float, default=30)
    ap.add_argument("--settle", type=float, default=6, help="seconds after the first frame before idling counts")
    ap.add_argument("--repeat", type=int, default=3)
    ap.add_argument("--levels", type=int, default=5)
    ap.add_argument("--json", help="also write the figures there")
    ap.add_argument("--game", help="another game binary to measure (idle CPU and memory only), e.g. an older build")
    ap.add_argument("--assets", help="the assets that binary loads")
    args = ap.parse_args()
    if args.game:
        GAME["binary"] = os.path.abspath(args.game)
        GAME["assets"] = os.path.abspath(args.assets or ASSETS)
    build = os.path.abspath(args.build)
    floor = os.path.join(build, "bench", "sdl_floor")
    med = statistics.median
    rows = []

    def row(what, game, floor_value, goal, ok):
        rows.append({"what": what, "game": game, "floor": floor_value, "goal": goal, "holds": bool(ok)})

    with Display() as display:
        base = dict(os.environ, DISPLAY=display.name)
        base.pop("SDL_RENDER_DRIVER", None)
        base.pop("SDL_VIDEODRIVER", None)
        software = dict(base, SDL_RENDER_DRIVER="software")
        runs = {"default": [], "software": [], "floor": []}
        prepared = second_launch_data(build)
        try:
            for _ in range(args.repeat):
                for name, env, argv in (("default", base, None), ("software", software, None),
                                        ("floor", base, [floor, "--idle"])):
                    data = tempfile.mkdtemp(prefix="glyphora-measure-")
                    try:
                        shutil.copytree(prepared, data, dirs_exist_ok=True)
                        runs[name].append(idle(argv or game_argv(build, data), env, args.settle, args.idle_seconds))
                    finally:
                        shutil.rmtree(data, ignore_errors=True)
        finally:
            shutil.rmtree(prepared, ignore_errors=True)
        secs = args.idle_seconds
        d_cpu, s_cpu, f_cpu = (med(r[0] for r in runs[k]) for k in ("default", "software", "floor"))
        row("Idle CPU on Home, %g s, default renderer (Play button breathing)" % secs,
            "%.2f s (%.1f %% of a core)" % (d_cpu, 100 * d_cpu / secs), "%.3f s" % f_cpu, "<= 10 %",
            d_cpu / secs <= 0.10)
        row("Idle CPU on Home, %g s, software renderer" % secs, "%.2f s (%.1f %% of a core)" % (s_cpu, 100 * s_cpu / secs),
            "%.3f s" % f_cpu, "<= 3 %", s_cpu / secs <= 0.03)

        rss_home = med(r[1] for r in runs["default"])
        rss_floor = med(r[1] for r in runs["floor"])
        row("Peak RSS at Home (window, default renderer)", "%.0f MiB" % rss_home, "%.0f MiB" % rss_floor,
            "<= 1.3x (now %.2fx)" % (rss_home / rss_floor), rss_home / rss_floor <= 1.3)
        if args.game:
            print_rows(rows, args.json)
            return 0

        starts, floors = [], []
        for _ in range(max(5, args.repeat)):
            data = tempfile.mkdtemp(prefix="glyphora-measure-")
            try:
                starts.append(first_frame(game_argv(build, data), base))
            finally:
                shutil.rmtree(data, ignore_errors=True)
            floors.append(first_frame([floor], base))
        g, f = med(starts), med(floors)
        row("Exec to first presented frame", "%.3f s" % g, "%.3f s" % f, "<= 1.5x (now %.2fx)" % (g / f), g / f <= 1.5)

        # A screen where nothing moves: the play screen of a level past the tutorials.
        played = tempfile.mkdtemp(prefix="glyphora-measure-")
        home, after = headless_levels(build, args.levels, keep=played)
        still = {}
        try:
            if shutil.which("xdotool"):
                for music in ("on", "off"):
                    if music == "off":
                        music_off(build, played)
                    still[music] = []
                    for _ in range(args.repeat):
                        data = tempfile.mkdtemp(prefix="glyphora-measure-")
                        try:
                            shutil.copytree(played, data, dirs_exist_ok=True)
                            still[music].append(still_screen(game_argv(build, data), software, display, args.settle,
                                                             args.idle_seconds))
                        finally:
                            shutil.rmtree(data, ignore_errors=True)
        finally:
            shutil.rmtree(played, ignore_errors=True)
        what = "Idle CPU on a screen where nothing moves (play screen of level %d), %g s, software renderer" % (
            args.levels + 1, secs)
        if still:
            on = [med(r[i] for r in still["on"]) / secs * 100 for i in range(3)]
            off = [med(r[i] for r in still["off"]) / secs * 100 for i in range(3)]
            row(what, "%.2f %% with the music off (window thread %.2f %%); %.2f %% with it playing, of which its "
                "sound thread %.2f %%" % (off[0], off[1], on[0], on[2]), "%.3f s" % f_cpu,
                "<= 0.5 % (music off)", off[0] <= 0.5)
        else:
            row(what, "not measured: xdotool is not installed", "-", "<= 0.5 %", False)

    row("Peak RSS, headless at 540x960: Home / after %d levels" % args.levels, "%.0f / %.0f MiB" % (home, after), "-",
        "no growth (now +%.0f MiB)" % (after - home), after - home <= 8)

    game_bench = os.path.join(build, "bench", "game_bench")
    frames = {b["name"]: b for b in bench_json(game_bench, "PlayFrame")}
    for name, b in sorted(frames.items()):
        kind = "changed region" if "partial:1" in name else "whole screen"
        row("CPU per frame, play screen in a coin shower, software renderer (%s)" % kind,
            "median %.2f ms, p95 %.2f, max %.2f" % (b["frame_ms_median"], b["frame_ms_p95"], b["frame_ms_max"]), "-",
            "<= 4 ms", b["frame_ms_p95"] <= 4)

    # The parse and the floor alternate within one benchmark, so the machine's load weighs on both.
    paired = bench_json(os.path.join(build, "bench", "content_bench"), "ContentParseAgainstFloor/us$")[0]
    cp, cf, ratio = paired["parse_ms"], paired["floor_ms"], paired["ratio"]
    row("Content parse (us: levels + bonus + special)", "%.1f ms" % cp, "%.1f ms (unpack + line count)" % cf,
        "<= 1.5x (now %.2fx)" % ratio, ratio <= 1.5)

    binary, assets, bg = install_size(build)
    total = binary + assets
    row("Install size (stripped binary + assets)", "%.1f MB (binary %.1f, assets %.1f, backgrounds %.1f)" %
        (total / 1e6, binary / 1e6, assets / 1e6, bg / 1e6), "-", "<= 8 MB", total <= 8e6)

    print_rows(rows, args.json)
    return 0


def print_rows(rows, json_path):
    print("| What | Game | Floor | Goal | Holds |")
    print("|---|---|---|---|---|")
    for r in rows:
        print("| %s | %s | %s | %s | %s |" % (r["what"], r["game"], r["floor"], r["goal"], "yes" if r["holds"] else "no"))
    if json_path:
        with open(json_path, "w") as f:
            json.dump(rows, f, indent=1)


if __name__ == "__main__":
    sys.exit(main())
