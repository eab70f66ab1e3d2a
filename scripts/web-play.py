#!/usr/bin/python3
"""Plays the browser build in headless Chromium through the DevTools protocol (scripts/ci-web).

Checks, in one browser profile: the home screen appears (the page logs it, and a screenshot is not
blank), a click on Play opens level 1, a word swiped over the wheel with the mouse is judged (it is
among the level's found answers), the browser's back button leaves the level, and after a reload the
found word is still there. Prints the time to the first frame. Exit status 1 on the first failure.
"""
import argparse
import base64
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import urllib.request
import zlib

import websocket  # Debian's python3-websocket


def fail(message):
    print("web-play: FAILED: " + message, flush=True)
    sys.exit(1)


class Browser:
    def __init__(self, profile, out, trust_loopback=False):
        exe = shutil.which("chromium") or fail("no chromium (apt-get install chromium)")
        self.log = open(os.path.join(out, "chromium.log"), "w")
        self.proc = subprocess.Popen(
            [exe, "--headless=new", "--no-sandbox", "--use-gl=swiftshader", "--enable-unsafe-swiftshader",
             "--remote-debugging-address=127.0.0.1", "--remote-debugging-port=0", "--user-data-dir=" + profile,
             "--window-size=540,960", "--no-first-run", "--no-default-browser-check", "--mute-audio",
             "--autoplay-policy=user-gesture-required"] +
            # The test's own web server on 127.0.0.1 has a self-signed certificate.
            (["--ignore-certificate-errors"] if trust_loopback else []) + ["about:blank"],
            stdout=self.log, stderr=subprocess.PIPE, text=True)
        port = None
        deadline = time.time() + 30
        while time.time() < deadline and port is None:
            line = self.proc.stderr.readline()
            if not line:
                break
            self.log.write(line)
            m = re.search(r"DevTools listening on ws://127\.0\.0\.1:(\d+)/", line)
            if m:
                port = int(m.group(1))
        if port is None:
            fail("chromium did not start its DevTools endpoint (see chromium.log)")
        targets = json.load(urllib.request.urlopen("http://127.0.0.1:%d/json/list" % port, timeout=10))
        page = next(t for t in targets if t.get("type") == "page")
        self.ws = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=60, suppress_origin=True)
        self.next_id = 0
        self.events = []

    def call(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            msg = json.loads(self.ws.recv())
            if msg.get("id") == self.next_id:
                if "error" in msg:
                    fail("%s: %s" % (method, msg["error"]))
                return msg.get("result", {})
            self.events.append(msg)

    def eval(self, expression):
        r = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        if "exceptionDetails" in r:
            return None
        return r["result"].get("value")

    def close(self):
        try:
            self.ws.close()
        finally:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()


def wait_for(what, check, timeout):
    deadline = time.time() + timeout
    while time.time() < deadline:
        value = check()
        if value:
            return value
        time.sleep(0.1)
    fail("timed out after %d s waiting for %s" % (timeout, what))


def probe(b):
    text = b.eval("typeof Module !== 'undefined' && Module.ccall ? Module.ccall('glyphora_probe', 'string') : ''")
    return json.loads(text) if text else {}


def page_log(b):
    return b.eval("typeof glyphoraLog !== 'undefined' ? glyphoraLog.join('\\n') : ''") or ""


def to_page(b, x, y):
    """Canvas pixels to the page's CSS pixels, where the mouse events land."""
    r = b.eval("(function(){var c=document.getElementById('canvas'),r=c.getBoundingClientRect();"
               "return [r.left,r.top,r.width/c.width,r.height/c.height];})()")
    return r[0] + x * r[2], r[1] + y * r[3]


def mouse(b, kind, x, y, buttons):
    b.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", buttons=buttons, clickCount=1,
           pointerType="mouse")


def click(b, x, y):
    px, py = to_page(b, x, y)
    mouse(b, "mouseMoved", px, py, 0)
    mouse(b, "mousePressed", px, py, 1)
    time.sleep(0.1)
    mouse(b, "mouseReleased", px, py, 0)


