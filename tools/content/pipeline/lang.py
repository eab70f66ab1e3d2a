"""Per-language settings of the word pipeline and the spelling normalisation.

The alphabets and level counts live in tools/content/languages.json, which the C++ linter reads too.
"""

import json
import os
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL_DIR = os.path.dirname(HERE)

# code: (most-common-words list, zxcvbn package, hunspell dictionaries, tesseract model,
#        FreeDict X-English and English-X pairs, profanity list codes)
SOURCES = {
    "af": ("afrikaans", None, ["af_ZA"], "afr", ["afr-eng", "eng-afr"], ["af"]),
    "ar": ("arabic", None, ["ar"], "ara", ["ara-eng", "eng-ara"], ["ar"]),
    "bg": ("bulgarian", None, ["bg_BG"], "bul", ["eng-bul"], ["bg"]),
    "cs": ("czech", "language-cs", ["cs_CZ"], "ces", ["ces-eng", "eng-ces"], ["cs"]),
    "da": ("danish", None, ["da_DK"], "dan", ["dan-eng", "eng-dan"], ["da"]),
    "nl": ("dutch", "language-nl-be", ["nl"], "nld", ["nld-eng", "eng-nld"], ["nl"]),
    "fi": ("finnish", "language-fi", [], "fin", ["fin-eng", "eng-fin"], ["fi"]),
    "fr": ("french", "language-fr", ["fr"], "fra", ["fra-eng", "eng-fra"], ["fr"]),
    "de": ("german", "language-de", ["de_DE"], "deu", ["deu-eng", "eng-deu"], ["de"]),
    "el": ("greek", None, ["el_GR"], "ell", ["ell-eng", "eng-ell"], ["el"]),
    "hu": ("hungarian", None, ["hu_HU"], "hun", ["hun-eng", "eng-hun"], ["hu"]),
    "id": ("indonesian", "language-id", ["id_ID"], "ind", ["eng-ind"], ["id"]),
    "it": ("italian", "language-it", ["it_IT"], "ita", ["ita-eng", "eng-ita"], ["it"]),
    "lt": ("lithuanian", None, ["lt_LT"], "lit", ["lit-eng", "eng-lit"], ["lt"]),
    "no": ("norwegian", None, ["nb_NO"], "nor", ["eng-nor"], ["no"]),
    "pl": ("polish", "language-pl", ["pl_PL"], "pol", ["pol-eng", "eng-pol"], ["pl"]),
    "pt": ("portuguese", "language-pt-br", ["pt_BR"], "por", ["por-eng", "eng-por"], ["pt"]),
    "ro": ("romanian", None, ["ro_RO"], "ron", ["eng-rom"], ["ro"]),
    "ru": ("russian", None, ["ru_RU"], "rus", ["eng-rus"], ["ru"]),
    "sk": ("slovak", None, ["sk_SK"], "slk", ["slk-eng"], ["sk"]),
    "sl": ("slovenian", None, ["sl_SI"], "slv", ["slv-eng"], ["sl"]),
    "es": ("spanish", "language-es-es", ["es_ES"], "spa", ["spa-eng", "eng-spa"], ["es"]),
    "sv": ("swedish", None, ["sv_SE"], "swe", ["swe-eng", "eng-swe"], ["sv"]),
    "tr": ("turkish", None, ["tr_TR"], "tur", ["tur-eng", "eng-tur"], ["tr"]),
    "us": ("english", "language-en", [], "eng", [], ["en"]),
    "ms": (None, None, [], None, [], ["ms"]),
    "az": (None, None, [], None, [], ["az"]),
    "hr": ("serbian", None, ["hr_HR"], "hrv", ["hrv-eng", "eng-hrv"], ["hr"]),
}

CURATED_ONLY = ("ms", "az")

