// The compact bonus packs: what the content tool writes reads back, with the game's reader, to
// exactly the words of the plain text, and the committed packs are in that form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/content/BonusWordTable.h"
#include "game/content/Utf16.h"
#include "tests/tools/content/Fixtures.h"
#include "tools/content/src/BonusPack.h"
#include "tools/content/src/Languages.h"
#include "tools/content/src/Lint.h"
#include "tools/content/src/PackFiles.h"
#include "tools/content/src/Utf.h"

namespace tools::content {
namespace {

// The game's words of every level of both tables agree, and the plain text comes back whole.
void ExpectSameLevels(const std::string& plain, const std::string& compact, const std::string& name) {
  const auto a = game::BonusWordTable::Parse(plain);
  const auto b = game::BonusWordTable::Parse(compact);
  ASSERT_EQ(a.size(), b.size()) << name;
  for (std::int32_t level = 1; level <= static_cast<std::int32_t>(a.size()); ++level) {
    const auto words = b.WordsOf(level);
    ASSERT_EQ(words, a.WordsOf(level)) << name << " level " << level;
    EXPECT_EQ(b.CountOf(level), words.size()) << name << " level " << level;
    for (const auto& w : words) EXPECT_TRUE(b.Contains(level, w)) << name << " level " << level;
  }
  EXPECT_EQ(b.PlainText(), plain) << name;
}

TEST(CompactBonus, EveryPlainTextComesBackWordForWord) {
  struct Case {
    const char* name;
    std::string plain;
    std::size_t coded, verbatim;
  };
  const Case cases[] = {
      // ATE and TEA are bonus words of the second level only: exceptions of the first.
      {"answers among the candidates", "TAE-ETA\nTEAS-ATE;ETA;TEA;SEAT;TEAS\nSEAT-ETA;TEA", 3, 0},
      {"a word that is no candidate", "TAE-ETA\nAB-ETA\nTEA-ETA", 2, 1},
      {"another order", "TAE-ETA;ATE\nTAE-ATE;ETA", 1, 1},
      {"a word twice", "TAE-ETA;ETA\nTAE-ETA", 1, 1},
      {"empty lines, lines without a dash, a final line feed", "\nTAE\nTAE-ETA\nTAE-\n", 2, 3},
      {"two dashes", "TAE-ETA-x\nTAE-ETA", 1, 1},
      {"an empty word, a digit, a comma", "TAE-ETA;\nTAE-ET4\nTAE-E,T\nTAE-ETA", 1, 3},
      {"letters that look like a verbatim line", "=TAE-ETA\nTAE-ETA", 1, 1},
      {"repeated letters", "EELS-EEL;ELS;LEE\nELS-ELS\nLEE-EEL;LEE", 3, 0},
      {"Arabic", "كةرف-ركة;فرة;فرك;فكة;كرف;كفة;كفر;فركة;كفرة\nكرف-فرك;كرف;كفر\nفكرة-فرك;فكة", 3, 0},
      {"Greek", "ΑΡΧΩ-ΑΡΩ;ΧΡΩ;ΑΡΧΩ;ΩΧΡΑ\nΩΡΑ-ΑΡΩ\nΧΩΡΑ-ΧΡΩ", 3, 0},
      {"nothing", "", 0, 1},
  };
  for (const auto& c : cases) {
    const CompactBonus compact = CompactBonusText(c.plain);
    ASSERT_TRUE(compact.ok) << c.name << ": " << compact.error;
    EXPECT_TRUE(game::BonusWordTable::IsCompact(compact.text)) << c.name;
    EXPECT_EQ(compact.coded, c.coded) << c.name;
    EXPECT_EQ(compact.verbatim, c.verbatim) << c.name;
    ExpectSameLevels(c.plain, compact.text, c.name);
    const PlainBonus back = PlainBonusText(compact.text);
    EXPECT_TRUE(back.ok) << c.name;
    EXPECT_EQ(back.text, c.plain) << c.name;
    EXPECT_EQ(CompactBonusText(c.plain).text, compact.text) << c.name << ": the same text gives the same pack";
  }
}

TEST(CompactBonus, TheListIsSortedAndFrontCodedAndTheLevelsHoldGaps) {
  const CompactBonus compact = CompactBonusText("SEAT-ETA\nTEAS-ATE;ETA;ETAS;TEAS\nTAE-ETA\nx-DOG");
  ASSERT_TRUE(compact.ok) << compact.error;
  EXPECT_EQ(compact.text,
            "%GLYPHORA BONUS WORDS 1\n5\n0ATE\n0DOG\n0ETA\n3S\n0TEAS\n"
            "SEAT-0,1,0\nTEAS-\nTAE-0\n=x-DOG");
  EXPECT_EQ(compact.words, 5u);
}

TEST(CompactBonus, ADamagedCompactTextIsNoPlainText) {
  const PlainBonus back = PlainBonusText("%GLYPHORA BONUS WORDS 1\n2\n0ATE\n0ETA\nTAE-5\nTAE-0");
  EXPECT_FALSE(back.ok);
  ASSERT_EQ(back.problems.size(), 1u);
  EXPECT_NE(back.problems[0].find("level 1"), std::string::npos) << back.problems[0];
  EXPECT_EQ(back.text, "TAE\nTAE-ETA") << "the damaged level is left without words, the others decode";
  EXPECT_FALSE(PlainBonusText("%GLYPHORA BONUS WORDS 1\n9\n0ATE").ok);
}

// lint decodes a compact pack and holds its words to the same rules; a damaged one is named.
TEST(CompactBonus, LintChecksTheDecodedWordsAndNamesADamagedPack) {
  test::TempDir dir;
  const auto assets = dir.Path() / "assets";
  test::WriteAssets(assets, "xx");
  const auto lang = test::TinyLanguage();
  std::string error;
  ASSERT_TRUE(WriteBonusPack(BonusPath(assets, "xx"), test::GoodBonus, error)) << error;
  auto issues = LintLanguage(lang, assets);
  EXPECT_TRUE(issues.empty()) << FormatIssue(issues.front());

  // EAT is an answer of level 1: as a bonus word there it breaks a rule, in either form.
  ASSERT_TRUE(
      WriteBonusPack(BonusPath(assets, "xx"), "TAE-EAT;ETA\nTRAP-APT;PAT;TAP;RAPT\nGDOS-SOD\nNEWT-WEN;WET", error))
      << error;
  issues = LintLanguage(lang, assets);
  ASSERT_EQ(issues.size(), 1u);
  EXPECT_EQ(issues[0].rule, "bonus-is-answer");
  EXPECT_EQ(issues[0].line, 1);

  ASSERT_TRUE(
      WritePacked(BonusPath(assets, "xx"), "%GLYPHORA BONUS WORDS 1\n1\n0ETA\nTAE-7\nTRAP-\nGDOS-\nNEWT-", error));
  issues = LintLanguage(lang, assets);
  ASSERT_FALSE(issues.empty());
  EXPECT_EQ(issues[0].rule, "unreadable");
  EXPECT_NE(issues[0].message.find("damaged compact bonus pack: level 1"), std::string::npos) << issues[0].message;
}

// The committed packs are compact, the tool decodes them (as lint, dump and stats do) and writes
// from that text the very pack that ships, which the game's reader decodes to that text again
// (CompactBonusText checks it). The game's own lists are compared on a sample of levels: a full
// pass over every level of 28 languages would only repeat the same derivation.
TEST(CompactBonus, TheShippedPacksAreCompactAndTheGameReadsWhatTheToolDecodes) {
  const std::filesystem::path assets = GLYPHORA_ASSETS_DIR;
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  // A sanitizer makes every derivation some thirty times slower: a short Latin-script list and
  // Arabic (the most exceptions) stand for the rest there; the lint stage decodes every pack anyway.
  const std::vector<std::string> codes = {"az", "ar"};
#else
  std::vector<std::string> codes;
  for (const Language& lang : Languages()) codes.push_back(lang.code);
#endif
  for (const std::string& code : codes) {
    const Language& lang = *FindLanguage(code);
    const auto path = BonusPath(assets, lang.code);
    const ReadResult stored = ReadPacked(path);
    ASSERT_TRUE(stored.ok) << path << ": " << stored.error;
    ASSERT_TRUE(game::BonusWordTable::IsCompact(stored.text)) << path;
    const ReadResult plain = ReadBonusPack(path);
    ASSERT_TRUE(plain.ok) << path << ": " << plain.error;
    const CompactBonus again = CompactBonusText(plain.text);
    ASSERT_TRUE(again.ok) << path << ": " << again.error;
    EXPECT_EQ(again.text, stored.text) << path << ": repack would write the same pack";
    EXPECT_EQ(again.verbatim, 0u) << path << ": every level is coded";

    const auto game = game::BonusWordTable::Parse(stored.text);
    const auto lines = Split(plain.text, '\n');
    ASSERT_EQ(game.size(), lines.size()) << path;
    for (std::size_t i = 0; i < lines.size(); i += 37) {
      const auto level = static_cast<std::int32_t>(i + 1);
      const auto fields = Split(lines[i], '-');
      std::vector<std::u16string> words;
      if (fields.size() > 1 && !fields[1].empty())
        for (const auto w : Split(fields[1], ';')) words.push_back(game::ToUtf16(w));
      ASSERT_EQ(game.WordsOf(level), words) << path << " level " << level;
      ASSERT_EQ(game.CountOf(level), words.size()) << path << " level " << level;
    }
  }
}

}  // namespace
}  // namespace tools::content
