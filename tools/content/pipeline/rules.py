"""Word rules shared with the linter: denied stems with a language's inflections and clitics,
Roman numerals, and the function words of a language.

The pipeline writes what it decides into tools/content/word-rules.json; glyphora-content embeds that
file and applies the very same matching (`is_denied`) to the committed packs.
"""

import json
import os
import re

import lang

RULES_FILE = os.path.join(lang.TOOL_DIR, "word-rules.json")
FUNCTION_WORDS = 100

# Endings a denied stem takes (plural, case, gender, diminutive, verb forms) and how many may chain.
_LATIN = ["S", "ES", "E", "EN", "ER", "A", "AS", "I", "O", "OS", "U", "Y"]
SUFFIXES = {
    "us": ["S", "ES", "ED", "D", "ING", "INGS"],
    "fr": ["S", "E", "ES", "X", "ESSE", "ESSES", "ASSE", "ASSES"],
    "es": ["S", "ES", "A", "AS", "O", "OS", "ITA", "ITO", "ITAS", "ITOS", "ONA", "ONAS", "ON", "ONES", "AZO", "AZOS"],
    "pt": ["S", "ES", "A", "AS", "O", "OS", "INHA", "INHO", "INHAS", "INHOS", "AO", "OES", "ONA", "ONAS"],
    "it": ["I", "E", "A", "O", "ONA", "ONE", "ONI", "ETTA", "ETTO", "ATA", "ATE"],
    "de": ["E", "EN", "ER", "ERN", "ES", "S", "N", "IN", "INNEN", "CHEN", "ERIN"],
    "nl": ["EN", "S", "E", "ER", "ERS", "TJE", "TJES", "JE", "JES"],
    "af": ["E", "S", "TJIE", "TJIES", "JIE", "JIES", "ER"],
    "da": ["E", "EN", "ER", "ERNE", "ET", "S", "NE"], "no": ["E", "EN", "ER", "ENE", "ET", "A", "S", "NE"],
    "sv": ["A", "AR", "ARNA", "EN", "ER", "ERNA", "ET", "S", "N", "NA"],
    "ru": ["А", "Я", "У", "Ю", "Е", "Ы", "И", "О", "ОЙ", "ЕЙ", "ОЮ", "ЕЮ", "ОМ", "ЕМ", "АМ", "ЯМ", "АМИ", "ЯМИ",
           "АХ", "ЯХ", "ОВ", "ЕВ", "Ь", "ИЩЕ", "КА", "КИ", "КУ", "КЕ", "КОЙ", "ОК"],
    "bg": ["А", "ТА", "И", "ИТЕ", "ЪТ", "ЯТ", "ОВЕ", "ОВЕТЕ", "ЕТО", "О", "ТО", "Е", "ЕТА"],
    "uk": [],
    "tr": ["LAR", "LER", "I", "İ", "U", "Ü", "A", "E", "YA", "YE", "YI", "Yİ", "YU", "YÜ", "DA", "DE", "TA", "TE",
           "DAN", "DEN", "TAN", "TEN", "IN", "İN", "UN", "ÜN", "NIN", "NİN", "NUN", "NÜN", "IM", "İM", "UM", "ÜM",
           "SI", "Sİ", "SU", "SÜ", "M", "N", "NA", "NE", "NI", "Nİ", "LIK", "LİK", "LUK", "LÜK", "CI", "Cİ", "CU",
           "CÜ", "IMIZ", "İMİZ", "INIZ", "İNİZ"],
    "az": ["LAR", "LƏR", "I", "İ", "U", "Ü", "A", "Ə", "YA", "YƏ", "DA", "DƏ", "DAN", "DƏN", "IN", "İN", "UN", "ÜN",
           "NIN", "NİN", "IM", "İM", "UM", "ÜM", "SI", "Sİ", "M", "N", "NA", "NƏ"],
    "ar": ["ه", "ها", "هم", "هن", "هما", "ك", "كم", "كن", "كما", "ي", "ني", "نا", "ة", "ات", "ين", "ون", "ان",
           "وا", "ت", "تي", "تك", "ته", "تها"],
    "pl": ["A", "Y", "I", "U", "E", "EM", "OM", "AMI", "ACH", "OWI", "ÓW", "Ą", "O"],
    "cs": ["A", "Y", "I", "U", "E", "Ě", "EM", "OU", "ÁM", "ÁCH", "Y", "Í", "O", "OVÉ", "Ů"],
    "sk": ["A", "Y", "I", "U", "E", "OM", "OU", "ÁM", "ÁCH", "Í", "O", "OVIA", "OV"],
    "hu": ["K", "OK", "EK", "AK", "ÖK", "T", "OT", "ET", "AT", "ÖT", "NAK", "NEK", "BAN", "BEN", "JA", "JE",
           "A", "E", "JAI", "JEI", "AI", "EI", "M", "D", "UNK", "ÜNK"],
    "fi": ["T", "N", "A", "Ä", "JA", "JÄ", "IA", "IÄ", "SSA", "SSÄ", "LLA", "LLÄ", "LLE", "STA", "STÄ", "LTA",
           "LTÄ", "KSI", "NI", "SI", "NSA", "NSÄ", "IT", "IN", "ILLA", "ILLÄ", "ISSA", "ISSÄ"],
}
# The endings a short entry still takes (plurals): "WOG" denies "WOGS", "PIS" keeps "PISO".
SHORT_SUFFIXES = {"us": ["S", "ES"], "fr": ["S", "E", "ES"], "es": ["S", "ES"], "pt": ["S", "ES"],
                  "it": ["I", "E"], "de": ["E", "EN", "ER", "ES", "S"], "nl": ["EN", "S"], "ru": ["А", "Ы", "И", "У"],
                  "tr": ["LAR", "LER"], "az": ["LAR", "LƏR"], "ar": ["ي", "ك", "ه", "ها"]}
