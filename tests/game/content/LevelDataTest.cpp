// The level file: packed reading, line parsing, the answer order and the level list component.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Packed.h"
#include "engine/core/Log.h"
#include "engine/scene/View.h"
#include "game/content/LevelData.h"
#include "game/content/PuzzleDirection.h"
#include "game/content/SafetyUtils.h"
#include "game/content/Utf16.h"
#include "tests/support/GameTestWorld.h"

namespace {

using game::LevelData;
using game::ToUtf16;
using game::ToUtf8;

// Copies by range and not from a C string, so zero bytes inside the packed data are kept.
std::string PackText(const std::string& text, const std::string& header = {}) {
  auto bytes = engine::Packed::Pack(text, header);
  return std::string(bytes.begin(), bytes.end());
}

// Keeps the order of the puzzle items, so comparing with its result checks the sorting as well as
// the content.
std::vector<std::string> Answers(const game::WordLevel& level) {
  std::vector<std::string> out;
  for (const auto& item : level.puzzleItems) out.push_back(ToUtf8(item.puzzle));
  return out;
}

TEST(LevelTextTest, LinesBecomeLevelsNumberedByLine) {
  // Line 2 has no '-', so it is skipped, but line 3 still gets number 3; the final line feed
  // makes an empty last line that adds nothing.
  auto levels = LevelData::ParseLevels("tea-TEA;AT;EAT;ATE\nno dash here\nodg-DOG;GOD\n");
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0].order, 1);
  EXPECT_EQ(ToUtf8(levels[0].words), "tea");
  // The line gives TEA, AT, EAT, ATE. The shorter AT comes first, and the three-letter words then
  // follow by code unit.
  EXPECT_EQ(Answers(levels[0]), (std::vector<std::string>{"AT", "ATE", "EAT", "TEA"}));
  EXPECT_EQ(levels[1].order, 3);
  EXPECT_EQ(Answers(levels[1]), (std::vector<std::string>{"DOG", "GOD"}));
  for (const auto& level : levels) {
    EXPECT_EQ(level.rowLength, 3);
    EXPECT_EQ(level.columnLength, 3);
    // A line has no place for a grid position or a direction, so the items come out at 0, 0 and
    // horizontal.
    for (const auto& item : level.puzzleItems) {
      EXPECT_EQ(item.row, 0);
      EXPECT_EQ(item.column, 0);
      EXPECT_EQ(item.direction, game::PuzzleDirection::Horizontal);
    }
  }
}

