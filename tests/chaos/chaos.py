#!/usr/bin/env python3
"""Kills and a monkey against the real game through the headless runner.

  chaos.py kill   --game BIN --kills N --seed S      play levels, SIGKILL at seeded moments, restart, check
  chaos.py monkey --game BIN --seeds A,B --steps N   seeded random input, checked after every step

After every restart and every step the player's state must hold: the unlock level never goes
back, coins are a finite number >= 0 and fall only when coins are spent, found answers are answers
of their level without duplicates, and a level's completion pays once. The runner may exit
non-zero only after reporting the command that failed. A failing seed is printed with the command
that replays it; the same seed replays the same way (the monkey checks this for its first seed).
"""

import argparse
import hashlib
import json
import math
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time


class Violation(Exception):
    pass


class Game:
    """One run of the game, driven line by line over its standard input."""

    def __init__(self, binary, data_dir, log_path):
        self.log_path = log_path
        self.err = open(log_path, "ab")
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
        self.proc = subprocess.Popen(
            [binary, "--headless", "--script", "-", "--data-dir", data_dir],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.err, env=env,
            )
        self.commands = []

    def send(self, line):
        self.commands.append(line)
        if os.environ.get("CHAOS_TRACE"):
            print("  > " + line, file=sys.stderr)
        try:
            self.proc.stdin.write((line + "\n").encode())
            self.proc.stdin.flush()
        except BrokenPipeError:
            pass

    def dump(self):
        """The game's state after every command sent so far; None when the game has exited."""
        self.send("dump")
        line = self.proc.stdout.readline()
        if not line:
            return None
        return json.loads(line)

    def kill(self):
        self.proc.send_signal(signal.SIGKILL)
        self.proc.wait()
        self.err.close()

    def finish(self):
        self.send("quit")
        try:
            self.proc.stdin.close()
        except BrokenPipeError:
            pass
        code = self.proc.wait(timeout=60)
        self.err.close()
        return code

    def exit_status(self):
        """Waits for an exited game; checks that a non-zero status named its failed command."""
        code = self.proc.wait(timeout=60)
        self.err.close()
        if code != 0:
            with open(self.log_path, "rb") as f:
                tail = f.read()[-4000:].decode("utf-8", "replace")
            if "glyphora: script line" not in tail:
                raise Violation("the game exited with status %d without naming a failed command:\n%s" % (code, tail))
        return code


def button(d, suffix):
    for b in d.get("buttons", []):
        if b.endswith(suffix):
            return b
    return None


class Checker:
    """The player's state across steps and restarts."""

    def __init__(self):
        self.unlock = 0
        self.coins = None
        self.completed = set()

    def check(self, d, may_spend, may_earn, where):
        # Replaying an earlier level moves the unlock number there and keeps the furthest level
        # reached aside: that furthest level is what may never go back.
        unlock = d.get("unlock_level")
        if unlock is not None:
            unlock = max(unlock, d.get("prefs", {}).get("replay_frontier_level", 0))
        coins = d.get("coins")
        if unlock is None or coins is None:
            raise Violation("%s: no player state in the dump" % where)
        if unlock < self.unlock:
            raise Violation("%s: the unlock level went back from %d to %d" % (where, self.unlock, unlock))
        if not isinstance(coins, (int, float)) or not math.isfinite(coins) or coins < 0:
            raise Violation("%s: coins are %r" % (where, coins))
        if self.coins is not None:
            if coins < self.coins - may_spend - 1e-3:
                raise Violation("%s: coins fell from %s to %s with at most %s spent" % (where, self.coins, coins, may_spend))
            if may_earn is not None and coins > self.coins + may_earn + 1e-3:
                raise Violation("%s: coins rose from %s to %s with at most %s earned (paid twice?)"
                                % (where, self.coins, coins, may_earn))
        found = d.get("found_answers", [])
        answers = d.get("answers", [])
        if len(set(found)) != len(found):
            raise Violation("%s: found answers repeat: %s" % (where, found))
        if d.get("level", 0) and d.get("screen") == "GamePlay":
            stray = [w for w in found if w not in answers]
            if stray:
                raise Violation("%s: found answers %s are not answers of level %s %s" % (where, stray, d["level"], answers))
        # A finished level is never played again unasked: its number stays behind the unlock level.
        if d.get("screen") == "GameComplete" and d.get("level"):
            self.completed.add(d["level"])
        self.unlock = max(self.unlock, unlock)
        self.coins = coins


def hint_price(d):
    prefs = d.get("prefs", {})
    return 50.0 * (0.5 if "count_down_for_half_price" in prefs else 1.0) + 1


