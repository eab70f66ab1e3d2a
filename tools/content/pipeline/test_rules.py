"""Denied stems and the repetition rules of the levels: python3 tools/content/pipeline/test_rules.py"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import levels  # noqa: E402
import rules  # noqa: E402
import words  # noqa: E402


def listed(code):
    stems, exact, ok = words.listed_deny(code)
    return rules.DenyRules(code, stems=stems, exact=exact, ok=ok)


class DeniedStems(unittest.TestCase):
    def test_the_project_lists_catch_inflections_and_keep_ordinary_words(self):
        cases = [
            # slurs and vulgar words with their endings and clitics
            ("us", "WOGS", True), ("us", "DAGOS", True), ("us", "CHINKS", True), ("fr", "NEGRES", True),
            ("de", "NEGERIN", True), ("de", "TUNTEN", True), ("de", "ASS", True), ("ru", "СУЧКУ", True),
            ("ru", "НЕГРЫ", True), ("ru", "ЗАДНИЦУ", True), ("tr", "İBNELER", True), ("tr", "AMINA", True),
            ("tr", "SEKSİ", True), ("tr", "KALTAĞI", True), ("ar", "القحبة", True), ("ar", "العاهرة", True),
            ("ar", "زبي", True), ("pt", "ESTUPRO", True), ("es", "ANOS", True),
            # ordinary words that hold a denied stem or were once denied
            ("es", "NEGRO", False), ("es", "NEGROS", False), ("pt", "PRETO", False), ("pt", "PAU", False),
            ("es", "PISO", False), ("fr", "CONE", False), ("us", "ASSESS", False), ("us", "CLASS", False),
            ("de", "PUFFER", False), ("ar", "الجماعة", False), ("nl", "DELEN", False), ("de", "KARMA", False),
        ]
        for code, word, denied in cases:
            with self.subTest(code=code, word=word):
                self.assertEqual(listed(code).is_denied(word), denied)

    def test_short_entries_take_only_plurals_and_clitics(self):
        r = rules.DenyRules("ar", exact=["زب"])
        self.assertTrue(r.is_denied("الزب"))
        self.assertTrue(r.is_denied("زبي"))
        self.assertFalse(r.is_denied("زبدة"))  # butter
        r = rules.DenyRules("es", exact=["PIS"])
        self.assertTrue(r.is_denied("PISES"))
        self.assertFalse(r.is_denied("PISO"))

    def test_roman_numerals_only_in_latin_alphabets(self):
        for code, word, roman in [("us", "VII", True), ("us", "CLII", True), ("us", "MIX", True),
                                  ("us", "CIVIL", False), ("us", "LID", False), ("ru", "VII", False)]:
            with self.subTest(code=code, word=word):
                self.assertEqual(rules.is_roman(code, word), roman)


class Candidate:
    def __init__(self, seed, common, rank):
        self.seed, self.common, self.rank = seed, common, rank


class RepetitionLimits(unittest.TestCase):
    def setUp(self):
        self.rank = {w: i + 1 for i, w in enumerate(["THE", "AND", "ART", "RAT", "TAR", "STAR", "ARTS", "RATS",
                                                     "TSAR", "STRAND", "DARN", "RAND", "HAND"])}

    def test_an_answer_stops_at_three_percent_of_the_levels(self):
        limits = levels.Limits("us", 100, set())
        c = Candidate("STAR", ["STAR", "ART", "RAT", "TAR", "ARTS", "RATS", "TSAR"], self.rank)
        for _ in range(3):
            answers = limits.pick(c, 7, 20)
            self.assertIn("ART", answers)
            limits.commit(c, answers)
        self.rank["TARS"] = 50
        other = Candidate("TARS", ["TARS", "ART", "RAT", "TAR", "ARTS"], self.rank)
        self.assertEqual(limits.pick(other, 5, 20), ["TARS"], "every other word is at its cap")
        self.assertIsNone(limits.pick(Candidate("ART", ["ART"], self.rank), 3, 20), "the seed itself at its cap")

    def test_one_function_word_a_level_after_the_first_ten(self):
        limits = levels.Limits("us", 1000, {"THE", "AND"})
        c = Candidate("STRAND", ["STRAND", "AND", "THE", "ART", "DARN", "RAND", "STAR"], self.rank)
        self.assertEqual({"AND", "THE"} & set(limits.pick(c, 7, 10)), {"AND", "THE"})
        self.assertEqual(len({"AND", "THE"} & set(limits.pick(c, 7, 11))), 1)

    def test_close_levels_never_share_all_shorter_answers(self):
        limits = levels.Limits("us", 1000, set())
        first = Candidate("STAR", ["STAR", "ART", "RAT", "TAR"], self.rank)
        limits.commit(first, limits.fits(first, 4, 20))
        again = Candidate("TSAR", ["TSAR", "ART", "RAT", "TAR", "RATS"], self.rank)
        answers = limits.fits(again, 4, 21)
        self.assertNotEqual(limits.inner(again, answers), limits.inner(first, ["STAR", "ART", "RAT", "TAR"]))

    def test_an_arabic_word_and_its_article_form_are_one_answer(self):
        rank = {"كتاب": 1, "الكتاب": 2, "كتب": 3, "بكت": 4}
        limits = levels.Limits("ar", 1000, set())
        c = Candidate("الكتاب", ["الكتاب", "كتاب", "كتب", "بكت"], rank)
        answers = limits.pick(c, 4, 20)
        self.assertNotIn("كتاب", answers)
        self.assertEqual(rules.answer_key("ar", "الكتاب"), "كتاب")


if __name__ == "__main__":
    unittest.main()
