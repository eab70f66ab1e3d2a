"""Makes the level, bonus-word and special-word texts of one language from its word tables.

Usage: levels.py --lang CODE --out DIR [--seed N]
Writes DIR/l.txt, DIR/b.txt, DIR/s.txt (one line per level), DIR/tutorial.json and DIR/report.json.
The same sources and seed give byte-identical output.
"""

import argparse
import hashlib
import itertools
import json
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import lang  # noqa: E402
import rules  # noqa: E402
import sources  # noqa: E402
import words  # noqa: E402

EXTRA_LINES = 3          # the last three lines of a level list are never played
MAX_ANSWERS = 10
STAR_FROM_LEVEL = 21
STAR_SHARE = 0.35
FUNCTION_WORD_RANK = 120
# Share of the playable levels (from the start) by the end of which each wheel size is done.
SIZE_ENDS = [(4, 0.04), (5, 0.15), (6, 0.40), (7, 0.72), (8, 1.0)]
# Answers per level at the start and the end of each wheel size's stretch.
ANSWER_RAMP = {3: (3, 3), 4: (3, 4), 5: (4, 6), 6: (5, 7), 7: (6, 9), 8: (7, 10)}
# Short lists grow their wheels over as many levels as a 1,000-level list does.
SIZE_BASIS = 1000
MAX_SHARE = 0.03         # no answer in more than this share of the levels
SAME_WINDOW = 50         # no two levels this close with the same answers besides the full-wheel words
FUNCTION_CAP_FROM = 11   # from this level on, at most one function word per level
ARABIC_BONUS_MAX = 60
REUSE_WEIGHT = 0.8


def letters_key(word):
    return "".join(sorted(word))


def sub_keys(word):
    """Sorted letter keys of every sub-multiset of the word's letters with at least 3 letters."""
    letters = sorted(word)
    keys = set()
    for n in range(3, len(letters) + 1):
        for combo in itertools.combinations(letters, n):
            keys.add("".join(combo))
    return sorted(keys)


class Candidate:
    def __init__(self, seed, answers, bonus, rank, code=""):
        self.seed = seed
        self.code = code
        self.common = answers      # common spellable words, best first (seed included)
        self.bonus = bonus         # other valid spellable words
        self.rank = rank
        self.quality = self._quality()

    def _quality(self):
        ranks = [math.log(self.rank[w] + 20) for w in self.common[:6]]
        # The most frequent words are mostly pronouns and particles: poor seeds for a level.
        function_word = 2.5 if self.rank[self.seed] <= FUNCTION_WORD_RANK else 0.0
        # A big wheel with few common words makes a thin level: prefer seeds that fill its rows.
        short = max(0, ANSWER_RAMP[len(self.seed)][0] - len(self.common))
        # An Arabic seed with the article is mostly a longer spelling of a shorter answer.
        article = 1.0 if self.code == "ar" and self.seed.startswith("ال") else 0.0
        return (1.5 * math.log(self.rank[self.seed] + 20) + function_word + sum(ranks) / len(ranks) + 1.5 * short
                + article)


def answer_key(rank, w):
    # A light penalty on the very most frequent words keeps them from filling every row.
    penalty = 0.8 if rank[w] <= FUNCTION_WORD_RANK // 2 else 0.0
    return (math.log(rank[w] + 30) - 0.3 * len(w) + penalty, w)