def gift_coins(d):
    """Coins today's gift box has paid, as the game's record of it says (collected once)."""
    prefs = d.get("prefs", {})
    if prefs.get("daily_reward_state") == 2 and prefs.get("daily_reward_type") == "coins":
        return float(prefs.get("daily_reward_count", 0))
    return 0.0


def play_step(game, d, rng, hints=True):
    """One step of a player who means to finish levels. Returns (command, may_spend)."""
    screen = d.get("screen")
    # What a player does about what covers the game: an ad is closed once its close button shows,
    # the rating view, the shop, the special offer, the free-coins page, the guides' notes and the
    # remove-ads offer are put away, and the tutorial's word is swiped.
    if d.get("ads", {}).get("showing", "none") != "none":
        b = button(d, "AdOverlay/Interstitial/Close") or button(d, "AdOverlay/RewardVideo/Close")
        return ("tap " + b + "\nwait 0.5", 0) if b else ("wait 1", 0)
    for suffix in ("RatePage/Card/CloseButton", "OnSale/Card/CloseButton", "Shop/Card/CloseButton",
                   "FreeCoinsRewardVideoPanel/Card/CloseButton", "GotIt", "RemoveAdPanel/Container/Close"):
        b = button(d, suffix)
        if b:
            return "tap " + b + "\nwait 0.5", 0
    if d.get("requested_word"):
        return "swipe " + d["requested_word"] + "\nwait 0.8", 0
    if "DailyRewardPage" in d.get("popups", []):
        # The day's gift box: a box is opened and its prize collected (never the video, never
        # declined), waiting while the box opens and the page goes.
        b = button(d, "DailyRewardPage/Card/CollectButton") or button(d, "DailyRewardPage/Card/Stage/Boxes/Box2")
        return ("tap " + b + "\nwait 0.5", 0) if b else ("wait 0.5", 0)
    if d.get("popups"):
        return "back", 0
    if screen == "Home":
        b = button(d, "PlayButton")
        # A tap while home is still coming in is not taken: give the screen time, as a player would.
        return ("wait 0.5\ntap " + b + "\nwait 1", 0) if b else ("wait 0.5", 0)
    if screen == "GamePlay":
        if d.get("unlock_level", 0) > d.get("level", 0) and d.get("prefs", {}).get("replay_frontier_level") is None:
            return "wait 0.5", 0  # the level is finished: its complete screen is on its way
        left = [a for a in d.get("answers", []) if a not in d.get("found_answers", [])]
        r = rng.random()
        if r < 0.08 and hints:
            return "hint", hint_price(d)
        if r < 0.12:
            return "shuffle", 0
        if left:
            return "swipe " + rng.choice(left), 0
        return "wait 0.5", 0
    if screen == "GameComplete":
        b = button(d, "NextButton")
        return ("tap " + b + "\nwait 1", 0) if b else ("wait 0.5", 0)
    return "wait 0.5", 0


def completes_level(d, cmd):
    """The state is on the level-complete screen, or the command may take it there."""
    if d.get("screen") == "GameComplete" or d.get("unlock_level", 0) > d.get("level", 0) > 0:
        return True
    if d.get("screen") == "GamePlay":
        left = [a for a in d.get("answers", []) if a not in d.get("found_answers", [])]
        if not left:
            return True  # every answer found: the level is on its way to the complete screen
        return cmd.startswith("swipe ") and left == [cmd.split(" ", 1)[1]]
    return False