def touch(b, x, y):
    """A finger's tap, as a phone's browser reports it (touch events, no mouse)."""
    px, py = to_page(b, x, y)
    b.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": px, "y": py, "id": 1}])
    time.sleep(0.1)
    b.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])


def swipe(b, points):
    """Drags over the points (canvas pixels) with the left button held, in small steps."""
    page = [to_page(b, x, y) for x, y in points]
    mouse(b, "mouseMoved", page[0][0], page[0][1], 0)
    mouse(b, "mousePressed", page[0][0], page[0][1], 1)
    time.sleep(0.05)
    for (ax, ay), (bx, by) in zip(page, page[1:]):
        for i in range(1, 9):
            t = i / 8
            mouse(b, "mouseMoved", ax + (bx - ax) * t, ay + (by - ay) * t, 1)
            time.sleep(0.016)
        time.sleep(0.05)
    mouse(b, "mouseReleased", page[-1][0], page[-1][1], 0)


def unique_colours(png):
    """How many colours an 8-bit RGB or RGBA PNG (as Chromium writes them) has: a blank one has one."""
    with open(png, "rb") as f:
        data = f.read()
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", chunk[:10])
            if depth != 8 or colour not in (2, 6):
                return -1
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += chunk
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    previous = bytearray(stride)
    colours = set()
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = row[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + a) & 255
            elif kind == 2:
                row[i] = (row[i] + b) & 255
            elif kind == 3:
                row[i] = (row[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        previous = row
        for x in range(0, stride, channels * 4):  # every fourth pixel is plenty
            colours.add(bytes(row[x:x + 3]))
    return len(colours)


def wait_home(b, timeout):
    wait_for("the page to log the home screen", lambda: "page: screen Home" in page_log(b), timeout)
    return wait_for("the home screen", lambda: probe(b).get("screen") == "Home" and probe(b), 10)


def open_level_1(b, tap):
    """Taps Play until level 1 is on the play screen. A page over home (the day's gift, which comes
    a moment after home) is put away first with its close button, and a tap that home did not take
    yet (its button unlocks a moment after it shows) is made again, as a player would."""
    def level_1():
        s = probe(b)
        return s if s.get("screen") == "GamePlay" and s.get("level") == 1 and len(s.get("wheel", [])) > 0 else None

    buttons = []
    for _ in range(12):
        buttons = probe(b).get("buttons", [])
        close = [x for x in buttons if x["path"].endswith("Card/CloseButton")]
        if close:
            click(b, close[0]["x"], close[0]["y"])
            time.sleep(1.0)
            continue
        play = [x for x in buttons if x["path"].endswith("/PlayButton")]
        if play:
            tap(b, play[0]["x"], play[0]["y"])
            deadline = time.time() + 3
            while time.time() < deadline:
                state = level_1()
                if state:
                    return state
                time.sleep(0.1)
            continue
        time.sleep(1.0)
    fail("level 1 did not open from home (buttons %s)" % [x["path"] for x in buttons])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--url", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--timeout", type=float, default=120)
    parser.add_argument("--server", help="the game's web server on 127.0.0.1 (HOST:PORT): the page fetches from it")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    profile = tempfile.mkdtemp(prefix="glyphora-chromium-")
    b = Browser(profile, args.out, trust_loopback=bool(args.server))
    try:
        b.call("Page.enable")
        b.call("Runtime.enable")
        started = time.time()
        b.call("Page.navigate", url=args.url + ("?server=" + args.server if args.server else ""))
        state = wait_home(b, args.timeout)
        log = page_log(b)
        m = re.search(r"page: first frame, (\d+) ms", log)
        first = int(m.group(1)) if m else -1
        print("web-play: home after %.1f s; first frame %d ms after the page started" % (time.time() - started, first))
        m = re.search(r"WordDictionary: the word lists were parsed in ([0-9.]+) ms", log)
        if m:
            print("web-play: the word lists were parsed in %s ms (inline, on the page's only thread)" % m.group(1))
        if args.server:
            # The configuration came over the browser's fetch (CORS included) and was saved.
            saved = "Module.FS.analyzePath('/glyphora/config_online.json').exists"
            wait_for("the configuration from the web server", lambda: b.eval(saved) or
                     "not downloaded" in page_log(b) or "refused" in page_log(b), 20)
            if not b.eval(saved):
                fail("the page did not get the configuration: " +
                     " | ".join(line for line in page_log(b).splitlines() if "GameConfig" in line))
            print("web-play: the configuration came from the web server at %s" % args.server)
        time.sleep(1.0)  # the home screen's entrance settles
        shot = os.path.join(args.out, "home.png")
        with open(shot, "wb") as f:
            f.write(base64.b64decode(b.call("Page.captureScreenshot", format="png")["data"]))
        colours = unique_colours(shot)
        if colours < 32:
            fail("the home screenshot %s is blank (%d colours)" % (shot, colours))
        print("web-play: home screenshot %s (%d colours)" % (shot, colours))

        state = open_level_1(b, click)
        print("web-play: a click on Play opened level 1 (answers %s, wheel %s)" %
              (state["answers"], "".join(x["letter"] for x in state["wheel"])))
        # The browser's back button is the game's back key: it leaves the level for home (once the
        # level's entrance is over; the game ignores the back key while a screen moves in).
        time.sleep(2.0)
        b.eval("history.back()")
        wait_for("the back button to leave the level", lambda: probe(b).get("screen") == "Home", 10)
        print("web-play: the browser's back button went back home")
        time.sleep(1.0)
        state = open_level_1(b, touch)
        print("web-play: a touch on Play opened level 1 again")
        if "glyphora: sound on" not in page_log(b):
            wait_for("the sound to start after the first click", lambda: "glyphora: sound on" in page_log(b), 5)
        print("web-play: the sound started with the first click")

        time.sleep(1.5)  # the level's entrance and its guide settle
        state = probe(b)
        # Level 1's guide asks for one word and takes no other.
        word = state.get("requested_word") or min(state["answers"], key=len)
        used, points = set(), []
        for letter in word:
            slot = next((i for i, x in enumerate(state["wheel"]) if x["letter"] == letter and i not in used), None)
            if slot is None:
                fail("the wheel cannot spell %s" % word)
            used.add(slot)
            points.append((state["wheel"][slot]["x"], state["wheel"][slot]["y"]))
        syncs = b.eval("Module.glyphoraFolder.done")
        swipe(b, points)
        with open(os.path.join(args.out, "play.png"), "wb") as f:
            f.write(base64.b64decode(b.call("Page.captureScreenshot", format="png")["data"]))
        wait_for("%s to be judged a found answer" % word, lambda: word in probe(b).get("found_answers", []), 10)
        print("web-play: the swiped word %s was judged" % word)
        wait_for("the data folder to reach IndexedDB",
                 lambda: b.eval("Module.glyphoraFolder.done > %d && !Module.glyphoraFolder.busy" % syncs), 10)

        b.call("Page.reload", ignoreCache=True)
        time.sleep(0.5)
        wait_home(b, args.timeout)
        kept = b.eval("Module.ccall('glyphora_probe', 'string')")
        if word not in json.loads(kept).get("stored_found_answers", []):
            fail("after the reload %s is not among the found words: %s" % (word, kept))
        print("web-play: after a reload %s is still found" % word)
        if b.eval("Module.glyphoraFolder.failed") != 0:
            fail("writing the data folder to IndexedDB failed (see page.log)")
        errors = [line for line in page_log(b).splitlines() if "error" in line.lower() and "page: " not in line]
        print("web-play: passed (%d error lines in the page's log, see %s)" %
              (len(errors), os.path.join(args.out, "page.log")))
    finally:
        try:
            with open(os.path.join(args.out, "page.log"), "w") as f:
                f.write(page_log(b))
        except Exception:  # the page may be gone already
            pass
        b.close()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    main()
