/*
 * Tests of the rules that judge words: first the deny list on its own, then the lint passes that
 * put findings into an issue list. The tests build small languages, some with denied stems or
 * function words added, run level, bonus or tutorial data through a pass and look findings up by
 * rule name and line. Generated levels are numbered from 1, so the level at index i has line i +
 * 1. A test empties the list before checking that a later pass stays quiet about a rule that fired
 * earlier, so an old finding cannot answer for a new one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/content/Fixtures.h"
#include "tools/content/src/Lint.h"

namespace tools::content {
namespace {

using test::TinyLanguage;

// Tells whether a finding of this rule exists; a negative line, the default, accepts one at
// whatever level, while a given line must match exactly.
bool Has(const std::vector<Issue>& issues, const std::string& rule, int line = -1) {
  for (const auto& i : issues) {
    if (i.rule == rule && (line < 0 || i.line == line)) return true;
  }
  return false;
}

std::string Names(const std::vector<Issue>& issues) {
  std::string out;
  for (const auto& i : issues) out += FormatIssue(i) + "\n";
  return out;
}

// A language denying "BRAT" with its endings, the short "RAT" as written (and plural), and "BRATWURST"-like
// ordinary words kept by the reviewed list.
Language DenyingLanguage() {
  auto lang = TinyLanguage();
  lang.deny.stems = {U"BRAT"};
  lang.deny.exact = {U"RAT"};
  // BRATS would otherwise be denied as BRAT plus S, and MIX reads as a Roman numeral; the tests
  // expect this list to spare both.
  lang.deny.ok = {U"BRATS", U"MIX"};
  lang.deny.suffixes = {U"S", U"TY", U"TIER"};
  lang.deny.shortSuffixes = {U"S"};
  lang.deny.depth = 2;
  return lang;
}

TEST(DenyRules, StemsTakeEndingsAndCliticsButNotEveryWordHoldingThem) {
  auto lang = DenyingLanguage();
  lang.deny.prefixes = {U"AL"};
  struct Case {
    const char32_t* word;
    bool denied;
  } cases[] = {
      {U"BRAT", true},      {U"BRATTY", true}, {U"BRATTYS", true},  // up to two endings chain
      {U"BRATTYSS", false},                                         // a third does not
      {U"ALBRAT", true},                                            // a clitic before the stem
      {U"BRATS", false},                                            // reviewed as ordinary
      {U"ABRAT", false},    {U"BRATX", false},                      // other letters around the stem
      {U"RAT", true},       {U"RATS", true},   {U"ALRAT", true},    // a short entry, its plural, a clitic
      {U"RATTY", false},    {U"PRAT", false},  {U"RATE", false},    // a short entry takes no other endings
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lang.deny.IsDenied(c.word), c.denied)
        << std::string(c.word, c.word + std::char_traits<char32_t>::length(c.word));
  }
}

TEST(WordRules, DeniedWordsAndRomanNumeralsFireInAnswersAndBonusWords) {
  auto lang = DenyingLanguage();
  std::vector<Issue> issues;
  const std::string levels = "BART-ART;BAT;TAB;BRAT\nVIIX-VII;VIX;XII\nMIXE-MIX;EMI;MIXE\nNEWT-NET;TEN;WENT;NEWT";
  auto parsed = LintLevelText(lang, levels, "xxl", issues);
  EXPECT_TRUE(Has(issues, "denied-word", 1)) << Names(issues);
  EXPECT_TRUE(Has(issues, "roman-numeral", 2)) << Names(issues);
  EXPECT_FALSE(Has(issues, "roman-numeral", 3)) << "MIX is kept as a word: " << Names(issues);
  issues.clear();
  LintBonusText(lang, "BART-RAT;ARB\nVIIX-IIX\nMIXE-XIM\nNEWT-WEN", "xxb", parsed, issues);
  EXPECT_TRUE(Has(issues, "denied-word", 1)) << Names(issues);
  EXPECT_FALSE(Has(issues, "roman-numeral", 2)) << "IIX is no numeral: " << Names(issues);
}

// n levels, each with a four-letter wheel and two three-letter answers no other level has.
std::vector<LevelLine> Levels(int n) {
  std::vector<LevelLine> out;
  for (int i = 0; i < n; ++i) {
    // A different code point per level (0x100 for the first, 0x101 for the next) goes into the
    // wheel and both short answers, so no two generated levels share a word and repetition
    // findings come from what a test adds.
    const std::u32string mark(1, static_cast<char32_t>(0x100 + i));
    LevelLine l;
    l.line = i + 1;
    l.wheel = U"W" + mark + U"QQ";
    l.answers = {l.wheel, U"A" + mark + U"B", U"C" + mark + U"D"};
    out.push_back(l);
  }
  return out;
}

TEST(WordRules, AnAnswerInMoreThanThreePercentOfTheLevelsFires) {
  auto lang = TinyLanguage();
  auto levels = Levels(103);  // 100 playable: three levels at most
  // Indexes 4, 30 and 70 are levels 5, 31 and 71. Three uses in 100 playable levels are exactly 3
  // percent and pass; the fourth, added below, makes 4 percent and is reported at level 5.
  for (int i : {4, 30, 70}) levels[static_cast<std::size_t>(i)].answers.push_back(U"OFT");
  std::vector<Issue> issues;
  LintRepetition(lang, levels, 100, "xxl", issues);
  EXPECT_FALSE(Has(issues, "repeated-answer")) << Names(issues);
  levels[90].answers.push_back(U"OFT");
  LintRepetition(lang, levels, 100, "xxl", issues);
  EXPECT_TRUE(Has(issues, "repeated-answer", 5)) << "named at its first level: " << Names(issues);
}

TEST(WordRules, FunctionWordsSameAnswersAndTheArabicArticle) {
  auto lang = TinyLanguage();
  lang.functionWords = {U"THE", U"AND"};
  auto levels = Levels(120);
  for (int i : {9, 10}) {  // levels 10 and 11
    levels[static_cast<std::size_t>(i)].answers.push_back(U"THE");
    levels[static_cast<std::size_t>(i)].answers.push_back(U"AND");
  }
  // Levels 40 and 90 (50 apart) and 100 and 151 would share all answers but the full-wheel word.
  for (int i : {39, 89})
    levels[static_cast<std::size_t>(i)].answers = {levels[static_cast<std::size_t>(i)].wheel, U"ONE", U"TWO"};
  for (int i : {99})
    levels[static_cast<std::size_t>(i)].answers = {levels[static_cast<std::size_t>(i)].wheel, U"SIX", U"TEN"};
  // The copy sits at index 120 but is numbered 151, so it is 51 away from level 100 by line number
  // and 21 by position; the expectation below holds only if the rule measures by line.
  levels.push_back(levels[99]);
  levels.back().line = 151;
  std::vector<Issue> issues;
  LintRepetition(lang, levels, 200, "xxl", issues);
  EXPECT_FALSE(Has(issues, "function-words", 10)) << "the first ten levels are free";
  EXPECT_TRUE(Has(issues, "function-words", 11)) << Names(issues);
  EXPECT_TRUE(Has(issues, "same-answers", 90)) << Names(issues);
  EXPECT_FALSE(Has(issues, "same-answers", 151)) << "51 levels apart: " << Names(issues);

  auto arabic = TinyLanguage("ar");
  LevelLine l;
  l.line = 12;
  l.wheel = U"\u0627\u0644\u0628\u0627\u0628";                             // الباب
  l.answers = {U"\u0627\u0644\u0628\u0627\u0628", U"\u0628\u0627\u0628"};  // الباب and باب
  issues.clear();
  LintRepetition(arabic, {l}, 1, "arl", issues);
  EXPECT_TRUE(Has(issues, "article-pair", 12)) << Names(issues);
  issues.clear();
  LintRepetition(lang, {l}, 1, "xxl", issues);
  EXPECT_FALSE(Has(issues, "article-pair")) << "only Arabic folds the article";
}

TEST(WordRules, TutorialWordsAreNoFunctionWords) {
  auto lang = TinyLanguage();
  lang.functionWords = {U"EAT"};
  std::vector<Issue> issues;
  auto levels = LintLevelText(lang, test::GoodLevels, "xxl", issues);
  LintLanguageText(lang, test::TextsJson("EAT", "TEA"), test::TextsJson(), "xxt", levels, issues);
  EXPECT_TRUE(Has(issues, "tutorial-function-word")) << Names(issues);
  issues.clear();
  // The same texts are checked with a fresh language that does not get the EAT entry set above,
  // which shows that the finding comes from that list.
  LintLanguageText(TinyLanguage(), test::TextsJson("EAT", "TEA"), test::TextsJson(), "xxt", levels, issues);
  EXPECT_FALSE(Has(issues, "tutorial-function-word"));
}

}  // namespace
}  // namespace tools::content