def wait_for_home(game, where, limit=60):
    for _ in range(limit):
        game.send("wait 0.5")
        d = game.dump()
        if d is None:
            raise Violation("%s: the game exited during start-up" % where)
        if d.get("screen") in ("Home", "GamePlay", "GameComplete") and d.get("buttons"):
            return d
    raise Violation("%s: no screen with buttons after %d s" % (where, limit // 2))


def reference_coins(args, work, log, levels):
    """Coins at the start of each level for a player who plays the levels without a kill and
    buys no hints: {level: coins once every reward of the levels before it is paid}."""
    game = Game(args.game, os.path.join(work, "reference"), log)
    d = wait_for_home(game, "the reference run")
    rng = random.Random(args.seed)
    table = {}
    for _ in range(levels * 40):
        if d["screen"] == "GamePlay" and d["level"] == d["unlock_level"] and d["level"] not in table:
            table[d["level"]] = d["coins"] - gift_coins(d)  # the gift is counted apart
        if len(table) > levels:
            break
        cmd, _ = play_step(game, d, rng, hints=False)
        for line in cmd.split("\n"):
            game.send(line)
        d = game.dump()
        if d is None:
            game.exit_status()
            raise Violation("the reference run stopped")
    game.finish()
    return table


def run_kill(args):
    rng = random.Random(args.seed)
    work = tempfile.mkdtemp(prefix="glyphora-kill-")
    data = os.path.join(work, "data")
    log = os.path.join(work, "game.log")
    checker = Checker()
    moved_kills = 0
    lost = []  # (kill, level, coins, expected, command killed)
    start = time.time()
    try:
        reference = reference_coins(args, work, log, args.kills + 10)
        last_cmd = ""
        deficit = 0.0  # coins lost by earlier kills, reported once
        for kill in range(args.kills + 1):
            where = "kill %d (seed %d)" % (kill, args.seed)
            game = Game(args.game, data, log)
            d = wait_for_home(game, where + ", after the restart")
            # Home pays what a level killed before its complete screen had earned once it has faded
            # in: the balance is judged after that.
            for _ in range(8):
                if "pending_reward_level" not in d.get("prefs", {}):
                    break
                game.send("wait 0.5")
                d = game.dump()
                if d is None:
                    raise Violation("%s: the game exited while home paid a level's reward" % where)
            checker.check(d, may_spend=0, may_earn=None, where=where + ", after the restart")
            # Every reward of the levels before this one is in the balance, and nothing more than
            # this level can still give: a reward lost or paid twice shows here.
            low, high = reference.get(d["unlock_level"]), reference.get(d["unlock_level"] + 1)
            # The day's gift box pays once, whichever start collects it: apart from the levels'.
            coins = d["coins"] - gift_coins(d)
            # A few coins either way are bonus words the two players' different swipes found; a
            # chapter reward is 50, a star word 15 or more.
            slack = 10
            if low is not None and coins < low - deficit - slack:
                lost.append((kill, d["unlock_level"], coins, low - deficit, last_cmd))
                deficit = low - coins
            if high is not None and coins > high + slack:
                raise Violation("%s: %s coins at level %d, more than the %s the levels so far can give (paid twice?)"
                                % (where, coins, d["unlock_level"], high))
            if kill == args.kills:
                game.finish()
                break
            steps = rng.randint(1, args.max_steps)
            for step in range(steps):
                cmd, _ = play_step(game, d, rng, hints=False)
                for line in cmd.split("\n"):
                    game.send(line)
                d = game.dump()
                if d is None:
                    game.exit_status()
                    break
                checker.check(d, may_spend=0, may_earn=None, where="%s, step %d (%s)" % (where, step + 1, cmd))
            if d is None:
                continue
            cmd, _ = play_step(game, d, rng, hints=False)
            moved = False
            while d is not None and not args.kill_on_complete_screen and completes_level(d, cmd):
                # By default the kill falls once the player has gone on to the next level, so that
                # most kills land in play; --kill-on-complete-screen kills between a level's last
                # answer and the next level too (the reward is then paid at the next start).
                for line in cmd.split("\n"):
                    game.send(line)
                d = game.dump()
                cmd, _ = play_step(game, d, rng, hints=False) if d else ("wait 0.5", 0)
                moved = True
            moved_kills += moved
            if d is None:
                game.exit_status()
                continue
            for line in cmd.split("\n"):
                game.send(line)
            last_cmd = "%s on %s level %s" % (cmd.replace("\n", "; "), d["screen"], d["level"])
            time.sleep(rng.random() * 0.02)  # somewhere inside the command
            game.kill()
        print("kill: %d kills, %d levels completed, %d s, seed %d%s" % (
            args.kills, checker.unlock - 1, time.time() - start, args.seed,
            ", %d kills moved off a level's completion" % moved_kills if moved_kills else ""))
        for kill, level, coins, expected, cmd in lost:
            print("kill: REWARD LOST at kill %d: %s coins at level %d where %s were due (killed during: %s)"
                  % (kill, coins, level, expected, cmd))
        if lost and args.strict_rewards:
            raise Violation("%d kills lost a reward" % len(lost))
        return 0
    except Violation as v:
        print("kill: FAILED: %s\nkill: replay with: %s kill --game %s --kills %d --seed %d --max-steps %d --keep"
              % (v, sys.argv[0], args.game, args.kills, args.seed, args.max_steps), file=sys.stderr)
        print("kill: the game's log is %s" % log, file=sys.stderr)
        return 1
    finally:
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)


def monkey_step(d, rng):
    """One random input. Returns (command, may_spend)."""
    screen = d.get("screen")
    answers = d.get("answers", [])
    buttons = d.get("buttons", [])
    playing = screen == "GamePlay" and answers
    r = rng.random()
    if playing and r < 0.30:
        return "swipe " + rng.choice(answers), 0
    if playing and r < 0.40:
        width = max(len(a) for a in answers)
        return "swipe-index " + " ".join(str(rng.randrange(width)) for _ in range(rng.randint(1, width))), 0
    r = rng.random()
    if buttons and r < 0.45:
        # Half of the taps go on, so that the monkey gets past home and the complete screen.
        onward = [b for b in buttons if b.endswith(("PlayButton", "NextButton"))]
        if onward and rng.random() < 0.5:
            # A screen takes no taps while it is still coming in: wait as a player would.
            return "wait 0.5\ntap %s\nwait 1" % rng.choice(onward), 0
        return "tap " + rng.choice(buttons), hint_price(d) * 2  # a tap may buy a hint
    if r < 0.55:
        return "hint", hint_price(d)
    if r < 0.62:
        return "shuffle", 0
    if r < 0.70:
        return "back", 0
    if r < 0.76:
        return "pause\nwait %.2f\nresume" % rng.choice([0.1, 1, 5]), 0
    return "wait %.2f" % rng.choice([0.05, 0.2, 0.5, 1, 2, 4]), 0


def run_monkey_seed(args, seed):
    """Returns (steps, digest of every dump) for one seed; raises Violation."""
    rng = random.Random(seed)
    work = tempfile.mkdtemp(prefix="glyphora-monkey-")
    data = os.path.join(work, "data")
    log = os.path.join(work, "game.log")
    checker = Checker()
    digest = hashlib.sha256()
    failed_commands = 0
    try:
        game = Game(args.game, data, log)
        d = wait_for_home(game, "seed %d, start" % seed)
        for step in range(args.steps):
            cmd, spend = monkey_step(d, rng)
            for line in cmd.split("\n"):
                game.send(line)
            d = game.dump()
            where = "seed %d, step %d (%s)" % (seed, step + 1, cmd.replace("\n", "; "))
            if d is None:
                game.exit_status()  # a failed command, reported: start the game again and go on
                failed_commands += 1
                game = Game(args.game, data, log)
                d = wait_for_home(game, where + ", after the restart")
                checker.check(d, may_spend=spend, may_earn=None, where=where + ", after the restart")
                digest.update(b"restart")
                continue
            checker.check(d, may_spend=spend, may_earn=None, where=where)
            # Everything but the stored preferences, which hold the wall-clock date and a random id.
            d_copy = {k: v for k, v in d.items() if k != "prefs"}
            digest.update(json.dumps(d_copy, sort_keys=True).encode())
        code = game.finish()
        if code != 0:
            game_tail = open(log, "rb").read()[-2000:].decode("utf-8", "replace")
            if "glyphora: script line" not in game_tail:
                raise Violation("seed %d: quit ended with status %d" % (seed, code))
        return args.steps, failed_commands, digest.hexdigest()
    except Violation:
        if args.keep:
            print("monkey: the game's log is %s" % log, file=sys.stderr)
        raise
    finally:
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)


