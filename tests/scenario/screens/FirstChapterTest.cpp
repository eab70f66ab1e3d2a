// A new player's first session, through the real screens only: home, the first chapter played by
// swiping, its reward, on into the next chapter, a quit mid-level and the return; then a replay of
// a finished chapter end from the chapter list, which leads back to the chapter list.

#include <gtest/gtest.h>

#include "game/play/LetterGridLayout.h"
#include "game/screens/ChapterCell.h"
#include "game/screens/ChapterListView.h"
#include "game/screens/LevelCell.h"
#include "game/screens/LevelSelectView.h"
#include "game/screens/NextBtn.h"
#include "tests/support/ScreenTestWorld.h"

namespace {

using game::SceneType;
using testsupport::Packs;
using testsupport::ScreenTestWorld;

// Swipes every answer of the level on screen; the last one takes the player to level complete.
void PlayLevel(ScreenTestWorld& w) {
  const int level = w.CurrentLevel();
  for (const auto& word : Packs::Answers(level)) {
    ASSERT_TRUE(w.SwipeWord(word)) << "level " << level;
    w.World().RunFor(1.0);
  }
  ASSERT_TRUE(w.World().RunUntil([&] { return w.Presented() == SceneType::GameComplete; }, 3.0)) << level;
  w.WaitForPart(3);
}

void NextFromComplete(ScreenTestWorld& w, SceneType expected = SceneType::GamePlay) {
  w.Tap(w.complete.nextButton);
  ASSERT_TRUE(w.World().RunUntil([&] { return w.Presented() == expected; }, 2.0));
  w.Settle();
  // After a review level the rating view asks; this player closes it.
  if (w.rate.page && w.rate.page->ActiveInHierarchy()) w.Tap(w.rate.closeButton);
}

TEST(FirstChapter, NewPlayerPlaysTheFirstChapterQuitsAndComesBack) {
  ScreenTestWorld w;
  w.Start();
  EXPECT_EQ(w.home.levelText->text(), "Play");
  const float start = w.data()->CoinBalance();
  w.PlayFromHome();

  // Level 1 with its bonus word, then levels 2 to 4.
  ASSERT_TRUE(w.SwipeWord(Packs::BonusWord(1)));
  w.World().RunFor(1.0);
  PlayLevel(w);
  w.World().RunFor(1.0);  // the bonus word is paid once the screen has shown
  EXPECT_FLOAT_EQ(w.data()->CoinBalance(), start + 2);
  for (int level = 2; level <= 4; ++level) {
    NextFromComplete(w);
    ASSERT_EQ(w.CurrentLevel(), level);
    EXPECT_EQ(w.play.levelText->text(), "Level " + std::to_string(level));
    PlayLevel(w);
  }
  EXPECT_FLOAT_EQ(w.data()->CoinBalance(), start + 2);

  // Level 5 ends the chapter: the reward comes with the button, and level 6 opens chapter 2.
  NextFromComplete(w);
  PlayLevel(w);
  EXPECT_TRUE(w.complete.nextBtn->collectObj->ActiveSelf());
  NextFromComplete(w);
  EXPECT_FLOAT_EQ(w.data()->CoinBalance(), start + 2 + 50);
  EXPECT_EQ(w.CurrentLevel(), 6);
  EXPECT_EQ(game::BackgroundControl::Instance()->backgroundImage->sprite(), "bg/bgi1");
  const int brilliance = w.data()->BrilliancePoint();
  EXPECT_GT(brilliance, 0);

  // One answer of level 6, then the game is closed.
  ASSERT_TRUE(w.SwipeWord(Packs::Answers(6)[0]));
  w.World().RunFor(1.0);
  w.Restart();
  EXPECT_EQ(w.home.levelText->text(), "Level 6");
  EXPECT_EQ(w.home.background->sprite(), "bg/bgi1");
  EXPECT_EQ(w.home.brillianceText->text(), std::to_string(brilliance));
  EXPECT_FLOAT_EQ(w.data()->CoinBalance(), start + 2 + 50);
  w.PlayFromHome();
  EXPECT_EQ(w.CurrentLevel(), 6);
  // The answer found before the quit is still in its row; the other one finishes the level.
  EXPECT_EQ(w.data()->MatchLevelWordString(), "DOG");
  ASSERT_TRUE(w.SwipeWord(Packs::Answers(6)[1]));
  ASSERT_TRUE(w.World().RunUntil([&] { return w.Presented() == SceneType::GameComplete; }, 3.0));
  w.WaitForPart(3);
  NextFromComplete(w);
  EXPECT_EQ(w.CurrentLevel(), 7);
}

TEST(FirstChapter, ReplayedChapterEndFromTheChapterListLeadsBackToIt) {
  ScreenTestWorld w;
  w.SetProgress(12);
  w.SetCoins(100);
  w.Start();
  w.PlayFromHome();
  // Chapter list from the play screen's level button, chapter 1, level 5.
  w.Tap(w.playView.chapterButton);
  ASSERT_TRUE(w.World().RunUntil([&] { return w.Presented() == SceneType::ChapterSelect; }, 1.0));
  w.Settle();
  w.Tap(w.chapters.list->CellForChapter(0)->GetView());
  ASSERT_TRUE(w.World().RunUntil([&] { return w.Presented() == SceneType::LevelSelect; }, 1.0));
  w.Settle();
  w.Tap(w.levels.view->CellForLevel(5)->GetView());
  ASSERT_TRUE(w.World().RunUntil([&] { return w.Presented() == SceneType::GamePlay; }, 1.0));
  w.Settle();
  ASSERT_EQ(w.CurrentLevel(), 5);

  PlayLevel(w);
  // No reward a second time: the button says "Next" and leads to the chapter list.
  EXPECT_TRUE(w.complete.nextBtn->nextTextObj->ActiveSelf());
  NextFromComplete(w, SceneType::ChapterSelect);
  EXPECT_FLOAT_EQ(w.data()->CoinBalance(), 100);
  EXPECT_EQ(w.UnlockLevel(), 12);
  // The list shows the player's place, and the header takes them back to it.
  EXPECT_EQ(w.chapters.headerText->text(), "Level 12");
  w.Tap(w.chapters.playNext);
  ASSERT_TRUE(w.World().RunUntil([&] { return w.Presented() == SceneType::GamePlay; }, 1.0));
  EXPECT_EQ(w.CurrentLevel(), 12);
}

}  // namespace