SUFFIX_DEPTH = {"tr": 3, "az": 3, "fi": 2, "hu": 2}
# Languages whose entries also deny their core with other endings (Slavic case endings).
CORE_LANGUAGES = {"ru", "bg", "pl", "cs", "sk", "sl", "hr", "lt"}
# Clitics written before a word.
PREFIXES = {
    "ar": ["ال", "و", "ف", "ب", "ل", "ك", "وال", "فال", "بال", "كال", "لل", "ولل", "فلل", "وب", "ول", "فب", "فل"],
}
# A stem's last letter as it changes before an ending (Turkish k/ğ, Arabic ة/ت).
SOFTENED = {
    "tr": {"K": "Ğ", "P": "B", "T": "D", "Ç": "C"},
    "az": {"K": "Y", "Q": "Ğ"},
    "ar": {"ة": "ت"},
}
# Denied entries this short match only as written (and with the clitics before them): "PIS" must not
# deny "PISO".
SHORT_STEM = 3
# A longer entry also denies its core (the entry less one ending) with every ending, when the core
# keeps at least this many letters: СУЧКА denies СУЧКИ and СУЧКУ.
CORE_MIN = 4

ROMAN = re.compile(r"^M{0,4}(CM|CD|D?C{0,3})(XC|XL|L?X{0,3})(IX|IV|V?I{0,3})$")
LATIN_SCRIPT = set("ABCDEFGHIJKLMNOPQRSTUVWXYZ")


def is_roman(code, word):
    """A Roman numeral (VII, CLII) in a Latin-alphabet language."""
    if not word or not set(word) <= set("MDCLXVI"):
        return False
    return code in lang.load_languages() and set(lang.load_languages()[code]["alphabet"]) >= LATIN_SCRIPT \
        and ROMAN.match(word) is not None


class DenyRules:
    """Denied stems of one language; `is_denied` matches a stem with clitics before and endings after it."""

    def __init__(self, code, stems=(), exact=(), ok=()):
        self.code = code
        self.suffixes = set(SUFFIXES.get(code, _LATIN))
        self.prefixes = [""] + sorted(PREFIXES.get(code, []), key=len, reverse=True)
        self.depth = SUFFIX_DEPTH.get(code, 1)
        self.core_min = CORE_MIN if code in CORE_LANGUAGES else 99
        self.stems, self.exact = set(), set(exact)
        self.ok = set(ok)
        self.short_suffixes = set(SHORT_SUFFIXES.get(code, []))
        soft = SOFTENED.get(code, {})
        for s in stems:
            if len(s) <= SHORT_STEM:
                self.exact.add(s)
                continue
            forms = {s}
            for q in self.suffixes:
                if s.endswith(q) and len(s) - len(q) >= self.core_min:
                    forms.add(s[:-len(q)])
            for f in list(forms):
                if f[-1] in soft:
                    forms.add(f[:-1] + soft[f[-1]])
            self.stems |= forms

    def _ending_chain(self, rest, depth):
        if not rest:
            return True
        if depth == 0:
            return False
        return any(rest[:i] in self.suffixes and self._ending_chain(rest[i:], depth - 1)
                   for i in range(1, len(rest) + 1))

    def is_denied(self, word):
        if word in self.ok:
            return False
        for p in self.prefixes:
            if not word.startswith(p):
                continue
            rest = word[len(p):]
            if rest in self.ok:
                continue
            if rest in self.exact:
                return True
            for q in self.short_suffixes:
                if rest.endswith(q) and rest[:-len(q)] in self.exact:
                    return True
            for i in range(CORE_MIN, len(rest) + 1):
                if rest[:i] in self.stems and self._ending_chain(rest[i:], self.depth):
                    return True
        return False

    def to_json(self):
        return {"stems": sorted(self.stems), "exact": sorted(self.exact), "ok": sorted(self.ok),
                "prefixes": [p for p in self.prefixes if p], "suffixes": sorted(self.suffixes),
                "shortSuffixes": sorted(self.short_suffixes),
                "depth": self.depth}


def arabic_key(word):
    """An Arabic word and its form with the article count as one answer."""
    if word.startswith("ال") and len(word) >= 4:
        return word[2:]
    return word


def answer_key(code, word):
    return arabic_key(word) if code == "ar" else word


def load_rules():
    if not os.path.exists(RULES_FILE):
        return {}
    with open(RULES_FILE, encoding="utf-8") as f:
        return json.load(f)


def save_language(code, deny, function_words, tutorial_avoid=()):
    """Writes one language's section of word-rules.json (other languages keep theirs)."""
    doc = load_rules()
    entry = deny.to_json()
    entry["functionWords"] = sorted(function_words)
    doc[code] = entry
    out = {k: doc[k] for k in sorted(doc)}
    tmp = RULES_FILE + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        json.dump(out, f, ensure_ascii=False, indent=0, sort_keys=True)
        f.write("\n")
    os.replace(tmp, RULES_FILE)
