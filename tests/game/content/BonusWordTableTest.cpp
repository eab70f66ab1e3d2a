/*
 * Checks how a text pack becomes the bonus words of numbered levels. A compact pack opens with a
 * version line, a word count and a front-coded word list; a level's words are then those its
 * letters can spell, less the exceptions given after the dash. A plain pack has no such head and
 * spells the words out on the level line. Parse reads both, after which WordsOf, CountOf, Contains
 * and PlainText must agree. Damage to the list empties the whole table, while damage to a level
 * line empties that level.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/content/BonusDictionary.h"
#include "game/content/BonusWordTable.h"

namespace {

using game::BonusDictionary;
using game::BonusWordTable;
using Words = std::vector<std::u16string>;

// Four words (ETAS front-coded on ETA); the levels follow.
const std::string kHead = "%GLYPHORA BONUS WORDS 1\n4\n0ATE\n0ETA\n3S\n0TEAS\n";

// The numbers after the dash are gaps: how many candidates to keep before the next one is dropped.
// TAE spells ATE and ETA, so TAE-0 drops ATE at once and leaves ETA. A line starting with = spells
// its words out and is not checked against the list, which is how DOG gets in. Levels count from
// 1.
TEST(BonusWordTable, ACompactPackDerivesEachLevelFromItsLetters) {
  const auto table = BonusWordTable::Parse(kHead + "TAE-0\nTEAS-\nSEAT-0,1,0\n=x-ATE;DOG\n=\nEET-");
  ASSERT_EQ(table.size(), 6u);
  EXPECT_TRUE(table.Problems().empty());
  EXPECT_EQ(table.WordsOf(1), (Words{u"ETA"}));
  EXPECT_EQ(table.WordsOf(2), (Words{u"ATE", u"ETA", u"ETAS", u"TEAS"}));
  EXPECT_EQ(table.WordsOf(3), (Words{u"ETA"})) << "gaps: ATE, then one kept (ETA), then ETAS and TEAS";
  EXPECT_EQ(table.WordsOf(4), (Words{u"ATE", u"DOG"})) << "a verbatim line is read as a plain one";
  EXPECT_TRUE(table.WordsOf(5).empty());
  EXPECT_TRUE(table.WordsOf(6).empty()) << "one T: no word spells";
  EXPECT_TRUE(table.Contains(2, u"ETAS"));
  EXPECT_FALSE(table.Contains(1, u"ATE")) << "an exception is no bonus word";
  EXPECT_TRUE(table.Contains(4, u"DOG"));
  EXPECT_EQ(table.CountOf(2), 4u);
  EXPECT_EQ(table.CountOf(3), 1u);
  EXPECT_EQ(table.PlainText(), "TAE-ETA\nTEAS-ATE;ETA;ETAS;TEAS\nSEAT-ETA\nx-ATE;DOG\n\nEET-");
}

TEST(BonusWordTable, RepeatedAndMultiByteLettersAreCountedAsLetters) {
  // ب ر س are two-byte letters with the same first byte; ΑΡΩ is Greek.
  const std::vector<std::string> words = {"بر", "بس", "ببر", "ΑΡΩ", "EEL"};
  // Shared lengths are in bytes. The first two words have three bytes in common, one letter and
  // half of the next, so FrontCode goes back to 2.
  const std::string list = BonusDictionary::FrontCode(words);
  EXPECT_EQ(list, "0بر\n2س\n2بر\n0ΑΡΩ\n0EEL\n") << "a shared length never cuts a letter";
  const auto table =
      BonusWordTable::Parse("%GLYPHORA BONUS WORDS 1\n5\n" + list + "ربس-\nرببس-\nΩΡΑ-\nELE-\nELX-\nLEEE-");
  ASSERT_EQ(table.size(), 6u);
  EXPECT_EQ(table.WordsOf(1), (Words{u"بر", u"بس"})) << "one ب: not ببر";
  EXPECT_EQ(table.WordsOf(2), (Words{u"بر", u"بس", u"ببر"}));
  EXPECT_EQ(table.WordsOf(3), (Words{u"ΑΡΩ"}));
  EXPECT_EQ(table.WordsOf(4), (Words{u"EEL"}));
  EXPECT_TRUE(table.WordsOf(5).empty()) << "EEL needs two Es";
  EXPECT_EQ(table.WordsOf(6), (Words{u"EEL"}));
}

// The count is what reveals a cut list: 5 promised and two present. In the case that shares too
// much, 4S asks for four bytes of ATE, which has three.
TEST(BonusWordTable, ADamagedWordListLeavesThePackWithoutBonusWords) {
  struct Case {
    const char* name;
    std::string text;
    const char* logged;
  };
  const Case cases[] = {
      {"unknown version", "%GLYPHORA BONUS WORDS 2\n1\n0ATE\nTAE-", "is \"%GLYPHORA BONUS WORDS 2\""},
      {"no count", "%GLYPHORA BONUS WORDS 1\nmany\n0ATE\nTAE-", "no word count"},
      {"no second line", "%GLYPHORA BONUS WORDS 1", "no word count"},
      {"cut word list", "%GLYPHORA BONUS WORDS 1\n5\n0ATE\n0ETA", "ends after 2 of 5 words"},
      {"shares too much", "%GLYPHORA BONUS WORDS 1\n2\n0ATE\n4S\nTAE-", "shares more than the word before"},
      {"no shared length", "%GLYPHORA BONUS WORDS 1\n1\nATE\nTAE-", "no shared length"},
      {"a separator in a word", "%GLYPHORA BONUS WORDS 1\n2\n0ATE\n0A;T\nTAE-", "holds a ';' or '-'"},
      {"no levels", "%GLYPHORA BONUS WORDS 1\n1\n0ATE\n", "no level lines"},
      {"no levels, no line feed", "%GLYPHORA BONUS WORDS 1\n1\n0ATE", "no level lines"},
  };
  for (const auto& c : cases) {
    engine::Log::StartCapture();
    const auto table = BonusWordTable::Parse(c.text);
    // Both messages are needed: the particular cause and the result for the whole pack.
    const bool logged = engine::Log::Contains(c.logged, engine::LogLevel::Error) &&
                        engine::Log::Contains("no level has bonus words", engine::LogLevel::Error);
    engine::Log::StopCapture();
    EXPECT_TRUE(logged) << c.name;
    EXPECT_EQ(table.size(), 0u) << c.name;
    EXPECT_FALSE(table.Contains(1, u"ATE")) << c.name;
    EXPECT_FALSE(table.Problems().empty()) << c.name;
  }
}

TEST(BonusWordTable, ADamagedLevelLineLeavesOnlyThatLevelWithoutBonusWords) {
  // TAE has two candidates, so a gap of 9 runs past them. TAE-1,0 keeps ATE and drops ETA, then
  // asks for a third. The bare TAE lacks the dash.
  const char* const damaged[] = {"TAE-x", "TAE-0,,1", "TAE-1,", "TAE-1234567", "TAE", "TAE-9", "TAE-1,0"};
  for (const char* line : damaged) {
    engine::Log::StartCapture();
    // The damaged line stands between two good ones, so the checks also show that later levels
    // keep their numbers.
    const auto table = BonusWordTable::Parse(kHead + "TEAS-3\n" + line + "\nTAE-1");
    // The lookups run inside the capture, so an error logged while a level is read counts as well
    // as one from Parse.
    const Words words = table.WordsOf(2);
    const std::size_t count = table.CountOf(2);
    const bool found = table.Contains(2, u"ETA") || table.Contains(2, u"ATE");
    const bool logged = engine::Log::Contains("no bonus words", engine::LogLevel::Error);
    engine::Log::StopCapture();
    ASSERT_EQ(table.size(), 3u) << line;
    EXPECT_TRUE(words.empty()) << line;
    EXPECT_EQ(count, 0u) << line;
    EXPECT_FALSE(found) << line;
    EXPECT_TRUE(logged) << line;
    EXPECT_EQ(table.WordsOf(1), (Words{u"ATE", u"ETA", u"ETAS"})) << line << ": the other levels play";
    EXPECT_EQ(table.WordsOf(3), (Words{u"ATE"})) << line;
    std::vector<std::string> problems;
    // The damaged level keeps its letters and its line but loses the dash, so the levels after it
    // do not move up.
    EXPECT_EQ(table.PlainText(&problems), "TEAS-ATE;ETA;ETAS\nTAE\nTAE-ATE") << line;
    EXPECT_EQ(problems.size(), 1u) << line;
  }
}

TEST(BonusWordTable, APlainPackIsTheTextAsItIs) {
  // Starting with %GLYPHORA is not enough to be compact. Here that line is simply level 1 with the
  // word x, and the = of the third line has no special meaning.
  const std::string plain = "%GLYPHORA-x\nTAE-0\n=x-DOG";
  EXPECT_FALSE(BonusWordTable::IsCompact(plain));
  const auto table = BonusWordTable::Parse(plain);
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table.WordsOf(1), (Words{u"x"}));
  EXPECT_EQ(table.WordsOf(2), (Words{u"0"})) << "digits are words in the plain form";
  EXPECT_EQ(table.WordsOf(3), (Words{u"DOG"}));
  EXPECT_EQ(table.PlainText(), plain);
  // Candidates come from the shared word list, which a plain pack does not have.
  EXPECT_TRUE(table.CandidatesOf("TAE").empty());
}

}  // namespace