# A word of these languages has a vowel; strings without one are abbreviations ("GDS") that some
# word lists carry. Czech, Slovak, Slovenian and Croatian are left out: "vlk", "prst", "krk" are words.
_V = "AEIOUY"
VOWELS = {
    "us": _V, "fr": _V, "es": _V, "it": _V, "pt": _V, "nl": _V, "af": _V, "id": _V, "ms": _V,
    "de": _V + "ÄÖÜ", "da": _V + "ÆØÅ", "no": _V + "ÆØÅ", "sv": _V + "ÅÄÖ", "fi": _V + "ÄÖ",
    "tr": "AEIİOÖUÜ", "az": "AEƏIİOÖUÜ", "hu": _V + "ÁÉÍÓÖŐÚÜŰ", "ro": _V + "ĂÂÎ",
    "pl": _V + "ĄĘÓ", "lt": _V + "ĄĘĖĮŲŪ",
}
CURATED_OCR = {"ms": "msa", "az": "aze"}


def load_languages():
    with open(os.path.join(TOOL_DIR, "languages.json"), encoding="utf-8") as f:
        return {entry["code"]: entry for entry in json.load(f)["languages"]}


def _strip_marks(word, keep=""):
    """Removes combining marks except on the letters in `keep` (composed letters to keep whole)."""
    out = []
    for ch in word:
        if ch in keep:
            out.append(ch)
            continue
        decomposed = unicodedata.normalize("NFD", ch)
        out.append("".join(c for c in decomposed if not unicodedata.combining(c)))
    return "".join(out)


ARABIC_MARKS = {chr(c) for c in range(0x064B, 0x0660)} | {"\u0670", "\u0640"}
ARABIC_ALEFS = {"\u0623": "\u0627", "\u0625": "\u0627", "\u0622": "\u0627", "\u0671": "\u0627"}


def normalize(code, word, alphabet):
    """The stored (final upper-case) form of a dictionary spelling, or None to drop the word."""
    w = unicodedata.normalize("NFC", word.strip())
    if not w:
        return None
    if code == "de":
        w = w.replace("ß", "ss").replace("ẞ", "SS")
    elif code in ("tr", "az"):
        w = w.replace("i", "İ").replace("ı", "I")
    elif code == "el":
        w = _strip_marks(w)
    elif code == "nl":
        w = w.replace("ĳ", "ij").replace("Ĳ", "IJ")
    elif code == "ro":
        w = (w.replace("ş", "ș").replace("Ş", "Ș").replace("ţ", "ț").replace("Ţ", "Ț"))
    elif code in ("ru", "bg"):
        w = w.replace("ё", "е").replace("Ё", "Е")
    elif code == "fr":
        w = _strip_marks(w.replace("œ", "oe").replace("Œ", "OE").replace("æ", "ae").replace("Æ", "AE"))
    elif code == "es":
        w = _strip_marks(w, keep="ñÑ")
    elif code == "it":
        w = _strip_marks(w)
    elif code == "pt":
        # Tilde and cedilla alike: SITUACAO, never the half-folded SITUAÇAO.
        w = _strip_marks(w)
    elif code == "ar":
        w = "".join(ARABIC_ALEFS.get(c, c) for c in w if c not in ARABIC_MARKS)
    elif code == "hr":
        for lig, pair in (("ǆ", "dž"), ("ǅ", "Dž"), ("Ǆ", "DŽ"), ("ǉ", "lj"), ("ǈ", "Lj"),
                          ("Ǉ", "LJ"), ("ǌ", "nj"), ("ǋ", "Nj"), ("Ǌ", "NJ")):
            w = w.replace(lig, pair)
    # Letter by letter: a letter whose capital is two letters (ß outside German) drops the word.
    upper = [c.upper() for c in unicodedata.normalize("NFC", w)]
    if any(len(u) != 1 or u not in alphabet for u in upper):
        return None
    return "".join(upper)


def is_lower_spelling(code, word):
    """True for a spelling written all in lower case (proper nouns and acronyms are capitalised)."""
    if code == "ar":
        return True
    return word == word.lower() and any(c.isalpha() for c in word)


def star_first_letter_form(code, word):
    """A spelling of an upper-case answer that upper-cases back to it but differs from it.

    Letters whose lower case would not come back (Turkish dotted İ) stay upper case."""
    out = []
    for ch in word:
        low = ch.lower()
        if code in ("tr", "az") and ch == "I":
            low = "ı"
        if len(low) == 1 and low.upper() == ch and low != ch:
            out.append(low)
        else:
            out.append(ch)
    s = "".join(out)
    return s if s != word else None
