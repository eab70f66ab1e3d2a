/*
 * Tests the way of the bonus words, special words and language texts from file to game. The parse
 * functions are static and are tried on plain strings first. In the running game a worker parses
 * the files, and the tables and the GameData texts then appear together, so a test builds all
 * services, waits or steps frames before it reads them. Match judges a word against the current
 * level of GameInfoHolder, and words the player has found are kept in a separate list that is
 * saved in the preferences.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Threading.h"
#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "game/audio/CoinSoundControl.h"
#include "game/audio/SoundManager.h"
#include "game/content/AccessWordDictionary.h"
#include "game/content/BackgroundControl.h"
#include "game/content/GameInfoHolder.h"
#include "game/content/LevelData.h"
#include "game/content/TextCase.h"
#include "game/content/Utf16.h"
#include "game/content/WordDictionary.h"
#include "game/play/MatchedWordHandler.h"
#include "game/play/WordGestureReceiver.h"
#include "game/services/GameConfig.h"
#include "game/shell/GUIEventHandler.h"
#include "game/shell/GameController.h"
#include "game/shell/GameEventController.h"
#include "game/state/GameData.h"
#include "tests/support/GameTestWorld.h"

namespace {

using game::WordDictionary;
using Words = std::vector<std::u16string>;

TEST(WordDictionary, BonusLinesBelongToTheirLevelNumber) {
  // The position of a line is its level number. A line without a dash therefore gets an empty list
  // instead of being dropped, since otherwise all later levels would receive the words of their
  // neighbours.
  const auto table = WordDictionary::ParseBonusWords(
      "x-SAT;TAS\n"       // level 1
      "x-\n"              // 2: field 1 empty
      "no dash\n"         // 3: still uses up its number
      "\n"                // 4: an empty line too
      "x-A;;B-ignored\n"  // 5: entries as they are, after the second dash ignored
      "x-ÉTÉ");           // 6: not ASCII
  ASSERT_EQ(table.size(), 6u);
  EXPECT_EQ(table.WordsOf(1), (Words{u"SAT", u"TAS"}));
  EXPECT_EQ(table.WordsOf(2), Words{});
  EXPECT_EQ(table.WordsOf(3), Words{});
  EXPECT_EQ(table.WordsOf(4), Words{});
  EXPECT_EQ(table.WordsOf(5), (Words{u"A", u"", u"B"}));
  EXPECT_EQ(table.WordsOf(6), Words{u"\u00C9T\u00C9"});
}

TEST(WordDictionary, BonusLookupAgreesWithTheListOfEachLevel) {
  // Malformed UTF-8 becomes U+FFFD per bad sequence, and a separator right after a cut sequence
  // still separates.
  const auto table = WordDictionary::ParseBonusWords("x-SAT;TAS;\xC3;\xE2\x82-x\nx-\nx-A;;B\nx-\xC3\x89T\xC3\x89;ET");
  struct Case {
    int level;
    const char16_t* word;
    bool found;
  };
  // An empty word is found only where the file has an empty entry: level 3 has one between its two
  // semicolons, level 2 has no entries at all. Levels 0, 5 and -1 lie outside the four lines and
  // have to answer false without failing.
  const Case cases[] = {
      {1, u"SAT", true},      {1, u"TAS", true},  {1, u"SA", false},  {1, u"SATS", false}, {1, u"\uFFFD", true},
      {1, u"x", false},       {2, u"", false},    {3, u"", true},     {3, u"B", true},     {4, u"\u00C9T\u00C9", true},
      {4, u"\u00C9T", false}, {0, u"SAT", false}, {5, u"SAT", false}, {-1, u"", false},
  };
  for (const auto& c : cases) {
    // The list from WordsOf is the yardstick: Contains has to agree with a plain search in it, and
    // CountOf with its length.
    const auto words = table.WordsOf(c.level);
    EXPECT_EQ(table.Contains(c.level, c.word), c.found) << "level " << c.level << " " << game::ToUtf8(c.word);
    EXPECT_EQ(std::find(words.begin(), words.end(), c.word) != words.end(), c.found) << "level " << c.level;
    EXPECT_EQ(table.CountOf(c.level), words.size()) << "level " << c.level;
  }
  EXPECT_EQ(table.WordsOf(1), (Words{u"SAT", u"TAS", u"\uFFFD", u"\uFFFD"}));
  EXPECT_TRUE(table.HasLevel(4));
  // HasLevel tells a level without words from a level the file does not reach; WordsOf alone gives
  // an empty list in the first case.
  EXPECT_FALSE(table.HasLevel(5));
  EXPECT_FALSE(table.HasLevel(0));
  EXPECT_TRUE(WordDictionary::ParseBonusWords("").HasLevel(1)) << "an empty text is one line: level 1 without words";
}

TEST(WordDictionary, SpecialWordsOnlyForLinesWithADash) {
  // The lines are numbered as in the bonus file, empty ones included, so dog belongs to level 2
  // and TAB to level 4. Unlike the bonus table, this one has no entry for a line without a dash,
  // so the size is 2 and not 5.
  const auto table = WordDictionary::ParseSpecialWords("\nx-dog\n\nx-TAB-x\nnothing");
  EXPECT_EQ(table.size(), 2u);
  EXPECT_EQ(table.at(2), u"dog") << "the case is kept: it decides which cells get stars";
  EXPECT_EQ(table.at(4), u"TAB");
  EXPECT_EQ(table.count(1), 0u);
  EXPECT_EQ(table.count(5), 0u);
}

TEST(WordDictionary, LanguageTextsNeedOneJsonObject) {
  auto texts = WordDictionary::ParseLanguageTexts(R"({"play": "Play", "count": 3, "next": "Next"})");
  ASSERT_TRUE(texts.has_value());
  EXPECT_EQ(texts->at("play"), "Play");
  // A value that is not a string is left out by itself, and the other texts of the object are
  // still taken.
  EXPECT_EQ(texts->count("count"), 0u) << "a number is no text";
  // A cut-off object and a valid array both give no value at all, so a caller cannot pick up half
  // of a file.
  EXPECT_FALSE(WordDictionary::ParseLanguageTexts("{\"play\": ").has_value());
  EXPECT_FALSE(WordDictionary::ParseLanguageTexts("[\"play\"]").has_value());
}

TEST(WordDictionary, TheWorkerFillsTablesAndTextsOnlyWhenTheParseIsComplete) {
  testsupport::GameTestWorld g{testsupport::ServicesContent{}};
  g.root = engine::View::Create("Game");
  g.data = g.root->AddComponent<game::GameData>();
  auto* dictionary = g.root->AddComponent<WordDictionary>();
  // Waiting is enough: no frame is stepped before the checks below.
  dictionary->WaitUntilLoaded();
  EXPECT_TRUE(dictionary->TablesPublished());
  EXPECT_EQ(dictionary->AllLevelBonusWord().size(), 6u) << "the final line feed gives level 6 an empty list";
  EXPECT_EQ(dictionary->AllLevelSpecialWord().size(), 2u);
  EXPECT_EQ(dictionary->SpecialWordOf(4), std::optional<std::u16string>(u"TAB"));
  EXPECT_EQ(dictionary->SpecialWordOf(1), std::nullopt);
  EXPECT_EQ(game::GameData::language_play, "Play");
  EXPECT_EQ(game::GameData::language_level_x, "Level {0}");
  EXPECT_EQ(game::GameData::language_need_more_coins, "You need more coins");
  EXPECT_EQ(game::GameData::language_first_word, "CAT");
  EXPECT_TRUE(game::GameData::language_shop.empty()) << "a key missing from the file stays unset";
}

// A reader that asks while the worker is still parsing a large file sees no table or the whole one.
TEST(WordDictionary, AReaderNeverSeesAHalfFilledTable) {
  // The size makes the parse last for several rounds of the loop below. With a short file the
  // worker could be done before the first question, and the check that the reader saw an empty
  // table would fail.
  constexpr std::size_t kLines = 200000;
  testsupport::ServicesContent content;
  content.bonus.clear();
  for (std::size_t i = 0; i < kLines; ++i) content.bonus += "x-SAT;TAS;SCAT\n";
  testsupport::GameTestWorld g(content);
  g.root = engine::View::Create("Game");
  g.data = g.root->AddComponent<game::GameData>();
  auto* dictionary = g.root->AddComponent<WordDictionary>();
  int partial = 0, empty = 0;
  // No frame is stepped in this loop, so it ends only if the tables can be published without one.
  while (!dictionary->TablesPublished()) {
    const std::size_t seen = dictionary->AllLevelBonusWord().size();
    if (seen == 0)
      ++empty;
    else if (seen != kLines + 1)
      ++partial;
    // The texts are checked only when the table was still empty: publication may fall between the
    // loop condition and the read above, and then a full table and filled texts are both right.
    if (seen == 0) {
      EXPECT_TRUE(game::GameData::language_play.empty()) << "texts come with the tables";
    }
  }
  EXPECT_EQ(partial, 0);
  EXPECT_GT(empty, 0) << "the parse took some time, so the reader asked before it was over";
  EXPECT_EQ(dictionary->AllLevelBonusWord().size(), kLines + 1) << "the final line feed makes one more level";
}

TEST(WordDictionary, TheTablesArePublishedAtTheNextFrameAfterTheParse) {
  testsupport::GameTestWorld g{testsupport::ServicesContent{}};
  g.root = engine::View::Create("Game");
  g.data = g.root->AddComponent<game::GameData>();
  auto* dictionary = g.root->AddComponent<WordDictionary>();
  // Texts are read straight from the player state by the screens, without asking the dictionary.
  EXPECT_TRUE(g.StepWithRealTime(5, [] { return !game::GameData::language_play.empty(); }));
  EXPECT_TRUE(dictionary->TablesPublished());
}

TEST(WordDictionary, MatchLooksInTheCurrentLevelOnly) {
  testsupport::GameTestWorld g{testsupport::ServicesContent{}};
  g.BuildServices();
  struct Case {
    int level;
    const char16_t* word;
    bool bonus;
  };
  // "sat" fails because case counts, and SAT fails at level 2 because it belongs to level 1.
  // Levels 6 and 7 both answer false, and only the log tells them apart: 6 has an empty entry, 7
  // has none.
  const Case cases[] = {
      {1, u"SAT", true}, {1, u"SCAT", true}, {1, u"sat", false},  {1, u"CAT", false}, {2, u"SAT", false},
      {3, u"DIB", true}, {4, u"AT", false},  {6, u"MOON", false}, {7, u"RAT", false},
  };
  for (const auto& c : cases) {
    // The level number minus one works as an index because the fixture's list has no gaps.
    g.info->SetCurrentLevel(g.levels->allLevelsData[static_cast<std::size_t>(c.level - 1)]);
    engine::Log::StartCapture();
    EXPECT_EQ(g.dictionary->Match(c.word), c.bonus) << "level " << c.level << " " << game::ToUtf8(c.word);
    // Asked before StopCapture, while the captured lines can still be searched.
    const bool logged = engine::Log::Contains("no bonus words for level", engine::LogLevel::Error);
    engine::Log::StopCapture();
    // The bonus file has six lines (the last one empty): level 7 has no entry, which is an error.
    EXPECT_EQ(logged, c.level > 6) << "level " << c.level;
  }
}

// The same bonus words as the fixture's plain file, in the compact form the shipped packs use:
// the game reads either from the real file on the worker thread and judges the same words.
TEST(WordDictionary, ACompactBonusFileJudgesTheSameWordsAsThePlainOne) {
  testsupport::ServicesContent content;
  content.bonus =
      "%GLYPHORA BONUS WORDS 1\n5\n0DIB\n0NUS\n0SAT\n0TAS\n0SCAT\nCATS-\nDOG-\nBIRD-\n=no dash here\nSUN-\n=";
  testsupport::GameTestWorld g(content);
  g.BuildServices();
  g.dictionary->WaitUntilLoaded();
  // Parsed straight from the fixture's string, without file or worker, to give the expected words
  // of each level.
  const auto plain = game::BonusWordTable::Parse(testsupport::kBonus);
  const auto& compact = g.dictionary->AllLevelBonusWord();
  ASSERT_EQ(compact.size(), 6u);
  for (std::int32_t level = 1; level <= 6; ++level)
    EXPECT_EQ(compact.WordsOf(level), plain.WordsOf(level)) << "level " << level;
  struct Case {
    int level;
    const char16_t* word;
    bool bonus;
  };
  // NUS at level 5 shows that the dashless line before it still uses up number 4 in the compact
  // form.
  const Case cases[] = {{1, u"SAT", true}, {1, u"SCAT", true}, {1, u"CAT", false}, {2, u"SAT", false},
                        {3, u"DIB", true}, {5, u"NUS", true},  {5, u"SUN", false}};
  for (const auto& c : cases) {
    g.info->SetCurrentLevel(g.levels->allLevelsData[static_cast<std::size_t>(c.level - 1)]);
    EXPECT_EQ(g.dictionary->Match(c.word), c.bonus) << "level " << c.level << " " << game::ToUtf8(c.word);
  }
}

TEST(WordDictionary, FoundBonusWordsAreSavedInOrderAndComeBackAfterARestart) {
  testsupport::GameTestWorld g{testsupport::ServicesContent{}};
  g.BuildServices();
  g.Step();
  int reveals = 0;
  g.hub->onBonusWordReveal.Add([&] { ++reveals; });
  // A word counts as new until AddWord has taken it, so the same question after the two additions
  // gives false.
  EXPECT_TRUE(g.dictionary->isNewMatchWord(u"SAT"));
  g.dictionary->AddWord(u"SAT");
  g.dictionary->AddWord(u"TAS");
  EXPECT_EQ(reveals, 2);
  EXPECT_FALSE(g.dictionary->isNewMatchWord(u"SAT"));
  // No save was asked for: AddWord writes the list itself, joined with commas in the order of
  // finding, so a restart at this point loses nothing.
  EXPECT_EQ(engine::PlayerPrefs::GetString("bonus_Dictionary_Word"), "SAT,TAS");

  g.Restart();
  EXPECT_TRUE(g.dictionary->playerDiscoveredBonusWord.empty()) << "loaded only by a screen that carries the access";
  // Adding this component reads the saved string back into the dictionary's list, in the same
  // order.
  g.root->AddComponent<game::AccessWordDictionary>();
  EXPECT_EQ(g.dictionary->playerDiscoveredBonusWord, (Words{u"SAT", u"TAS"}));

  // Clearing the list changes only the memory; the stored string goes when the empty list is
  // saved.
  g.dictionary->playerDiscoveredBonusWord.clear();
  g.dictionary->SaveLastResourdBonusWord();
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("bonus_Dictionary_Word")) << "an empty list deletes the key";
}

TEST(WordDictionary, AFileThatCannotBeReadLeavesOnlyItsOwnTableEmpty) {
  testsupport::ServicesContent content;
  content.writeSpecial = false;
  testsupport::GameTestWorld g(content);
  // The files are read while BuildServices runs, so the capture has to be open before it.
  engine::Log::StartCapture();
  g.BuildServices();
  const bool logged = engine::Log::Contains("no special words can be read", engine::LogLevel::Error);
  engine::Log::StopCapture();
  EXPECT_TRUE(logged);
  EXPECT_TRUE(g.dictionary->AllLevelSpecialWord().empty());
  EXPECT_EQ(g.dictionary->AllLevelBonusWord().size(), 6u);
  EXPECT_EQ(game::GameData::language_play, "Play") << "the texts still load";
}

TEST(WordDictionary, BrokenLanguageFileLeavesTheTextsEmptyAndTheWordsLoaded) {
  testsupport::ServicesContent content;
  // The object breaks off after a complete first pair. The text for "play" could be read, but it
  // is not taken over: the file counts as a whole or not at all.
  content.language = "{ \"play\": \"Play\", ";
  testsupport::GameTestWorld g(content);
  engine::Log::StartCapture();
  g.BuildServices();
  const bool logged = engine::Log::Contains("not a JSON object", engine::LogLevel::Error);
  engine::Log::StopCapture();
  EXPECT_TRUE(logged);
  EXPECT_TRUE(game::GameData::language_play.empty());
  EXPECT_EQ(g.dictionary->AllLevelBonusWord().size(), 6u);
}

TEST(WordDictionary, WithoutABonusFileNoWordIsABonusWord) {
  testsupport::ServicesContent content;
  content.writeBonus = false;
  testsupport::GameTestWorld g(content);
  engine::Log::StartCapture();
  g.BuildServices();
  // Kept inside the capture because a look-up for a level without a bonus entry logs an error.
  EXPECT_FALSE(g.dictionary->Match(u"SAT"));
  engine::Log::StopCapture();
  EXPECT_TRUE(g.dictionary->AllLevelBonusWord().empty());
}

// Where there are no threads (the browser page), the parse runs inside the component's start: the
// tables are complete at once, and the log says how long the frame was held up.
TEST(WordDictionary, WithoutThreadsTheParseIsOverWhenTheComponentHasStarted) {
  // The switch holds for the whole process, so the destructor turns it off however the test ends.
  // The guard is declared before the world and is therefore destroyed after it, which keeps inline
  // mode on until the world is gone.
  struct Inline {
    Inline() { engine::Worker::RunJobsInline(true); }
    ~Inline() { engine::Worker::RunJobsInline(false); }
  } inlineJobs;
  testsupport::GameTestWorld g{testsupport::ServicesContent{}};
  g.root = engine::View::Create("Game");
  g.data = g.root->AddComponent<game::GameData>();
  engine::Log::StartCapture();
  // Neither a wait nor a frame follows this line: the parse has to be over when AddComponent
  // returns.
  auto* dictionary = g.root->AddComponent<WordDictionary>();
  const auto lines = engine::Log::StopCapture();
  EXPECT_TRUE(dictionary->ParseFinished());
  EXPECT_EQ(dictionary->AllLevelBonusWord().size(), 6u);
  EXPECT_EQ(dictionary->SpecialWordOf(4), std::optional<std::u16string>(u"TAB"));
  EXPECT_EQ(game::GameData::language_play, "Play");
  // The duration differs from run to run, so only the start of the line and the unit are compared.
  // rfind with position 0 matches at the very beginning only.
  const bool timed = std::any_of(lines.begin(), lines.end(), [](const engine::LogLine& l) {
    return l.text.rfind("WordDictionary: the word lists were parsed in ", 0) == 0 &&
           l.text.find(" ms") != std::string::npos;
  });
  EXPECT_TRUE(timed);
}

}  // namespace
