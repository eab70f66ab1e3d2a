#!/usr/bin/env python3
"""Checks the interface-text files: one per content language, same keys as English.

Run: python3 tools/content/texts/check.py   (exit code 0 when every file is good)
"""
import json
import re
import sys
from collections import Counter
from pathlib import Path

HERE = Path(__file__).resolve().parent
LANGUAGES = HERE.parent / "languages.json"

# Chosen by the content tool from level 1, never written here.
TUTORIAL_KEYS = {"first_word", "second_word"}
# Arabic texts are shaped for right-to-left display and are never formatted: a number or
# word is joined to them with a blank. The stand-in word the game would swap for the coin
# amount is not used either (the content lint refuses it), so no text may hold it.
ARABIC_COINS_WORD = "لعبلعبلعبلعب"
# Texts that sit on buttons or badges: one or two words (three for the short forms of
# "remove ads" some languages need), and short.
BUTTON_KEYS = {"play", "comming_soon", "collect", "collect_x", "watch", "next", "got_it",
               "rate_us", "remove_ads", "shop", "hot", "best", "sale", "more"}
BUTTON_MAX_WORDS = 3
BUTTON_MAX_CHARS = 18
GAME_NAME = "Glyphora"
PLACEHOLDER = re.compile(r"\{[^{}]*\}")


def load(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    pairs = json.loads(text, object_pairs_hook=lambda items: items)
    keys = [k for k, _ in pairs]
    if not isinstance(pairs, list):
        raise ValueError("not a JSON object")
    dup = [k for k, n in Counter(keys).items() if n > 1]
    if dup:
        raise ValueError("duplicate keys: " + ", ".join(dup))
    return keys, dict(pairs), text


def check_file(code, keys, values, text, en_keys, en_values):
    errors = []
    if "\r" in text:
        errors.append("carriage return in file")
    if keys != en_keys:
        missing = [k for k in en_keys if k not in values]
        extra = [k for k in keys if k not in en_values]
        if missing:
            errors.append("missing keys: " + ", ".join(missing))
        if extra:
            errors.append("extra keys: " + ", ".join(extra))
        if not missing and not extra:
            errors.append("keys not in the English order")
    for key in keys:
        value = values[key]
        if key not in en_values:
            continue
        if not isinstance(value, str):
            errors.append(f"{key}: not a string")
            continue
        if not value.strip():
            errors.append(f"{key}: empty")
            continue
        if value != value.strip() or "\n" in value or "  " in value:
            errors.append(f"{key}: stray whitespace")
        en = en_values[key]
        found = Counter(PLACEHOLDER.findall(value))
        if code == "ar":
            if found:
                errors.append(f"{key}: Arabic texts are joined to their number, not formatted: {dict(found)}")
            if ARABIC_COINS_WORD in value:
                errors.append(f"{key}: holds the stand-in word for the number")
        else:
            if found != Counter(PLACEHOLDER.findall(en)):
                errors.append(f"{key}: placeholders {dict(found)} differ from English {en!r}")
            if GAME_NAME in en and GAME_NAME not in value:
                errors.append(f"{key}: the game's name {GAME_NAME} is missing")
        if key in BUTTON_KEYS:
            shown = value.replace("{0}", "100")
            if len(shown.split()) > BUTTON_MAX_WORDS or len(shown) > BUTTON_MAX_CHARS:
                errors.append(f"{key}: too long for a button: {value!r}")
    return errors


def main():
    codes = [lang["code"] for lang in json.load(open(LANGUAGES, encoding="utf-8"))["languages"]]
    en_keys, en_values, _ = load(HERE / "us.json")
    failures = 0
    if set(en_keys) & TUTORIAL_KEYS:
        print("us: the tutorial words belong to the content tool, not here")
        failures += 1
    present = {p.stem for p in HERE.glob("*.json")}
    for code in sorted(present - set(codes)):
        print(f"{code}: file for a language that is not a content language")
        failures += 1
    for code in codes:
        path = HERE / f"{code}.json"
        if not path.exists():
            print(f"{code}: file missing")
            failures += 1
            continue
        try:
            keys, values, text = load(path)
        except (ValueError, UnicodeDecodeError) as e:
            print(f"{code}: does not parse: {e}")
            failures += 1
            continue
        errors = check_file(code, keys, values, text, en_keys, en_values)
        for e in errors:
            print(f"{code}: {e}")
        failures += bool(errors)
    print(f"{len(codes) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
