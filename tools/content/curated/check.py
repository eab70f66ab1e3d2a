#!/usr/bin/env python3
"""Checks the curated common-word lists of Malay (ms.txt) and Azerbaijani (az.txt).

Each list: one word a line, lower case, letters of the language only, 3 to 10 letters,
no duplicates, sorted by code point (the order of `LC_ALL=C sort`). It also holds back
words that must never be in a list, and shows that the short words share letters
enough for levels to be built from them.

Run: python3 tools/content/curated/check.py   (exit code 0 when both lists are good)
"""
import json
import sys
import unicodedata
from collections import Counter
from pathlib import Path

HERE = Path(__file__).resolve().parent
LANGUAGES = HERE.parent / "languages.json"

MIN_LEN, MAX_LEN = 3, 10
WHEEL_LENGTHS = range(5, 8)      # a level's wheel holds the letters of one such word
MIN_ANSWERS = 3                  # other list words a wheel word must spell to make a level
MIN_WHEELS = 300                 # wheel words needed (a language ships at least 300 levels)

LISTS = {
    "ms": {
        "alphabet": "abcdefghijklmnopqrstuvwxyz",
        # Ordinary in Indonesian, offensive in Malay (or the other way round), vulgar, or insults.
        "never": {"butuh", "pantat", "puki", "pukimak", "konek", "kote", "burit", "jubur",
                  "pepek", "kontol", "lancau", "bangang", "bodoh", "babi", "sial", "celaka",
                  "taik", "tahi", "bontot", "tetek", "buntut", "berak", "kencing", "bogel",
                  "gampang", "sundal", "jalang", "pelacur", "bangsat", "gila", "seks"},
        # Indonesian spellings a Malaysian player would find odd; the Malay word is in brackets.
        "indonesian": {"mobil": "kereta", "uang": "wang", "karena": "kerana", "sepatu": "kasut",
                       "celana": "seluar", "kursi": "kerusi", "lemari": "almari", "handuk": "tuala",
                       "obat": "ubat", "dokter": "doktor", "paham": "faham", "pikir": "fikir",
                       "resmi": "rasmi", "kantor": "pejabat", "pabrik": "kilang", "sehat": "sihat",
                       "jembatan": "jambatan", "tetangga": "jiran", "tamu": "tetamu", "asin": "masin",
                       "haus": "dahaga", "tipis": "nipis", "bis": "bas", "taksi": "teksi",
                       "polisi": "polis", "sepeda": "basikal", "apel": "epal", "kabut": "kabus",
                       "kue": "kuih", "sate": "satay", "gratis": "percuma", "jawaban": "jawapan",
                       "istri": "isteri", "kamar": "bilik", "jendela": "tingkap", "musik": "muzik",
                       "film": "filem", "salju": "salji", "danau": "tasik", "bebek": "itik"},
    },
    "az": {
        "alphabet": "abcçdeəfgğhxıijkqlmnoöprsştuüvyz",
        "never": {"donuz", "axmaq", "dəli", "göt", "sik", "qəhbə", "fahişə", "eşşəkoğlu", "köpək"},
        "indonesian": {},
    },
}


def upper(code, ch):
    if code == "az":
        return {"i": "İ", "ı": "I"}.get(ch, ch.upper())
    return ch.upper()


def check_list(code, spec, content_alphabet):
    errors = []
    alphabet = set(spec["alphabet"])
    if {upper(code, c) for c in alphabet} != set(content_alphabet):
        errors.append("alphabet differs from the content alphabet in languages.json")
    path = HERE / f"{code}.txt"
    if not path.exists():
        return [f"{path.name} missing"], {}
    raw = path.read_bytes()
    if b"\r" in raw:
        errors.append("carriage return in file")
    words = raw.decode("utf-8").split("\n")
    if words and words[-1] == "":
        words.pop()
    for n, w in enumerate(words, 1):
        if w != unicodedata.normalize("NFC", w):
            errors.append(f"line {n}: {w!r} not in NFC form")
        bad = sorted({c for c in w if c not in alphabet})
        if bad:
            errors.append(f"line {n}: {w!r} has letters outside the alphabet: {''.join(bad)!r}")
        if not MIN_LEN <= len(w) <= MAX_LEN:
            errors.append(f"line {n}: {w!r} is {len(w)} letters long")
        if w in spec["never"]:
            errors.append(f"line {n}: {w!r} must never be in the list")
        if w in spec["indonesian"]:
            errors.append(f"line {n}: {w!r} is the Indonesian spelling; write {spec['indonesian'][w]!r}")
    dup = sorted(w for w, c in Counter(words).items() if c > 1)
    if dup:
        errors.append("duplicates: " + ", ".join(dup))
    unsorted = [i for i in range(1, len(words)) if words[i - 1] > words[i]]
    if unsorted:
        i = unsorted[0]
        errors.append(f"not sorted: line {i + 1} ({words[i]!r}) comes after {words[i - 1]!r}")

    by_len = Counter(len(w) for w in words)
    short = [(w, Counter(w), set(w)) for w in set(words) if MIN_LEN <= len(w) <= max(WHEEL_LENGTHS)]
    wheels = 0
    for w, letters, letter_set in short:
        if len(w) in WHEEL_LENGTHS:
            answers = sum(1 for o, need, o_set in short
                          if o != w and o_set <= letter_set and len(o) <= len(w)
                          and all(letters[c] >= n for c, n in need.items()))
            wheels += answers >= MIN_ANSWERS
    if wheels < MIN_WHEELS:
        errors.append(f"only {wheels} wheel words spell {MIN_ANSWERS} other words; {MIN_WHEELS} needed")
    stats = {"words": len(words), "by_len": by_len, "wheels": wheels}
    return errors, stats


def main():
    content = {l["code"]: l["alphabet"] for l in
               json.load(open(LANGUAGES, encoding="utf-8"))["languages"]}
    failed = 0
    for code, spec in LISTS.items():
        errors, stats = check_list(code, spec, content[code])
        for e in errors:
            print(f"{code}: {e}")
        if stats:
            lens = ", ".join(f"{n}: {stats['by_len'][n]}" for n in range(MIN_LEN, 8))
            print(f"{code}: {stats['words']} words; by length {lens}; "
                  f"{stats['wheels']} words of {WHEEL_LENGTHS.start}-{WHEEL_LENGTHS.stop - 1} letters "
                  f"spell at least {MIN_ANSWERS} other words")
        failed += bool(errors)
    print(f"{len(LISTS) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