def choose_answers(c, target):
    """The seed plus the best other common words, at most about half of them three-letter words."""
    chosen = [c.seed]
    short_cap = max(2, target // 2)
    others = sorted((w for w in c.common if w != c.seed), key=lambda w: answer_key(c.rank, w))
    for w in others:
        if len(chosen) >= target:
            break
        if len(w) == 3 and sum(1 for x in chosen if len(x) == 3) >= short_cap:
            continue
        chosen.append(w)
    for w in others:  # fill up if the cap left too few
        if len(chosen) >= max(3, min(target, len(c.common))):
            break
        if w not in chosen:
            chosen.append(w)
    return chosen


def candidates(tables, log):
    rank = tables.rank
    by_key_common, by_key_valid = {}, {}
    for w in sorted(rank):
        by_key_common.setdefault(letters_key(w), []).append(w)
    for w in sorted(tables.valid):
        by_key_valid.setdefault(letters_key(w), []).append(w)
    out = {n: [] for n in range(3, 9)}
    seen = set()
    seeds = sorted(rank, key=lambda w: (rank[w], w))
    for seed in seeds:
        key = letters_key(seed)
        if key in seen:
            continue
        seen.add(key)
        common, valid = [], []
        for k in sub_keys(seed):
            common += by_key_common.get(k, [])
            valid += by_key_valid.get(k, [])
        common = sorted(set(common), key=lambda w: answer_key(rank, w))
        if len(common) < 3:
            continue
        bonus = sorted(set(valid) - set(common))
        out[len(seed)].append(Candidate(seed, common, bonus, rank, tables.code))
    for n in out:
        # Equal quality (the curated languages rank many words alike): a stable hash, not the
        # alphabet, decides, so early levels are not all words starting with A.
        out[n].sort(key=lambda c: (c.quality, hashlib.md5(c.seed.encode("utf-8")).hexdigest()))
    log("  seeds with 3+ common answers: " + ", ".join(f"{n} letters {len(out[n])}" for n in range(3, 9)))
    return out


def size_schedule(total, playable, avail, rng):
    """Wheel size of every level: grows with the level number, blended where two sizes meet."""
    sizes = []
    basis = max(playable, SIZE_BASIS)
    bounds = [(n, int(round(end * basis))) for n, end in SIZE_ENDS]
    window = max(4, int(0.03 * playable))
    for i in range(total):
        n = 8
        for size, end in bounds:
            if i < end:
                n = size
                break
        for size, end in bounds[:-1]:
            if end - window <= i < end + window and n in (size, size + 1):
                share = (i - (end - window)) / (2 * window)
                n = size + 1 if rng.random() < share else size
        if i < 10:
            n = 4
        sizes.append(n)
    # Too few seeds of a size: the earliest of its levels take the size below (the largest sizes),
    # or the latest take the size above (four letters).
    for _ in range(6):
        changed = False
        for n in range(8, 4, -1):
            need = [i for i, s in enumerate(sizes) if s == n]
            excess = len(need) - len(avail[n])
            if excess > 0:
                for i in need[:excess]:
                    sizes[i] = n - 1
                changed = True
        need = [i for i, s in enumerate(sizes) if s == 4]
        excess = len(need) - len(avail[4])
        if excess > 0:
            for i in need[len(need) - excess:]:
                sizes[i] = 5
            changed = True
        if not changed:
            break
    return sizes


def difficulty(level_answers, n, rank):
    logs = [math.log(rank[w] + 20) for w in level_answers]
    return (n - 4) * 3 + 0.5 * len(level_answers) + 0.3 * sum(logs) / len(logs)


def chapter_bounds(total):
    bounds, start = [], 0
    for size in (5, 5, 10, 10, 10, 10):
        bounds.append((start, min(total, start + size)))
        start += size
    while start < total:
        bounds.append((start, min(total, start + 20)))
        start += 20
    return [(a, b) for a, b in bounds if a < b]


def wheel_order(seed, answers, rng):
    letters = list(seed)
    full = set(w for w in answers if len(w) == len(seed))
    for _ in range(50):
        rng.shuffle(letters)
        s = "".join(letters)
        if s not in full:
            return s
    return "".join(letters)


class Limits:
    """The repetition rules the answers of the levels, in play order, must keep."""

    def __init__(self, code, playable, function_words):
        self.code = code
        self.cap = max(1, int(MAX_SHARE * playable))
        self.function_words = function_words
        self.usage = {}
        self.recent = []  # answer sets (full-wheel words left out) of the last SAME_WINDOW levels

    def key(self, w):
        return rules.answer_key(self.code, w)

    def pick(self, c, target, level_no, blocked=()):
        """The seed plus the best allowed common words, or None when the seed itself is not allowed."""
        cap_fw = level_no >= FUNCTION_CAP_FROM
        keys, fw = set(), 0

        def allowed(w):
            k = self.key(w)
            if w in blocked or k in keys or self.usage.get(k, 0) >= self.cap:
                return False
            return not (cap_fw and w in self.function_words and fw >= 1)

        def take(w):
            nonlocal fw
            keys.add(self.key(w))
            fw += 1 if w in self.function_words else 0
            chosen.append(w)

        chosen = []
        if not allowed(c.seed):
            return None
        take(c.seed)
        short_cap = max(2, target // 2)
        # Words already used often give way a little to the next most common ones (less repetition).
        others = sorted((w for w in c.common if w != c.seed),
                        key=lambda w: (answer_key(c.rank, w)[0] + REUSE_WEIGHT * math.log1p(self.usage.get(self.key(w), 0)), w))
        for w in others:
            if len(chosen) >= target:
                break
            if len(w) == 3 and sum(1 for x in chosen if len(x) == 3) >= short_cap:
                continue
            if allowed(w):
                take(w)
        for w in others:
            if len(chosen) >= target:
                break
            if w not in chosen and allowed(w):
                take(w)
        return chosen

    def inner(self, c, answers):
        return frozenset(w for w in answers if len(w) != len(c.seed))

    def fits(self, c, target, level_no):
        """Answers for candidate c at this level under every rule, or None."""
        blocked = set()
        for _ in range(6):
            answers = self.pick(c, target, level_no, blocked)
            if answers is None or len(answers) < 3:
                return None
            inner = self.inner(c, answers)
            if not inner or inner not in self.recent:
                return answers
            # The same answers as a level close by: leave out its least common answer and try again.
            blocked.add(max(inner, key=lambda w: (c.rank[w], w)))
        return None

    def commit(self, c, answers):
        for w in answers:
            k = self.key(w)
            self.usage[k] = self.usage.get(k, 0) + 1
        self.recent.append(self.inner(c, answers))
        if len(self.recent) > SAME_WINDOW:
            self.recent.pop(0)


def arabic_bonus(words, rank):
    """Arabic bonus words a reader accepts: at most one clitic, the most common ones first."""
    def clitics(w):
        n = 0
        for p in ("وال", "فال", "بال", "كال", "ال", "لل"):
            if w.startswith(p) and len(w) - len(p) >= 2:
                w, n = w[len(p):], n + 1
                break
        while w[:1] in ("و", "ف", "ب") and len(w) > 3 and n < 3:
            w, n = w[1:], n + 1
        for q in ("هما", "كما", "ها", "هم", "هن", "كم", "كن", "نا", "ني"):
            if w.endswith(q) and len(w) - len(q) >= 2:
                n += 1
                break
        return n
    kept = [w for w in words if clitics(w) <= 1]
    kept.sort(key=lambda w: (rank.get(w, math.inf), len(w), w))
    return kept[:ARABIC_BONUS_MAX]


def read_tutorial_choice(code):
    path = os.path.join(lang.TOOL_DIR, "curated", "tutorial.txt")
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8") as f:
        for line in f:
            parts = line.split("#", 1)[0].split()
            if len(parts) >= 2 and parts[0] == code:
                return parts[1:]
    return None


def build_levels(code, tables, seed, log):
    info = lang.load_languages()[code]
    playable = info["minLevels"]
    total = playable + EXTRA_LINES
    rng = random.Random(f"glyphora-{code}-{seed}")
    cands = candidates(tables, log)
    rank = tables.rank
    fwords = tables.function_words

    # Tutorial level: a four-letter wheel with three very common answers, none of them a function word
    # (a new player meets everyday words first), unless a reviewed choice names the words.
    tutorial, t_answers = None, None
    choice = read_tutorial_choice(code)
    if choice:
        for c in cands[4]:
            if c.seed == choice[0] and all(w in c.common for w in choice):
                tutorial, t_answers = c, list(choice[:3])
                break
        if tutorial is None:
            log(f"  tutorial choice {' '.join(choice)} is not a level here: chosen automatically")
    if tutorial is None:
        for c in cands[4][:800]:
            plain = [w for w in c.common if w not in fwords]
            threes = [w for w in plain if len(w) == 3 and w != c.seed]
            if c.seed in plain and len(plain) >= 3 and threes:
                tutorial = c
                three = min(threes, key=lambda w: (rank[w], w))
                rest = sorted((w for w in plain if w not in (c.seed, three)), key=lambda w: answer_key(rank, w))
                t_answers = [c.seed, three, rest[0]]
                break
    if tutorial is None:
        raise SystemExit(f"{code}: no four-letter tutorial level")
    pool = {n: [c for c in cands[n] if c is not tutorial] for n in cands}

    sizes = size_schedule(total, playable, {n: pool.get(n, []) for n in range(3, 9)}, rng)
    sizes[0] = 4
    for n in range(4, 9):
        need = sum(1 for s in sizes if s == n) - (1 if n == 4 else 0)
        if need > len(pool[n]):
            raise SystemExit(f"{code}: {need} levels of {n} letters wanted, {len(pool[n])} seeds")

    levels = [None] * total
    spares = {}
    for n in range(4, 9):
        slots = [i for i, s in enumerate(sizes) if s == n and i != 0]
        if not slots:
            continue
        picked = pool[n][:len(slots)]
        spares[n] = pool[n][len(slots):]
        lo, hi = ANSWER_RAMP[n]
        # Easier levels (fewer, more common answers) first within the stretch of this size.
        staged = sorted(picked, key=lambda c: (difficulty(choose_answers(c, lo), n, rank), c.seed))
        for j, (slot, c) in enumerate(zip(slots, staged)):
            q = j / max(1, len(slots) - 1)
            target = int(round(lo + (hi - lo) * q))
            levels[slot] = (c, choose_answers(c, target), target)
    levels[0] = (tutorial, t_answers, 3)

    # Within each chapter the levels get harder from first to last (the tutorial stays first).
    for a, b in chapter_bounds(total):
        start = max(a, 1)
        part = levels[start:b]
        part.sort(key=lambda lv: (difficulty(lv[1], len(lv[0].seed), rank), lv[0].seed))
        levels[start:b] = part

    # In play order, the answers keep the repetition rules; a level that cannot takes a spare seed.
    limits = Limits(code, playable, fwords)
    limits.commit(tutorial, t_answers)
    final = [(tutorial, t_answers)]
    swapped, broken = 0, 0
    for i in range(1, total):
        c, _, target = levels[i]
        answers = limits.fits(c, target, i + 1)
        if answers is None:
            # A spare seed of the same size, else one letter fewer or more (never past four letters early on).
            n = len(c.seed)
            sizes_to_try = [n] + ([n - 1, n + 1] if i >= 10 else [])
            for m in sizes_to_try:
                for j, spare in enumerate(spares.get(m, [])):
                    answers = limits.fits(spare, min(target, ANSWER_RAMP[m][1]), i + 1)
                    if answers is not None:
                        spares[m].pop(j)
                        spares.setdefault(n, []).append(c)
                        c = spare
                        swapped += 1
                        break
                if answers is not None:
                    break
        if answers is None:
            broken += 1
            answers = choose_answers(c, target)
        limits.commit(c, answers)
        final.append((c, answers))
    levels = final
    log(f"  repetition rules: {swapped} levels took a spare seed, {broken} could not keep them")

    threes = sorted((w for w in t_answers if len(w) == 3), key=lambda w: (rank[w], w))
    first_word = threes[0]
    rest = sorted((w for w in t_answers if w != first_word), key=lambda w: (rank[w], w))
    second_word = rest[0]

    lines_l, lines_b, lines_s = [], [], []
    stars = 0
    for i, (c, answers) in enumerate(levels):
        answers = sorted(set(answers), key=lambda w: (len(w), [ord(ch) for ch in w]))
        wheel = wheel_order(c.seed, answers, rng)
        bonus = set(c.bonus) | (set(c.common) - set(answers))
        if code == "ar":
            bonus = arabic_bonus(bonus, rank)
        bonus = sorted(bonus, key=lambda w: (len(w), [ord(ch) for ch in w]))
        lines_l.append(wheel + "-" + ";".join(answers))
        lines_b.append(wheel + "-" + ";".join(bonus))
        star = None
        if i + 1 >= STAR_FROM_LEVEL and rng.random() < STAR_SHARE:
            choices = [w for w in answers if w != c.seed and len(w) >= 4] or \
                      [w for w in answers if w != c.seed]
            word = choices[rng.randrange(len(choices))]
            first = lang.star_first_letter_form(code, word) if rng.random() < 0.5 else None
            star = first or word
            stars += 1
        lines_s.append(wheel + ("-" + star if star else ""))
    return {
        "l": "\n".join(lines_l), "b": "\n".join(lines_b), "s": "\n".join(lines_s),
        "tutorial": {"first_word": first_word, "second_word": second_word},
        "levels": levels, "stars": stars, "sizes": sizes, "broken": broken,
    }


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--lang", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--seed", default="1")
    args = ap.parse_args()
    code = args.lang

    def log(msg):
        sources.log(f"{code}: {msg}")
    log("reading word sources")
    tables = words.build(code)
    log(f"  {len(tables.valid)} valid words, {len(tables.rank)} common words, "
        f"{len(tables.denied)} held back as offensive")
    if tables.unreviewed:
        log(f"  {len(tables.unreviewed)} profanity-list hits not reviewed yet (held back): "
            + " ".join(tables.unreviewed[:40]) + (" ..." if len(tables.unreviewed) > 40 else ""))
    if tables.stem_hits:
        log(f"  {len(tables.stem_hits)} words denied through a listed stem: " + " ".join(tables.stem_hits[:60])
            + (" ..." if len(tables.stem_hits) > 60 else ""))
    result = build_levels(code, tables, args.seed, log)
    rules.save_language(code, tables.deny, tables.function_words)
    os.makedirs(args.out, exist_ok=True)
    for name in ("l", "b", "s"):
        with open(os.path.join(args.out, name + ".txt"), "w", encoding="utf-8", newline="") as f:
            f.write(result[name])
    with open(os.path.join(args.out, "tutorial.json"), "w", encoding="utf-8") as f:
        json.dump(result["tutorial"], f, ensure_ascii=False)
    with open(os.path.join(args.out, "stem-hits.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(tables.stem_hits) + ("\n" if tables.stem_hits else ""))
    with open(os.path.join(args.out, "unreviewed.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(tables.unreviewed) + ("\n" if tables.unreviewed else ""))
    report = {"code": code, "levels": len(result["levels"]), "stars": result["stars"],
              "sources": tables.used_sources}
    with open(os.path.join(args.out, "report.json"), "w", encoding="utf-8") as f:
        json.dump(report, f, ensure_ascii=False, indent=1)
    log(f"  {len(result['levels'])} levels written, tutorial {result['tutorial']['first_word']} / "
        f"{result['tutorial']['second_word']}, {result['stars']} star words")


if __name__ == "__main__":
    main()
