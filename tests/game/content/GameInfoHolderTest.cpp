/*
 * Follows a level number from the stored preference to the level in play: chapter arithmetic,
 * restore at start-up, completion, moving on, and the theme colour. The services restore the level
 * while BuildServices runs, so a stored number that is to be restored or repaired is planted
 * before that call. Completion has two phases: saveCompletedLevelInfo records the finished level
 * and moves the stored number, and GoToNextLevel then makes the new level current. Progress
 * strings live in the preferences and are deleted when SetCurrentLevel receives a different level.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "game/audio/CoinSoundControl.h"
#include "game/audio/SoundManager.h"
#include "game/content/BackgroundControl.h"
#include "game/content/Chapters.h"
#include "game/content/ColorConfig.h"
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

using game::Chapters;
using game::GameInfoHolder;

TEST(Chapters, PositionsLengthsAndEnds) {
  struct Case {
    int level, position, length;
    bool last;
  };
  // The rows imply chapters of 5 levels up to level 10, of 10 up to level 50 and of 20 after that.
  // Level 15 is the fifth level of the chapter that starts at 11, so its position is 5 of 10;
  // level 70 is the twentieth from 51 and so a chapter end.
  const Case cases[] = {
      {1, 1, 5, false},   {5, 5, 5, true},     {6, 1, 5, false},   {10, 5, 5, true},    {11, 1, 10, false},
      {15, 5, 10, false}, {20, 10, 10, true},  {21, 1, 10, false}, {30, 10, 10, true},  {40, 10, 10, true},
      {41, 1, 10, false}, {50, 10, 10, true},  {51, 1, 20, false}, {60, 10, 20, false}, {70, 20, 20, true},
      {71, 1, 20, false}, {80, 10, 20, false}, {90, 20, 20, true}, {110, 20, 20, true}, {111, 1, 20, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Chapters::ChapterLevelPosition(c.level), c.position) << "level " << c.level;
    EXPECT_EQ(Chapters::ChapterLevels(c.level), c.length) << "level " << c.level;
    EXPECT_EQ(Chapters::IsChapterLastLevel(c.level), c.last) << "level " << c.level;
  }
  // Every chapter end is the last position of its chapter.
  for (int lvl = 1; lvl <= 400; ++lvl)
    EXPECT_EQ(Chapters::IsChapterLastLevel(lvl), Chapters::ChapterLevelPosition(lvl) == Chapters::ChapterLevels(lvl))
        << "level " << lvl;
}

TEST(GameInfoHolder, PlayableLevelsStopThreeBeforeTheEndOfTheList) {
  testsupport::GameTestWorld g{testsupport::ServicesContent{}};
  g.BuildServices();
  std::string text;
  for (int i = 0; i < 100; ++i) text += "CAT-CAT\n";
  // Replaces the list that the services loaded. LevelCount reads the list as it is at the call, so
  // nothing has to be rebuilt. With 100 levels the highest playable number is 100 - 3 = 97.
  g.levels->allLevelsData = game::LevelData::ParseLevels(text);
  ASSERT_EQ(GameInfoHolder::LevelCount(), 100);
  EXPECT_TRUE(GameInfoHolder::IsPlayableLevel(1));
  EXPECT_TRUE(GameInfoHolder::IsPlayableLevel(97));
  EXPECT_FALSE(GameInfoHolder::IsPlayableLevel(98));
  EXPECT_FALSE(GameInfoHolder::IsPlayableLevel(0));
  // With no levels the limit 0 - 3 lies below 1. Worked out in an unsigned type it would wrap to a
  // huge number and let level 1 through.
  g.levels->allLevelsData.clear();
  EXPECT_FALSE(GameInfoHolder::IsPlayableLevel(1)) << "an empty list has no playable level";
}

TEST(GameInfoHolder, RestoresTheStoredLevelWithoutClearingItsProgress) {
  testsupport::GameTestWorld g{testsupport::ServicesContent{}};
  g.BuildServices();
  // These calls fill the stored state only. If the restart restored level 3 the way a move to a
  // different level works, both word strings would be deleted.
  g.data->SetLastPlayingLevelOrder(3);
  g.data->SetMatchLevelWordString("RID");
  g.data->SetBonusDictionaryWordString("DIB");
  g.Restart();  // the game is started again in the middle of level 3
  ASSERT_NE(g.info->currentLevel(), nullptr);
  EXPECT_EQ(g.info->currentLevel()->order, 3);
  EXPECT_EQ(g.data->MatchLevelWordString(), "RID");
  EXPECT_EQ(g.data->BonusDictionaryWordString(), "DIB");
}

TEST(GameInfoHolder, ALevelNumberPastTheListKeepsNoCurrentLevel) {
  testsupport::GameTestWorld g{testsupport::ServicesContent{}};
  engine::PlayerPrefs::SetInt("last_playing_order", 7);  // the list has 7 levels: 7 is not below the count
  // The captured lines are dropped: this test makes no demand on what is logged. Number 7 gives no
  // level, whereas the far larger 999999 in the next test is brought back to 5.
  engine::Log::StartCapture();
  g.BuildServices();
  engine::Log::StopCapture();
  EXPECT_EQ(g.info->currentLevel(), nullptr);
}

TEST(GameInfoHolder, AStoredLevelTheGameCannotHaveWrittenIsRepairedAndPlayable) {
  // 7 levels: 5 is where finishing the last playable level (4) leaves the player.
  struct Case {
    int stored;
    int restored;
  } cases[] = {{-2, 1}, {0, 1}, {999999, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    testsupport::GameTestWorld g{testsupport::ServicesContent{}};
    engine::PlayerPrefs::SetInt("last_playing_order", c.stored);
    engine::PlayerPrefs::SetInt("current_unlock_level", c.stored);
    engine::Log::StartCapture();
    g.BuildServices();
    auto lines = engine::Log::StopCapture();
    ASSERT_NE(g.info->currentLevel(), nullptr) << "never an empty board";
    EXPECT_EQ(g.info->currentLevel()->order, c.restored);
    EXPECT_EQ(g.data->LastPlayingLevelOrder(), c.restored);
    // Checked with "at least", because a player may have unlocked more than the level being
    // played, but not less.
    EXPECT_GE(g.data->UnlockLevel(), c.restored);
    bool logged = false;
    for (const auto& line : lines)
      if (line.text.find("repaired") != std::string::npos) logged = true;
    EXPECT_TRUE(logged);
  }
}

TEST(GameInfoHolder, LevelsAreFoundByNumberPastABrokenLine) {
  testsupport::ServicesContent content;
  // The extra line pushes each fixture level down by one, so the old first level is now level 2
  // and DOG moves to 3.
  content.levels = std::string("broken line without a dash\n") + testsupport::kLevels;
  testsupport::GameTestWorld g(content);
  engine::Log::StartCapture();
  g.BuildServices();
  auto lines = engine::Log::StopCapture();
  bool named = false;
  for (const auto& line : lines)
    if (line.level == engine::LogLevel::Error && line.text.find("line 1") != std::string::npos) named = true;
  EXPECT_TRUE(named) << "the broken line is logged";
  // Level 1 is missing: the game starts at level 2 and then plays 3, 4, ... in order.
  ASSERT_NE(g.info->currentLevel(), nullptr);
  std::vector<int> played{g.info->currentLevel()->order};
  // Each round stores the next number and then loads its level. Level 2 sits at index 0 here, so a
  // look-up by index, number minus one, would skip to level 3.
  for (int i = 0; i < 3; ++i) {
    g.info->saveCompletedLevelInfo();
    g.info->GoToNextLevel();
    ASSERT_NE(g.info->currentLevel(), nullptr);
    played.push_back(g.info->currentLevel()->order);
  }
  EXPECT_EQ(played, (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(game::ToUtf8(g.levels->Level(3)->words), "DOG") << "line 3 is level 3";
  EXPECT_EQ(g.levels->Level(1), nullptr);
}

TEST(GameInfoHolder, ADifferentLevelMovesTheNumberAndClearsTheProgress) {
  testsupport::GameTestWorld g{testsupport::ServicesContent{}};
  g.BuildServices();
  ASSERT_EQ(g.info->currentLevel()->order, 1);
  g.data->SetMatchLevelWordString("CAT");
  g.data->SetBonusDictionaryWordString("SAT");
  engine::PlayerPrefs::SetString("save_hint_word", "ACT");

  g.info->SetCurrentLevel(g.levels->allLevelsData[0]);  // the same level again: nothing is reset
  EXPECT_EQ(g.data->MatchLevelWordString(), "CAT");

  // Index 2 holds level 3, since this list has no gaps. The checks below ask for the raw keys: the
  // progress has to be deleted, not stored as empty strings.
  g.info->SetCurrentLevel(g.levels->allLevelsData[2]);
  EXPECT_EQ(g.info->currentLevel()->order, 3);
  EXPECT_EQ(g.data->LastPlayingLevelOrder(), 3);
  EXPECT_EQ(g.data->UnlockLevel(), 3);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("matched_level_word"));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("bonus_Dictionary_Word"));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("save_hint_word"));
}

TEST(GameInfoHolder, CompletionRecordsTheLevelAndGoingOnMakesTheNextCurrent) {
  testsupport::GameTestWorld g{testsupport::ServicesContent{}};
  g.BuildServices();
  g.Step();
  testsupport::Trace trace;
  g.hub->onBeforeGotoNextLevel.Add([&] { trace.Mark("onBeforeGotoNextLevel"); });

  // Between this call and GoToNextLevel the stored number is already 2 while currentLevel still
  // gives level 1, so code that runs in between must choose which of the two it means.
  g.info->saveCompletedLevelInfo();
  EXPECT_EQ(g.info->completedLevel()->order, 1);
  EXPECT_EQ(g.info->lastUnlockLevel, 1);
  EXPECT_EQ(g.data->LastPlayingLevelOrder(), 2);
  EXPECT_EQ(g.info->currentLevel()->order, 1) << "the current level changes only when the player goes on";

  g.info->GoToNextLevel();
  EXPECT_EQ(trace.Count("onBeforeGotoNextLevel"), 1);
  EXPECT_EQ(g.info->currentLevel()->order, 2);
  EXPECT_EQ(g.info->completedLevel()->order, 1);
}

TEST(GameInfoHolder, CompletingTheLastLevelKeepsTheNumber) {
  testsupport::GameTestWorld g{testsupport::ServicesContent{}};
  g.BuildServices();
  // Number 7 is the last of the 7 levels, so the step to 8 has to be dropped.
  g.data->SetLastPlayingLevelOrder(7);
  g.info->saveCompletedLevelInfo();
  EXPECT_EQ(g.data->LastPlayingLevelOrder(), 7) << "the player state ignores a number past the list";
}

TEST(ColorConfig, ThemeColourOfTheLevelInPlayAndWhiteText) {
  testsupport::GameTestWorld g{testsupport::ServicesContent{}};
  g.BuildServices();
  auto* colors = g.root->AddComponent<game::ColorConfig>();
  std::string text;
  for (int i = 0; i < 60; ++i) text += "CAT-CAT\n";
  // The fixture has only 7 levels, and the player state ignores a number past the list. Sixty
  // levels let 51 be accepted, which the ASSERT in the loop confirms.
  g.levels->allLevelsData = game::LevelData::ParseLevels(text);
  // Each of these is the first level of a different chapter.
  for (int level : {1, 6, 11, 51}) {
    g.data->SetLastPlayingLevelOrder(level);
    ASSERT_EQ(g.data->LastPlayingLevelOrder(), level);
    const engine::Color c = colors->currentSeriesColor();
    EXPECT_EQ(c, game::BackgroundControl::ColorByLevel(level)) << "level " << level;
    // The getter also stores its answer in this field, so the field is compared after the call.
    EXPECT_EQ(colors->lastCurrentSeriesColor, c);
  }
  EXPECT_EQ(colors->currentSeriesTextColor(), engine::Color::White());
  EXPECT_EQ(colors->lastCurrentSeriesTextColor, engine::Color::White());
}

}  // namespace
