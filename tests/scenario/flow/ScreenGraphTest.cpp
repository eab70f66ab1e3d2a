#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/content/GameInfoHolder.h"
#include "game/play/LetterGridLayout.h"
#include "game/screens/GuideViewController.h"
#include "game/screens/HomeViewController.h"
#include "game/screens/HomeViewManager.h"
#include "game/state/GameData.h"
#include "game/ui/UIViewButton.h"
#include "tests/support/ScreenTestWorld.h"

namespace {

using game::SceneType;
using testsupport::ScreenTestWorld;

std::vector<int> EnteredSlots() {
  std::vector<int> out;
  auto* toolbar = game::UIViewController::Instance();
  for (int i = 0; i < 7; ++i)
    if (toolbar->ButtonAnimationController[static_cast<std::size_t>(i)]->didEnter) out.push_back(i);
  return out;
}

engine::View* PlayButton(ScreenTestWorld& w) {
  auto* manager = w.World().Find("MainCanvas")->GetComponentInChildren<game::HomeViewManager>(true);
  return manager && manager->playBtn ? manager->playBtn->GetView() : nullptr;
}

// Past the switch lock, the back-key pause and the fades.
void Settle(ScreenTestWorld& w) { w.RunFor(1.0); }

TEST(ScreenGraph, HomePlayAndBackWithTheToolbarFollowing) {
  ScreenTestWorld w{testsupport::ShippedGame{}};
  w.Launch();
  ASSERT_EQ(w.Presented(), SceneType::Home);
  w.RunFor(1.0);  // the play button is held back while a launch pop-up may come
  w.Tap(PlayButton(w));
  ASSERT_EQ(w.Presented(), SceneType::GamePlay);
  EXPECT_TRUE(game::ApplicationSceneManager::inGameFlag);
  // A new player's first level is the newest one: the bonus-word button comes along.
  EXPECT_EQ(EnteredSlots(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(game::GameInfoHolder::Instance()->currentLevel()->order, 1);

  // The back key rests for 0.7 s after the switch.
  w.RunFor(0.5);
  w.PressBack();
  EXPECT_EQ(w.Presented(), SceneType::GamePlay);
  w.RunFor(0.3);
  w.PressBack();
  EXPECT_EQ(w.Presented(), SceneType::Home);
  EXPECT_FALSE(game::ApplicationSceneManager::inGameFlag);
  EXPECT_EQ(EnteredSlots(), (std::vector<int>{0, 1, 3}));

  // Home's back quits, but not while the switch to home is fresh.
  w.RunFor(0.3);
  w.PressBack();
  EXPECT_FALSE(w.World().QuitRequested());
  w.RunFor(0.6);
  engine::Log::StartCapture();
  w.PressBack();
  EXPECT_TRUE(engine::Log::Contains("(BACKCLOSE)", engine::LogLevel::Error));
  engine::Log::StopCapture();
  EXPECT_TRUE(w.World().QuitRequested());
}

TEST(ScreenGraph, ALevelFinishedByHintsGoesToLevelCompleteWhereBackDoesNothing) {
  ScreenTestWorld w{testsupport::ShippedGame{}};
  w.Launch();
  game::GameData::Instance()->SetCoinBalance(100000);
  // A player taught the swipe before: no tutorial holds the toolbar.
  engine::PlayerPrefs::SetInt(game::GuideViewController::FirstPlayKey, 1);
  w.RunFor(1.0);
  w.Tap(PlayButton(w));
  ASSERT_EQ(w.Presented(), SceneType::GamePlay);
  Settle(w);
  auto* grid = game::LetterGridLayout::Instance();
  ASSERT_NE(grid, nullptr);
  // Every tap of the toolbar's hint button reveals one letter, until the level is done.
  for (int i = 0; i < 60 && w.Presented() == SceneType::GamePlay && !w.Manager()->isLevelCompleted; ++i) {
    w.Toolbar()->TakeTheHint();
    w.RunFor(0.05);
  }
  ASSERT_TRUE(w.Manager()->isLevelCompleted);
  w.PressBack();  // the last answer is in: back waits for the level-complete screen
  EXPECT_EQ(w.Presented(), SceneType::GamePlay);
  ASSERT_TRUE(w.RunUntil([&] { return w.Presented() == SceneType::GameComplete; }, 2.0));
  EXPECT_EQ(EnteredSlots(), (std::vector<int>{3, 6}));
  Settle(w);
  w.PressBack();
  EXPECT_EQ(w.Presented(), SceneType::GameComplete);
  EXPECT_FALSE(w.World().QuitRequested());
}

TEST(ScreenGraph, ChapterSelectAppearsAtOnceAndBackWalksTheGraphHome) {
  ScreenTestWorld w{testsupport::ShippedGame{}};
  w.Launch();
  w.RunFor(1.0);
  w.Tap(PlayButton(w));
  ASSERT_EQ(w.Presented(), SceneType::GamePlay);
  Settle(w);
  w.Manager()->SwitchToSelectChapterScene();
  EXPECT_EQ(w.Presented(), SceneType::ChapterSelect);
  EXPECT_EQ(EnteredSlots(), (std::vector<int>{1, 2, 3}));
  Settle(w);
  w.Manager()->SwitchToSelectLevelScene();
  Settle(w);
  w.PressBack();
  EXPECT_EQ(w.Presented(), SceneType::ChapterSelect);
  Settle(w);
  w.PressBack();
  EXPECT_EQ(w.Presented(), SceneType::Home);
}

}  // namespace