TEST(LevelTextTest, BrokenAndUnwinnableLinesAreLoggedWithTheirNumber) {
  // Only the first logged line is checked. A wheel letter can be used as often as the wheel has
  // it: "tea" has one E, so TEE and TATE, with two of a letter, fail while EAT passes. Answers are
  // judged in sorted order, which is why "tea-TEAS;TEN" names the shorter TEN although it is
  // written second.
  struct Case {
    const char* what;
    std::string text;
    const char* logged;  // nullptr: the text loads silently
  } cases[] = {
      {"good levels and a final line feed", "tea-TEA;EAT\ncats-CAT;ACT;CATS\n", nullptr},
      {"lower-case wheel letters", "tea-TEA;EAT", nullptr},
      {"no dash", "tea-TEA\nno dash here\n", "line 2 has no '-'"},
      {"no answers", "tea-\n", "level 1 cannot be finished: it has an empty answer"},
      {"an empty answer", "tea-TEA;;EAT\n", "level 1 cannot be finished: it has an empty answer"},
      {"a letter the wheel lacks", "tea-TEA;TEN\n", "the wheel cannot spell \"TEN\""},
      {"a letter used twice", "tea-TEA;TEE\n", "the wheel cannot spell \"TEE\""},
      {"a carriage return", "tea-TEA;EAT\r\ndog-DOG\r\n", "level 1 cannot be finished: its line ends"},
      {"lower-case answers are judged upper-cased", "tea-tea;Eat", nullptr},
      {"a letter the wheel has once, used twice in a later answer", "tea-AT;EAT;TATE",
       "the wheel cannot spell \"TATE\""},
      {"the first broken answer in answer order is named", "tea-TEAS;TEN", "the wheel cannot spell \"TEN\""},
      {"letters beyond ASCII, lower-case wheel", "été-ÉTÉ;TÉ", nullptr},
      {"a letter beyond ASCII the wheel lacks", "tea-TÉA", "the wheel cannot spell \"TÉA\""},
      {"an ASCII answer on a wheel beyond ASCII", "çat-TAÇ;CAT", "the wheel cannot spell \"CAT\""},
      {"a carriage return beyond ASCII", "çat-TAÇ\r", "its line ends with a carriage return"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Log::StartCapture();
    // The result is not needed here. A level that cannot be finished is reported but stays in the
    // list; only a line without a dash is left out.
    LevelData::ParseLevels(c.text);
    auto lines = engine::Log::StopCapture();
    if (!c.logged) {
      // The streamed message is evaluated only when the check fails, and then there is at least
      // one line, so front() is not called on an empty list.
      EXPECT_TRUE(lines.empty()) << lines.front().text;
      continue;
    }
    // Ends the test when nothing was logged, because lines[0] below needs an element.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
    EXPECT_NE(lines[0].text.find(c.logged), std::string::npos) << lines[0].text;
  }
}

TEST(LevelTextTest, FieldsAndEntriesAreTakenAsTheyAre) {
  // "ab-AB;;BA;" splits into AB, empty, BA and empty, and the two empty entries have length 0, so
  // they sort first. In "tca-CAT;ACT\r" the carriage return makes the last answer four units long,
  // so it sorts after CAT although A comes before C.
  struct Case {
    const char* what;
    std::string line;
    std::string words;
    std::vector<std::string> answers;
  } cases[] = {
      {"only the text between the first and second dash", "abc-CAB;BAC-ignored-too", "abc", {"BAC", "CAB"}},
      {"a carriage return stays in the last answer", "tca-CAT;ACT\r", "tca", {"CAT", "ACT\r"}},
      {"empty entries are kept and sort first", "ab-AB;;BA;", "ab", {"", "", "AB", "BA"}},
      {"upper case sorts before lower case at one length", "ab-ab;AB;Ab", "ab", {"AB", "Ab", "ab"}},
      {"equal lengths by code unit", "tac-CAT;ACT", "tac", {"ACT", "CAT"}},
      {"an empty wheel field is still a level", "-AB", "", {"AB"}},
      {"the wheel keeps its case and spaces", " aB -AB", " aB ", {"AB"}},
      {"beyond ASCII, by code unit", "çab-ÇA;AÇ;BA;AB;A", "çab", {"A", "AB", "AÇ", "BA", "ÇA"}},
      {"unsorted ASCII answers are sorted", "pots-TOPS;POT;STOP;OPT", "pots", {"OPT", "POT", "STOP", "TOPS"}},
  };
  for (const auto& c : cases) {
    // None of these lines ends with a line feed, so this also shows that an unfinished last line
    // is parsed.
    auto levels = LevelData::ParseLevels(c.line);
    ASSERT_EQ(levels.size(), 1u) << c.what;
    EXPECT_EQ(ToUtf8(levels[0].words), c.words) << c.what;
    EXPECT_EQ(Answers(levels[0]), c.answers) << c.what;
  }
}

TEST(LevelTextTest, EmptyAndDashlessTextsGiveNoLevels) {
  EXPECT_TRUE(LevelData::ParseLevels("").empty());
  EXPECT_TRUE(LevelData::ParseLevels("\n\n\n").empty());
  // The carriage return is an ordinary character here; the line is dropped because it has no dash.
  EXPECT_TRUE(LevelData::ParseLevels("abc\r\n").empty());
}

TEST(CustomComparerTest, ShorterFirstThenCodeUnits) {
  // The results are compared with -1, 0 and 1 exactly, so Compare has to return these values and
  // not just any number with the right sign.
  struct Case {
    std::u16string x, y;
    int expected;
  } cases[] = {
      {u"AT", u"EAT", -1},
      {u"EAT", u"AT", 1},
      {u"ACT", u"CAT", -1},
      {u"CAT", u"ACT", 1},
      {u"CAT", u"CAT", 0},
      {u"", u"A", -1},
      {u"Z", u"a", -1},                 // 0x5A before 0x61
      {u"\u00C9T\u00C9", u"ZZZ", 1},    // É is 0xC9: after every ASCII letter
      {u"\uFFFF", u"\U0001F600", -1},   // one code unit is shorter than a surrogate pair
      {u"\U0001F600", u"\uFFFFA", -1},  // equal length: the surrogate 0xD83D is below 0xFFFF
  };
  for (const auto& c : cases)
    EXPECT_EQ(LevelData::CustomComparer::Compare(c.x, c.y), c.expected) << ToUtf8(c.x) << " vs " << ToUtf8(c.y);
}

TEST(Utf16Test, RoundTripsAndRepairs) {
  EXPECT_EQ(ToUtf16("\xC3\x89T\xC3\x89"), u"\u00C9T\u00C9");
  // A character above U+FFFF takes two UTF-16 code units, so its length counts as 2 wherever
  // answers are ordered by length.
  EXPECT_EQ(ToUtf16("\xF0\x9F\x98\x80").size(), 2u);
  EXPECT_EQ(ToUtf8(ToUtf16("ÇAĞRI ŞÖZ ЖУК عرب")), "ÇAĞRI ŞÖZ ЖУК عرب");
  // A cut sequence, a stray continuation byte and an over-long form each become one U+FFFD.
  EXPECT_EQ(ToUtf16("A\xC3"), u"A\uFFFD");
  // The literal is split because B is a hex digit: written in one piece, the escape would take it
  // in. The same holds for the C below.
  EXPECT_EQ(ToUtf16("\x80"
                    "B"),
            u"\uFFFDB");
  EXPECT_EQ(ToUtf16("\xC0\xAF"
                    "C"),
            u"\uFFFDC");
  // Half a surrogate pair has no valid UTF-8 form, so it is written as the three bytes of U+FFFD,
  // and the X after it is kept.
  EXPECT_EQ(ToUtf8(u"\xD800X"), "\xEF\xBF\xBDX");
}

// The test framework makes a new fixture object for each test, so a file written by one test is
// not left for the next.
class LevelFileTest : public ::testing::Test {
 protected:
  void SetUp() override { world.UseOwnAssets(); }
  testsupport::GameTestWorld world;
};

TEST_F(LevelFileTest, LevelDataReadsTheContentLanguagesPackedFile) {
  // A French device reads Data/frl; the header bytes are anything at all.
  world.Device().systemLanguage = "French";
  world.Device().localeCode = "fr";
  // Both language files exist, so finding two levels, not the single English one, shows that the
  // device language chose the file.
  world.WriteAsset("Data/frl", PackText("été-ÉTÉ;TÉ\nrat-ART;RAT;TAR\n", "\x01\x02garbage"));
  world.WriteAsset("Data/usl", PackText("xyz-XYZ\n"));
  // The file is read while the component is being added, so the language and the assets have to be
  // in place before this line.
  auto* data = engine::View::Create("Data")->AddComponent<LevelData>();
  ASSERT_EQ(LevelData::Instance(), data);
  ASSERT_EQ(data->allLevelsData.size(), 2u);
  const auto& first = *data->Level(1);
  EXPECT_EQ(first.words.size(), 3u);  // é is one code unit
  EXPECT_EQ(Answers(first), (std::vector<std::string>{"TÉ", "ÉTÉ"}));
  EXPECT_EQ(data->allLevelsData[1].order, 2);
}

// The game lists the levels at start-up and reads each one's line when it is first looked up:
// what it reads is what a full parse gives, and a level that cannot be finished is reported then.
TEST(LevelLookUp, ReadsEachLevelWhenFirstLookedUpAsAFullParseDoes) {
  // The lines cover the cases where the two ways of reading could drift apart: a missing dash at
  // 2, letters beyond ASCII at 3, an unwinnable level at 5, an empty line at 6 and a second dash
  // at 7.
  const std::string text =
      "TAE-ATE;EAT;TEA\n"
      "broken line\n"
      "été-ÉTÉ;TÉ\n"
      "RATS-STAR;ARTS;RAT\n"
      "ABC-XYZ\n"
      "\n"
      "NOTE-TONE;NOTE-ignored\n";
  const auto full = LevelData::ParseLevels(text);
  LevelData lazy;
  engine::Log::StartCapture();
  lazy.SetLevelText(text);
  auto lines = engine::Log::StopCapture();
  ASSERT_EQ(lazy.allLevelsData.size(), full.size());
  // Other lines, such as one about the missing dash, may appear at this stage; only the verdict on
  // finishing a level has to wait for the look-up.
  for (const auto& line : lines) EXPECT_EQ(line.text.find("cannot be finished"), std::string::npos) << line.text;
  engine::Log::StartCapture();
  for (const auto& want : full) {
    const game::WordLevel* got = lazy.Level(want.order);
    ASSERT_NE(got, nullptr) << want.order;
    EXPECT_EQ(got->words, want.words) << want.order;
    EXPECT_EQ(Answers(*got), Answers(want)) << want.order;
  }
  lines = engine::Log::StopCapture();
  bool reported = false;
  for (const auto& line : lines)
    reported = reported || line.text.find("level 5 cannot be finished") != std::string::npos;
  EXPECT_TRUE(reported) << "the unfinishable level is reported when it is read";
  EXPECT_EQ(lazy.Level(2), nullptr) << "the broken line keeps its number";
  // Number 2 has no level, so Level gives null, while LevelFrom goes on to the next number that
  // has one.
  EXPECT_EQ(lazy.LevelFrom(2)->order, 3);
}

TEST_F(LevelFileTest, UnreadableFilesLeaveTheListEmptyWithAnErrorLine) {
  // The cases fail at successive stages: opening the file, a header that needs more than seven
  // bytes, the start of the gzip stream, and its end. Cutting at 20 bytes keeps the beginning of a
  // valid stream and loses the rest.
  struct Case {
    const char* what;
    std::string bytes;
    bool write;
  } cases[] = {
      {"no file at all", "", false},
      {"shorter than the header", "1234567", true},
      {"not a gzip stream", "12345678this is not gzip", true},
      {"a cut gzip stream", PackText("abc-ABC\n").substr(0, 20), true},
  };
  for (const auto& c : cases) {
    // A new world for each case, so that no file from the case before can be read by mistake.
    testsupport::GameTestWorld fresh;
    fresh.UseOwnAssets();
    if (c.write) fresh.WriteAsset("Data/usl", c.bytes);
    engine::Log::StartCapture();
    auto* data = engine::View::Create("Data")->AddComponent<LevelData>();
    auto lines = engine::Log::StopCapture();
    EXPECT_TRUE(data->allLevelsData.empty()) << c.what;
    bool named = false;
    for (const auto& line : lines)
      if (line.level == engine::LogLevel::Error && line.text.find("Data/usl") != std::string::npos) named = true;
    EXPECT_TRUE(named) << c.what << ": the error line names the file";
  }
}

TEST_F(LevelFileTest, DecompressKeepsTheTextExactly) {
  // The literal is split because the "a" that follows is a hex digit and would be taken into the
  // last escape.
  const std::string text =
      "\xEF\xBB\xBF"
      "a-B;C\r\n\n  ";  // byte-order mark and trailing blanks kept
  world.WriteAsset("Data/uss", PackText(text));
  EXPECT_EQ(game::SafetyUtils::Decompress("Data/uss"), text);
  // TryDecompress gives nullopt for a missing file, while Decompress turns the same failure into
  // an empty string. A caller that has to tell a missing file from an empty one needs the first.
  EXPECT_EQ(game::SafetyUtils::TryDecompress("Data/none"), std::nullopt);
  EXPECT_EQ(game::SafetyUtils::Decompress("Data/none"), "");
}

TEST(PuzzleDirectionToolTest, OnlyOneIsVertical) {
  EXPECT_EQ(game::PuzzleDirectionTool::enumToInt(game::PuzzleDirection::Vertical), 1);
  EXPECT_EQ(game::PuzzleDirectionTool::enumToInt(game::PuzzleDirection::Horizontal), 0);
  // Numbers other than 1, negative ones included, fall back to horizontal instead of failing.
  for (int i : {-1, 0, 2, 100}) EXPECT_EQ(game::PuzzleDirectionTool::intToEnum(i), game::PuzzleDirection::Horizontal);
  EXPECT_EQ(game::PuzzleDirectionTool::intToEnum(1), game::PuzzleDirection::Vertical);
}

}  // namespace