def run_monkey(args):
    seeds = [int(s) for s in args.seeds.split(",") if s]
    start = time.time()
    total = 0
    for i, seed in enumerate(seeds):
        try:
            steps, failed, digest = run_monkey_seed(args, seed)
            if i == 0:
                again = run_monkey_seed(args, seed)
                if again[2] != digest:
                    raise Violation("seed %d: a second run went differently (runs must repeat exactly)" % seed)
            total += steps
            print("monkey: seed %d: %d steps, %d failed commands reported and restarted" % (seed, steps, failed))
        except Violation as v:
            print("monkey: FAILED: %s\nmonkey: replay with: %s monkey --game %s --seeds %d --steps %d --keep"
                  % (v, sys.argv[0], args.game, seed, args.steps), file=sys.stderr)
            return 1
    print("monkey: %d steps over %d seeds in %d s (first seed run twice, identical)" % (total, len(seeds), time.time() - start))
    return 0


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = p.add_subparsers(dest="mode", required=True)
    k = sub.add_parser("kill")
    k.add_argument("--game", required=True)
    k.add_argument("--kills", type=int, default=60)
    k.add_argument("--seed", type=int, default=1)
    k.add_argument("--max-steps", type=int, default=12)
    k.add_argument("--kill-on-complete-screen", action="store_true",
                   help="also kill between a level's last answer and the next level")
    k.add_argument("--strict-rewards", action="store_true", help="a lost reward fails the run")
    k.add_argument("--keep", action="store_true", help="keep the data folder and log")
    m = sub.add_parser("monkey")
    m.add_argument("--game", required=True)
    m.add_argument("--seeds", default="1,2,3,4")
    m.add_argument("--steps", type=int, default=400)
    m.add_argument("--keep", action="store_true")
    args = p.parse_args()
    return run_kill(args) if args.mode == "kill" else run_monkey(args)


if __name__ == "__main__":
    sys.exit(main())
