/*
 * Exercises the content tool on real files: lint, dump and repack through its command line, and
 * packing, merging, statistics and the language table by direct calls. The file tests fill a
 * temporary folder, run one operation, then read the results back and compare them with the
 * fixture text. Command-line tests also pin the exit codes: 0 for success, 1 when a check or a
 * file fails, 2 for arguments the tool cannot use. Bonus packs need care when read back, since
 * ReadPacked returns the stored compact form and ReadBonusPack the plain lines.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/content/Packed.h"
#include "game/content/BonusWordTable.h"
#include "tests/tools/content/Fixtures.h"
#include "tools/content/src/Build.h"
#include "tools/content/src/Cli.h"
#include "tools/content/src/Lint.h"
#include "tools/content/src/PackFiles.h"
#include "tools/content/src/Stats.h"
#include "tools/content/src/Texts.h"
#include "tools/content/src/Utf.h"

namespace tools::content {
namespace {

using test::TempDir;

// Runs the command line in-process with its output captured. The strings are overwritten, not
// appended to, so one pair can serve several runs in a test.
int RunTool(const std::vector<std::string>& args, std::string* out = nullptr, std::string* err = nullptr) {
  std::ostringstream o, e;
  int rc = RunCli(args, o, e);
  if (out) *out = o.str();
  if (err) *err = e.str();
  return rc;
}

TEST(LintFiles, WrittenAssetsPassAndDamageIsReported) {
  TempDir dir;
  const auto assets = dir.Path() / "assets";
  test::WriteAssets(assets, "xx");
  auto lang = test::TinyLanguage();
  auto issues = LintLanguage(lang, assets);
  EXPECT_TRUE(issues.empty()) << FormatIssue(issues.front());

  // The packed files carry the tool's header and decode to the text written.
  auto raw = ReadFile(LevelsPath(assets, "xx"));
  ASSERT_TRUE(raw.ok);
  EXPECT_EQ(raw.text.substr(0, 8), PackHeader);
  EXPECT_EQ(ReadPacked(LevelsPath(assets, "xx")).text, test::GoodLevels);

  std::string error;
  // WriteFileAtomic stores the bytes as given, without packing them, so no gzip stream follows the
  // first eight characters.
  WriteFileAtomic(BonusPath(assets, "xx"), "GLYPHORAnot gzip at all", error);
  std::filesystem::remove(SpecialPath(assets, "xx"));
  issues = LintLanguage(lang, assets);
  // Exactly two issues, the bonus file before the special one: the levels and the texts are still
  // linted and stay free of findings.
  ASSERT_EQ(issues.size(), 2u);
  EXPECT_EQ(issues[0].rule, "unreadable");
  EXPECT_EQ(issues[0].file, BonusPath(assets, "xx").string());
  EXPECT_EQ(issues[1].file, SpecialPath(assets, "xx").string());
}

TEST(Cli, LintExitCodesFollowTheChecks) {
  TempDir dir;
  const auto assets = dir.Path() / "assets";
  // "us" needs 5,000 playable levels: the four-line fixture must fail, naming the rule.
  test::WriteAssets(assets, "us");
  std::string out, err;
  // The findings go to the error stream, and the exit code 1 keeps them apart from the bad
  // arguments below, which give 2: an unknown language, an unknown command and an option without
  // its value.
  EXPECT_EQ(RunTool({"lint", "--assets", assets.string(), "--lang", "us"}, &out, &err), 1);
  EXPECT_NE(err.find("level-count"), std::string::npos) << err;
  EXPECT_EQ(RunTool({"lint", "--assets", assets.string(), "--lang", "zz"}), 2);
  EXPECT_EQ(RunTool({"frobnicate"}), 2);
  EXPECT_EQ(RunTool({"lint", "--assets"}), 2);
}

TEST(Cli, DumpPrintsAPackOrOneLine) {
  TempDir dir;
  const auto assets = dir.Path() / "assets";
  test::WriteAssets(assets, "xx");
  std::string out, err;
  ASSERT_EQ(RunTool({"dump", LevelsPath(assets, "xx").string()}, &out), 0);
  // The stored text has no final line feed; dump adds one.
  EXPECT_EQ(out, std::string(test::GoodLevels) + "\n");
  ASSERT_EQ(RunTool({"dump", LevelsPath(assets, "xx").string(), "--line", "2"}, &out), 0);
  EXPECT_EQ(out, "line 2: letters TRAP\n  ART\n  PAR\n  RAP\n  TRAP\n  PART\n");
  EXPECT_EQ(RunTool({"dump", LevelsPath(assets, "xx").string(), "--line", "9"}, &out, &err), 1);
  EXPECT_EQ(RunTool({"dump", (assets / "missing").string()}, &out, &err), 1);

  // A compact bonus pack shows its plain lines.
  std::string error;
  ASSERT_TRUE(WriteBonusPack(BonusPath(assets, "xx"), test::GoodBonus, error)) << error;
  ASSERT_EQ(RunTool({"dump", BonusPath(assets, "xx").string()}, &out), 0);
  EXPECT_EQ(out, std::string(test::GoodBonus) + "\n");
  ASSERT_EQ(RunTool({"dump", BonusPath(assets, "xx").string(), "--line", "2"}, &out), 0);
  EXPECT_EQ(out, "line 2: letters TRAP\n  APT\n  PAT\n  TAP\n  RAPT\n");
}

// A pack as a weaker packer writes it: the text in one stored (uncompressed) deflate block.
std::string StoredPack(const std::string& text) {
  // CRC-32 as gzip uses it, one bit at a time: start from all ones, process the low bit first,
  // invert at the end.
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const unsigned char c : text) {
    crc ^= c;
    // 0u - (crc & 1u) is a mask without a branch: all ones when the low bit is set, so the
    // polynomial is applied, and zero otherwise.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  crc = ~crc;
  // Writes the low n bytes of v, least significant first, as gzip and deflate require: le(0x1234,
  // 2) gives the bytes 34 12.
  auto le = [](std::uint32_t v, int n) {
    std::string b;
    for (int i = 0; i < n; ++i) b.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
    return b;
  };
  // The length field of a stored block has 16 bits, so the text may hold at most 65,535 bytes.
  const auto n = static_cast<std::uint32_t>(text.size());
  // The pack header comes first, then the ten-byte gzip header, whose length is passed explicitly
  // because it contains zero bytes that would end a C string. The byte 01 marks a final, stored
  // block; its length and the complement of that length follow, then the text. The checksum and
  // the size of the text close the stream.
  return std::string(PackHeader) + std::string("\x1f\x8b\x08\0\0\0\0\0\x02\xff", 10) + "\x01" + le(n, 2) +
         le(~n & 0xFFFF, 2) + text + le(crc, 4) + le(n, 4);
}

TEST(Cli, RepackKeepsEveryTextAndShrinksTheFiles) {
  TempDir dir;
  const auto assets = dir.Path() / "assets";
  test::WriteAssets(assets, "us");
  std::string bonus = test::GoodBonus;
  // 21 copies make 84 lines and 1,091 bytes: well within one stored block, and repetitive enough
  // for compression to show clearly in the file size.
  for (int i = 0; i < 20; ++i) bonus += std::string("\n") + test::GoodBonus;
  std::string error;
  ASSERT_TRUE(WriteFileAtomic(BonusPath(assets, "us"), StoredPack(bonus), error));
  ASSERT_EQ(ReadPacked(BonusPath(assets, "us")).text, bonus) << "the stored pack reads";
  // Taken before the repack, which overwrites the file.
  const auto storedSize = std::filesystem::file_size(BonusPath(assets, "us"));

  std::string out, err;
  // The fixture is too short for "us" (level-count), so the check after the repack fails, as lint does.
  EXPECT_EQ(RunTool({"repack", "--assets", assets.string(), "--lang", "us"}, &out, &err), 1);
  EXPECT_NE(err.find("level-count"), std::string::npos) << err;
  EXPECT_EQ(ReadPacked(LevelsPath(assets, "us")).text, test::GoodLevels);
  // The plain text survives even though the stored form changes, so this goes through
  // ReadBonusPack, while the next check looks at the stored text itself.
  EXPECT_EQ(ReadBonusPack(BonusPath(assets, "us")).text, bonus);
  EXPECT_TRUE(game::BonusWordTable::IsCompact(ReadPacked(BonusPath(assets, "us")).text))
      << "the bonus words are written in the compact form";
  EXPECT_EQ(ReadPacked(SpecialPath(assets, "us")).text, test::GoodSpecial);
  EXPECT_LT(std::filesystem::file_size(BonusPath(assets, "us")), storedSize);
  EXPECT_EQ(ReadFile(BonusPath(assets, "us")).text.substr(0, 8), PackHeader);

  // A pack that cannot be read is named and left as it is.
  ASSERT_TRUE(WriteFileAtomic(SpecialPath(assets, "us"), "GLYPHORAnot gzip at all", error));
  // The level-count finding alone already gives 1 here, so the checks on the message and the file
  // contents are what show how the damaged pack was handled.
  EXPECT_EQ(RunTool({"repack", "--assets", assets.string(), "--lang", "us"}, &out, &err), 1);
  EXPECT_NE(err.find(SpecialPath(assets, "us").string()), std::string::npos) << err;
  EXPECT_EQ(ReadFile(SpecialPath(assets, "us")).text, "GLYPHORAnot gzip at all");
  EXPECT_EQ(RunTool({"repack", "--assets", assets.string(), "--lang", "zz"}), 2);
}

TEST(Stats, CountsSizesAnswersBonusAndStars) {
  // The levels have 3, 5, 4 and 4 answers, so sorted 3, 4, 4, 5 with median 4. The bonus counts
  // are 1, 4, 1 and 2. Two special lines name a word after the dash, which makes two stars.
  auto s = ComputeStats(test::GoodLevels, test::GoodBonus, test::GoodSpecial);
  EXPECT_EQ(s.levels, 4u);
  EXPECT_EQ(s.bySize.at(3), 1u);
  EXPECT_EQ(s.bySize.at(4), 3u);
  EXPECT_EQ(s.answers.min, 3u);
  EXPECT_EQ(s.answers.median, 4u);
  EXPECT_EQ(s.answers.max, 5u);
  EXPECT_EQ(s.bonus.min, 1u);
  EXPECT_EQ(s.bonus.max, 4u);
  EXPECT_EQ(s.stars, 2u);
  auto text = FormatStats("xx", s);
  EXPECT_NE(text.find("4 levels (1 playable)"), std::string::npos) << text;

  // The repetition table: levels per answer, most repeated first, and the slots of words in 5+ levels.
  std::string levels;
  // Six TRAP levels with four answers each give 24 slots, and the NEWT level adds four: 28 in all.
  // Only the TRAP answers occur in five or more levels, hence 24 of 28.
  for (int i = 0; i < 6; ++i) levels += "TRAP-ART;PAR;RAP;TRAP\n";
  levels += "NEWT-NET;TEN;WENT;NEWT";
  auto r = ComputeStats(levels, "", "");
  ASSERT_GE(r.answerLevels.size(), 2u);
  // ART, PAR, RAP and TRAP all occur six times; the tie is resolved with ART first.
  EXPECT_EQ(r.answerLevels[0], (std::pair<std::string, std::size_t>{"ART", 6}));
  EXPECT_EQ(r.answerSlots, 28u);
  EXPECT_EQ(r.slotsInFivePlus, 24u);
  auto table = FormatStats("xx", r, 2);
  EXPECT_NE(table.find("answer slots in words of 5+ levels: 24 of 28 (85.7%)"), std::string::npos) << table;
  // The limit of 2 keeps ART and PAR. Their share is 6 of 7 levels, 85.7%, which happens to equal
  // the slot share of 24 of 28.
  EXPECT_NE(table.find("most repeated answers (levels, share of levels): ART 6 (85.7%) PAR 6 (85.7%)\n"),
            std::string::npos)
      << table;
}

TEST(Texts, MergeAddsTutorialWordsInTheFixedKeyOrder) {
  // nlohmann::json sorts its keys, so the input reaches MergeTexts in alphabetical order and the
  // fixed order has to come from the merge.
  nlohmann::json translated = nlohmann::json::parse(test::TextsJson());
  translated.erase("first_word");
  translated.erase("second_word");
  translated["unused_key"] = "dropped";
  auto merged = MergeTexts(translated.dump(), "EAT", "TEA");
  ASSERT_TRUE(merged.ok) << merged.error;
  // ordered_json keeps the order of the file; the sorting json type would hide a wrong key order.
  // Comparing the whole list also shows that unused_key was dropped.
  auto doc = nlohmann::ordered_json::parse(merged.json);
  std::vector<std::string> keys;
  for (auto it = doc.begin(); it != doc.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, TextKeys());
  EXPECT_EQ(doc["first_word"], "EAT");
  EXPECT_EQ(doc["second_word"], "TEA");
  EXPECT_EQ(merged.json.back(), '\n');
  // The same input gives the same bytes.
  EXPECT_EQ(MergeTexts(translated.dump(), "EAT", "TEA").json, merged.json);

  // A missing translation is an error that names the key, unlike the surplus key above, which is
  // left out silently.
  translated.erase("rate_us");
  auto broken = MergeTexts(translated.dump(), "EAT", "TEA");
  EXPECT_FALSE(broken.ok);
  EXPECT_NE(broken.error.find("rate_us"), std::string::npos);
  EXPECT_FALSE(MergeTexts("not json", "EAT", "TEA").ok);
}

TEST(Texts, PlaceholdersAreBracedNumbers) {
  EXPECT_EQ(Placeholders("Level {0}"), (std::set<std::string>{"{0}"}));
  // The result is a set: the repeated {0} counts once and the order in the text does not matter.
  EXPECT_EQ(Placeholders("{1} of {0}, {0}"), (std::set<std::string>{"{0}", "{1}"}));
  // Empty braces, a letter and an unclosed brace are all ordinary text.
  EXPECT_TRUE(Placeholders("{} {x} {0").empty());
}

TEST(PackLanguage, PacksPipelineOutputAndWritesTheLanguageFile) {
  TempDir dir;
  const auto work = dir.Path() / "work";
  const auto assets = dir.Path() / "assets";
  std::string error;
  WriteFileAtomic(work / "l.txt", test::GoodLevels, error);
  WriteFileAtomic(work / "b.txt", test::GoodBonus, error);
  WriteFileAtomic(work / "s.txt", test::GoodSpecial, error);
  WriteFileAtomic(work / "tutorial.json", R"({"first_word":"EAT","second_word":"TEA"})", error);
  std::string message;
  EXPECT_FALSE(PackLanguage("xx", work, dir.Path() / "texts-missing.json", assets, message));
  EXPECT_NE(message.find("no translated texts"), std::string::npos) << message;

  WriteFileAtomic(dir.Path() / "xx.json", test::TextsJson("", ""), error);
  ASSERT_TRUE(PackLanguage("xx", work, dir.Path() / "xx.json", assets, message)) << message;
  // Lint compares the texts with the English ones, so that file must exist before LintLanguage
  // runs.
  WriteFileAtomic(LanguagePath(assets, "us"), test::TextsJson(), error);
  auto issues = LintLanguage(test::TinyLanguage(), assets);
  EXPECT_TRUE(issues.empty()) << FormatIssue(issues.front());
  auto doc = nlohmann::json::parse(ReadFile(LanguagePath(assets, "xx")).text);
  EXPECT_EQ(doc["first_word"], "EAT");

  // The bonus words are written in the compact form, the same bytes every time.
  const std::string bonusBytes = ReadFile(BonusPath(assets, "xx")).text;
  EXPECT_TRUE(game::BonusWordTable::IsCompact(ReadPacked(BonusPath(assets, "xx")).text));
  EXPECT_EQ(ReadBonusPack(BonusPath(assets, "xx")).text, test::GoodBonus);
  ASSERT_TRUE(PackLanguage("xx", work, dir.Path() / "xx.json", assets, message)) << message;
  // Packing again over the existing files must give identical bytes, so nothing that varies
  // between runs, such as a time stamp in the gzip header, may enter the pack.
  EXPECT_EQ(ReadFile(BonusPath(assets, "xx")).text, bonusBytes);
}

TEST(Utf, UpperCasingIsPerLetterAndSplitKeepsEmptyPieces) {
  EXPECT_EQ(ToUpper(U"\u0131stanbul"), U"ISTANBUL");  // dotless ı upper-cases to I
  EXPECT_EQ(ToUpper(U"\u03c2"), U"\u03a3");           // Greek final sigma
  std::u32string decoded;
  // C3 opens a two-byte sequence whose second byte is absent.
  EXPECT_FALSE(DecodeUtf8("\xC3", decoded));
  EXPECT_TRUE(DecodeUtf8("ĞÜŞ", decoded));
  EXPECT_EQ(decoded.size(), 3u);
  // The pieces are "a", "", "b" and "": neither the doubled nor the final separator is swallowed.
  EXPECT_EQ(Split("a;;b;", ';').size(), 4u);
  // A takes one UTF-16 unit and U+1F600 a surrogate pair, so 1 + 2 = 3.
  EXPECT_EQ(Utf16Length(U"A\U0001F600"), 3u);
}

TEST(Languages, TableHoldsTheTwentyEightContentLanguages) {
  EXPECT_EQ(Languages().size(), 28u);
  for (const auto& lang : Languages()) {
    EXPECT_EQ(lang.code.size(), 2u);
    EXPECT_FALSE(lang.alphabet.empty()) << lang.code;
    // Every alphabet letter must be its own upper case, because answers are written in upper case
    // and checked against the alphabet.
    for (char32_t c : lang.alphabet) EXPECT_EQ(ToUpper(c), c) << lang.code << " has a lower-case letter";
    for (char32_t c : lang.alphabet) EXPECT_LE(c, 0xFFFFu) << lang.code << ": one UTF-16 unit per letter";
  }
  EXPECT_EQ(FindLanguage("us")->minLevels, 5000);
  EXPECT_EQ(FindLanguage("ms")->minLevels, 600);
  // The word rules the pipeline wrote come with every language: denied words and function words.
  for (const auto& lang : Languages()) {
    EXPECT_FALSE(lang.functionWords.empty()) << lang.code;
    // Either kind of denied word is enough; only a language with neither fails.
    EXPECT_FALSE(lang.deny.stems.empty() && lang.deny.exact.empty()) << lang.code;
  }
  EXPECT_TRUE(FindLanguage("tr")->HasLetter(U'\u0130'));
  EXPECT_FALSE(FindLanguage("tr")->HasLetter(U'i'));
  // English is listed under "us", and an unknown code gives a null pointer, so callers have to
  // check before they dereference.
  EXPECT_EQ(FindLanguage("en"), nullptr);
}

}  // namespace
}  // namespace tools::content
