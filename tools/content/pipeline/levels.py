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
    def __init__(self, seed, answers, bonus, rank):
        self.seed = seed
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
        return 1.5 * math.log(self.rank[self.seed] + 20) + function_word + sum(ranks) / len(ranks) + 1.5 * short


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
        out[len(seed)].append(Candidate(seed, common, bonus, rank))
    for n in out:
        # Equal quality (the curated languages rank many words alike): a stable hash, not the
        # alphabet, decides, so early levels are not all words starting with A.
        out[n].sort(key=lambda c: (c.quality, hashlib.md5(c.seed.encode("utf-8")).hexdigest()))
    log("  seeds with 3+ common answers: " + ", ".join(f"{n} letters {len(out[n])}" for n in range(3, 9)))
    return out


def size_schedule(total, playable, avail, rng):
    """Wheel size of every level: grows with the level number, blended where two sizes meet."""
    sizes = []
    bounds = [(n, int(round(end * playable))) for n, end in SIZE_ENDS]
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


def build_levels(code, tables, seed, log):
    info = lang.load_languages()[code]
    playable = info["minLevels"]
    total = playable + EXTRA_LINES
    rng = random.Random(f"glyphora-{code}-{seed}")
    cands = candidates(tables, log)
    rank = tables.rank

    # Tutorial level: a four-letter wheel with three very common answers.
    tutorial = None
    for c in cands[4][:400]:
        threes = [w for w in c.common if len(w) == 3 and w != c.seed]
        if len(c.common) >= 3 and threes:
            tutorial = c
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
    for n in range(4, 9):
        slots = [i for i, s in enumerate(sizes) if s == n and i != 0]
        if not slots:
            continue
        picked = pool[n][:len(slots)]
        lo, hi = ANSWER_RAMP[n]
        made = []
        for j, c in enumerate(picked):
            q = j / max(1, len(picked) - 1)
            made.append((c, q))
        # Easier levels (fewer, more common answers) first within the stretch of this size.
        staged = []
        for c, _ in made:
            staged.append(c)
        staged.sort(key=lambda c: (difficulty(choose_answers(c, lo), n, rank), c.seed))
        for j, (slot, c) in enumerate(zip(slots, staged)):
            q = j / max(1, len(slots) - 1)
            target = int(round(lo + (hi - lo) * q))
            levels[slot] = (c, choose_answers(c, target))
    # The tutorial level: the seed, its best three-letter word and one more word.
    three = min((w for w in tutorial.common if len(w) == 3 and w != tutorial.seed), key=lambda w: (rank[w], w))
    rest = sorted((w for w in tutorial.common if w not in (tutorial.seed, three)), key=lambda w: answer_key(rank, w))
    t_answers = [tutorial.seed, three, rest[0]]
    levels[0] = (tutorial, t_answers)

    # Within each chapter the levels get harder from first to last (the tutorial stays first).
    for a, b in chapter_bounds(total):
        start = max(a, 1)
        part = levels[start:b]
        part.sort(key=lambda lv: (difficulty(lv[1], len(lv[0].seed), rank), lv[0].seed))
        levels[start:b] = part

    threes = sorted((w for w in t_answers if len(w) == 3), key=lambda w: (rank[w], w))
    first_word = threes[0]
    rest = sorted((w for w in t_answers if w != first_word), key=lambda w: (rank[w], w))
    second_word = rest[0]

    lines_l, lines_b, lines_s = [], [], []
    stars = 0
    for i, (c, answers) in enumerate(levels):
        answers = sorted(set(answers), key=lambda w: (len(w), [ord(ch) for ch in w]))
        wheel = wheel_order(c.seed, answers, rng)
        bonus = sorted(set(c.bonus) | (set(c.common) - set(answers)),
                       key=lambda w: (len(w), [ord(ch) for ch in w]))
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
        "levels": levels, "stars": stars, "sizes": sizes,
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
    result = build_levels(code, tables, args.seed, log)
    os.makedirs(args.out, exist_ok=True)
    for name in ("l", "b", "s"):
        with open(os.path.join(args.out, name + ".txt"), "w", encoding="utf-8", newline="") as f:
            f.write(result[name])
    with open(os.path.join(args.out, "tutorial.json"), "w", encoding="utf-8") as f:
        json.dump(result["tutorial"], f, ensure_ascii=False)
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
