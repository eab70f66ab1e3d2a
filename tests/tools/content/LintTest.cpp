/*
 * Feeds small texts to the lint functions and checks which rules they report and on which line.
 * Most cases start from the valid fixtures, swap one line or value with WithLine, ReplaceFirst or
 * Without, and look for the expected rule with Has. LintLevelText has to run first, because the
 * levels it returns are an input of the bonus, special and language-text checks; the BonusSpecial
 * fixture does this before each of its tests. The caller passes in the vector that receives the
 * issues, so cases that must not see each other's findings use separate vectors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/tools/content/Fixtures.h"
#include "tools/content/src/Lint.h"
#include "tools/content/src/Texts.h"

namespace tools::content {
namespace {

using test::GoodBonus;
using test::GoodLevels;
using test::GoodSpecial;
using test::TinyLanguage;

std::vector<std::string> Rules(const std::vector<Issue>& issues) {
  std::vector<std::string> out;
  out.reserve(issues.size());
  for (const auto& i : issues) out.push_back(i.rule);
  return out;
}

bool Has(const std::vector<Issue>& issues, const std::string& rule, int line = -1) {
  return std::any_of(issues.begin(), issues.end(),
                     [&](const Issue& i) { return i.rule == rule && (line < 0 || i.line == line); });
}

// Returns the text unchanged when `from` is absent, so a case built on a mistyped pattern would
// lint the valid text and fail for want of the expected issue.
std::string ReplaceFirst(std::string text, const std::string& from, const std::string& to) {
  auto at = text.find(from);
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

std::string Without(const std::string& json, const std::string& key) {
  auto doc = nlohmann::ordered_json::parse(json);
  doc.erase(key);
  return doc.dump();
}

// Replaces line n (1-based) of a text.
std::string WithLine(std::string text, int n, const std::string& line) {
  // Steps over n - 1 line feeds, then replaces up to the next one or the end of the text. For n =
  // 2 in GoodBonus the first feed is at 7, so start is 8 and end is 29. n must not exceed the
  // number of lines: a failed find returns npos, and adding 1 wraps start back to 0.
  std::size_t start = 0;
  for (int i = 1; i < n; ++i) start = text.find('\n', start) + 1;
  std::size_t end = text.find('\n', start);
  return text.replace(start, end == std::string::npos ? std::string::npos : end - start, line);
}

TEST(LintLevels, CleanFixturePasses) {
  std::vector<Issue> issues;
  auto levels = LintLevelText(TinyLanguage(), GoodLevels, "xxl", issues);
  LintBonusText(TinyLanguage(), GoodBonus, "xxb", levels, issues);
  LintSpecialText(TinyLanguage(), GoodSpecial, "xxs", levels, issues);
  LintLanguageText(TinyLanguage(), test::TextsJson(), test::TextsJson(), "xxt", levels, issues);
  EXPECT_TRUE(issues.empty()) << (issues.empty() ? "" : FormatIssue(issues.front()));
  ASSERT_EQ(levels.size(), 4u);
  EXPECT_EQ(levels[1].wheel, U"TRAP");
  EXPECT_EQ(levels[1].answers.size(), 5u);
}

struct LevelCase {
  const char* name;
  int line;
  const char* text;
  const char* rule;
};

class LevelRules : public ::testing::TestWithParam<LevelCase> {};

// Checks only that the expected rule is among those reported for the line, since one broken line
// may break further rules as well.
TEST_P(LevelRules, FiresOnTheBrokenLine) {
  const auto& c = GetParam();
  std::vector<Issue> issues;
  LintLevelText(TinyLanguage(), WithLine(GoodLevels, c.line, c.text), "xxl", issues);
  EXPECT_TRUE(Has(issues, c.rule, c.line)) << c.name << ": got " << ::testing::PrintToString(Rules(issues));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelRules,
    ::testing::Values(LevelCase{"no dash", 2, "TRAP ART;PAR;RAP;TRAP", "no-dash"},
                      LevelCase{"carriage return", 2, "TRAP-ART;PAR;RAP;TRAP\r", "carriage-return"},
                      LevelCase{"empty answer", 2, "TRAP-ART;;RAP;TRAP", "empty-answer"},
                      LevelCase{"trailing semicolon", 2, "TRAP-ART;PAR;TRAP;", "empty-answer"},
                      LevelCase{"lower-case answer", 2, "TRAP-ART;par;RAP;TRAP", "lower-case"},
                      LevelCase{"not spellable", 2, "TRAP-ART;PAT;TART;TRAP", "not-spellable"},
                      LevelCase{"duplicate answer", 2, "TRAP-ART;RAP;RAP;TRAP", "duplicate-answer"},
                      LevelCase{"no seed", 2, "TRAP-ART;PAR;RAP", "no-seed"},
                      LevelCase{"too few answers", 2, "TRAP-ART;TRAP", "answer-count"},
                      LevelCase{"too many answers", 2,
                                "STRAPE-APE;APT;ARE;ART;EAR;EAT;ERA;PAR;PAT;PEA;RAP;SAP;SEA;STRAPE", "answer-count"},
                      LevelCase{"short answer", 2, "TRAP-AT;ART;RAP;TRAP", "short-word"},
                      LevelCase{"foreign letter", 2, "TRAP-ART;PÄR;RAP;TRAP", "foreign-letter"},
                      LevelCase{"wheel too big", 2, "ABCDEFGHI-ABC;ABCD;ABCDEFGHI", "wheel-size"},
                      LevelCase{"wheel letter", 2, "TR4P-ART;RAP;TR4P", "wheel-letter"},
                      LevelCase{"repeated letter set", 3, "PART-ART;PAR;RAP;PART", "repeated-letters"},
                      LevelCase{"empty line", 2, "", "empty-line"},
                      LevelCase{"second dash", 2, "TRAP-ART;PAR;RAP;TRAP-X", "extra-field"},
                      LevelCase{"big wheel early", 2, "STRAPE-APE;ARE;STRAPE", "early-level-size"}),
    [](const ::testing::TestParamInfo<LevelCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, and they must be
      // unique. "lower-case answer" becomes lower_case_answer.
      std::string n = info.param.name;
      std::replace(n.begin(), n.end(), ' ', '_');
      std::replace(n.begin(), n.end(), '-', '_');
      return n;
    });

TEST(LintLevels, CountsPlayableLevelsWithoutTheLastThree) {
  auto lang = TinyLanguage();
  // Four lines less the last three leave one playable level, one short of this minimum.
  lang.minLevels = 2;
  std::vector<Issue> issues;
  LintLevelText(lang, GoodLevels, "xxl", issues);
  EXPECT_TRUE(Has(issues, "level-count", 0));
}

TEST(LintLevels, FinalLineFeedIsNoEmptyLevel) {
  std::vector<Issue> issues;
  auto levels = LintLevelText(TinyLanguage(), std::string(GoodLevels) + "\n", "xxl", issues);
  // The streamed message is evaluated only when the check fails, so front() is never called on an
  // empty vector here.
  EXPECT_TRUE(issues.empty()) << FormatIssue(issues.front());
  EXPECT_EQ(levels.size(), 4u);
}

TEST(LintLevels, IssueNamesFileLineAndRule) {
  std::vector<Issue> issues;
  // DOGGY needs a second G and a Y, neither of which the wheel GDOS offers.
  LintLevelText(TinyLanguage(), WithLine(GoodLevels, 3, "GDOS-DOG;GOD;GODS;DOGGY"), "assets/Data/xxl", issues);
  // The next check calls front() in its condition, so the test has to stop here if nothing was
  // found.
  ASSERT_FALSE(issues.empty());
  // rfind with position 0 can match only at the start, which makes this a prefix test that leaves
  // the rest of the message free.
  EXPECT_EQ(FormatIssue(issues.front()).rfind("assets/Data/xxl:3: not-spellable: answer \"DOGGY\"", 0), 0u)
      << FormatIssue(issues.front());
}

// Holds the levels parsed from GoodLevels. The issues of that parse stay in the member vector,
// which must be empty for tests that go on using it.
class BonusSpecial : public ::testing::Test {
 protected:
  std::vector<LevelLine> levels;
  std::vector<Issue> issues;
  void SetUp() override { levels = LintLevelText(TinyLanguage(), GoodLevels, "xxl", issues); }
};

TEST_F(BonusSpecial, BonusRules) {
  struct Case {
    int line;
    const char* text;
    const char* rule;
  } cases[] = {
      {2, "TRAP-APT;PART", "bonus-is-answer"},
      {2, "TRAP-APT;APT", "duplicate-bonus"},
      {2, "TRAP-APT;TAPA", "not-spellable"},
      {2, "TRAP-apt", "lower-case"},
      {2, "TRAP APT", "no-dash"},
      {2, "PART-APT", "wheel-mismatch"},
      {2, "TRAP-APT;", "empty-bonus"},
      {2, "TRAP-APT\r", "carriage-return"},
  };
  for (const auto& c : cases) {
    std::vector<Issue> found;
    LintBonusText(TinyLanguage(), WithLine(GoodBonus, c.line, c.text), "xxb", levels, found);
    EXPECT_TRUE(Has(found, c.rule, c.line)) << c.text << ": got " << ::testing::PrintToString(Rules(found));
  }
  std::vector<Issue> found;
  LintBonusText(TinyLanguage(), "TAE-ETA\nTRAP-APT", "xxb", levels, found);
  EXPECT_TRUE(Has(found, "line-count", 0));
}

TEST_F(BonusSpecial, EmptyBonusListIsFine) {
  LintBonusText(TinyLanguage(), WithLine(GoodBonus, 3, "GDOS-"), "xxb", levels, issues);
  EXPECT_TRUE(issues.empty());
}

// A special word must be an answer of its level, but its case may differ: pART passes as PART.
// TARP can be spelled from TRAP yet is no answer. Unlike in the level text, an empty line is
// accepted here.
TEST_F(BonusSpecial, SpecialRules) {
  struct Case {
    int line;
    const char* text;
    const char* rule;  // nullptr: no issue
  } cases[] = {
      {2, "TRAP-PART", nullptr},
      {2, "TRAP-pART", nullptr},
      {2, "TRAP", nullptr},
      {2, "", nullptr},
      {2, "TRAP-TARP", "special-not-answer"},
      {2, "TRAP-", "empty-special"},
      {2, "GDOS-PART", "wheel-mismatch"},
  };
  for (const auto& c : cases) {
    std::vector<Issue> found;
    LintSpecialText(TinyLanguage(), WithLine(GoodSpecial, c.line, c.text), "xxs", levels, found);
    if (c.rule) {
      EXPECT_TRUE(Has(found, c.rule, c.line)) << c.text << ": got " << ::testing::PrintToString(Rules(found));
    } else {
      EXPECT_TRUE(found.empty()) << c.text << ": got " << ::testing::PrintToString(Rules(found));
    }
  }
}

TEST_F(BonusSpecial, LanguageTextRules) {
  const std::string english = test::TextsJson();
  // Each call returns a fresh list, so every expectation sees the findings of its own text only.
  auto check = [&](const std::string& json, const Language& lang = TinyLanguage()) {
    std::vector<Issue> found;
    LintLanguageText(lang, json, english, "xxt", levels, found);
    return found;
  };
  EXPECT_TRUE(check(english).empty());
  // Valid JSON, but an array where an object of keys is needed; the next text is cut off in the
  // middle.
  EXPECT_TRUE(Has(check("[1,2]"), "bad-json"));
  EXPECT_TRUE(Has(check("{\"play\": "), "bad-json"));

  auto missing = Without(english, "rate_us");
  EXPECT_TRUE(Has(check(missing), "missing-key"));
  // The quotes in the pattern make it match a whole JSON value. Only the first key with this text
  // loses its placeholder; the others stay valid.
  auto noPlaceholder = ReplaceFirst(english, "\"text {0}\"", "\"text\"");
  EXPECT_TRUE(Has(check(noPlaceholder), "placeholder"));
  auto extraPlaceholder = ReplaceFirst(english, "\"text of play\"", "\"text {1}\"");
  EXPECT_TRUE(Has(check(extraPlaceholder), "placeholder"));
  EXPECT_TRUE(Has(check(ReplaceFirst(english, "\"text of sale\"", "\"\"")), "empty-text"));
  EXPECT_TRUE(Has(check(ReplaceFirst(english, "\"text of sale\"", "3")), "not-string"));

  // The first level has the wheel TAE and the answers ATE, EAT and TEA, and the tutorial words are
  // held against these.
  EXPECT_TRUE(Has(check(test::TextsJson("ATE", "ATE")), "tutorial-word"));  // the same answer twice
  EXPECT_TRUE(Has(check(test::TextsJson("EAT", "TAE")), "tutorial-word"));  // the wheel, no answer
  EXPECT_TRUE(Has(check(test::TextsJson("eat", "TEA")), "tutorial-word"));  // answers are upper case
  EXPECT_TRUE(Has(check(Without(english, "second_word")), "missing-key"));
}

TEST_F(BonusSpecial, ArabicTextsTakeTheNumberBesideThem) {
  auto arabic = TinyLanguage("ar");
  const std::string english = test::TextsJson();
  std::vector<Issue> found;
  // The English text has "{0}" where the Arabic one has none, and for the code "ar" this is no
  // placeholder mismatch.
  LintLanguageText(arabic, test::TextsJson("EAT", "TEA", true), english, "art", levels, found);
  EXPECT_TRUE(found.empty()) << FormatIssue(found.front());

  found.clear();
  LintLanguageText(arabic, english, english, "art", levels, found);  // "{0}" would show as it is
  EXPECT_TRUE(Has(found, "placeholder"));

  found.clear();
  // The stand-in word for the number would reach the screen as it is.
  auto standIn = test::TextsJson("EAT", "TEA", true);
  standIn = ReplaceFirst(standIn, "اربح عملات", "اربح " + std::string(ArabicNumberWord));
  LintLanguageText(arabic, standIn, english, "art", levels, found);
  EXPECT_TRUE(Has(found, "placeholder"));
}

}  // namespace
}  // namespace tools::content
