"""Normalisation and star-word spelling rules: python3 tools/content/pipeline/test_lang.py"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lang  # noqa: E402

LANGS = lang.load_languages()


def norm(code, word):
    return lang.normalize(code, word, LANGS[code]["alphabet"])


class Normalize(unittest.TestCase):
    def test_one_rule_per_language(self):
        cases = [
            ("de", "straße", "STRASSE"), ("de", "größe", "GRÖSSE"),
            ("tr", "istanbul", "İSTANBUL"), ("tr", "ılık", "ILIK"), ("az", "iki", "İKİ"),
            ("el", "καλημέρα", "ΚΑΛΗΜΕΡΑ"), ("el", "πρωτεΐνη", "ΠΡΩΤΕΙΝΗ"), ("el", "λόγος", "ΛΟΓΟΣ"),
            ("nl", "ĳs", "IJS"), ("ro", "şcoală", "ȘCOALĂ"), ("ro", "ţară", "ȚARĂ"),
            ("ru", "ёлка", "ЕЛКА"), ("fr", "été", "ETE"), ("fr", "cœur", "COEUR"), ("fr", "garçon", "GARCON"),
            ("es", "niño", "NIÑO"), ("es", "canción", "CANCION"), ("es", "pingüino", "PINGUINO"),
            ("it", "città", "CITTA"), ("pt", "coração", "CORACAO"), ("pt", "situação", "SITUACAO"),
            ("es", "año", "AÑO"), ("es", "ano", "ANO"),
            ("ar", "مُدَرِّسَة", "مدرسة"), ("ar", "أحمر", "احمر"), ("ar", "إلى", "الى"), ("ar", "ســلام", "سلام"),
            ("hr", "ǉubav", "LJUBAV"), ("hr", "ǆep", "DŽEP"),
        ]
        for code, raw, want in cases:
            with self.subTest(code=code, raw=raw):
                self.assertEqual(norm(code, raw), want)

    def test_words_outside_the_alphabet_are_dropped(self):
        for code, raw in [("us", "don't"), ("us", "e-mail"), ("us", "mp3"), ("de", "café"),
                          ("sv", "café"), ("ru", "hello"), ("tr", "quiz"), ("pl", "ß")]:
            with self.subTest(code=code, raw=raw):
                self.assertIsNone(norm(code, raw))

    def test_every_stored_letter_is_one_utf16_unit(self):
        for code, info in LANGS.items():
            for ch in info["alphabet"]:
                self.assertLessEqual(ord(ch), 0xFFFF, code)
                self.assertEqual(ch, ch.upper(), code)


class StarWords(unittest.TestCase):
    def test_first_letter_form_upper_cases_back(self):
        for code, word in [("us", "CAT"), ("tr", "KIRMIZI"), ("tr", "İYİ"), ("el", "ΛΟΓΟΣ"), ("de", "GRÖSSE")]:
            with self.subTest(code=code, word=word):
                form = lang.star_first_letter_form(code, word)
                self.assertIsNotNone(form)
                self.assertNotEqual(form, word)
                self.assertEqual(form.upper(), word)

    def test_turkish_dotless_i_and_dotted_capital(self):
        self.assertEqual(lang.star_first_letter_form("tr", "KIZ"), "kız")
        self.assertEqual(lang.star_first_letter_form("tr", "İYİ"), "İyİ")

    def test_arabic_has_no_case(self):
        self.assertIsNone(lang.star_first_letter_form("ar", "كتاب"))


if __name__ == "__main__":
    unittest.main()
