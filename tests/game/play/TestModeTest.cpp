// The developer panel of the play screen: hidden unless test mode is on, and what its controls do.

#include <gtest/gtest.h>

#include "game/play/TestMode.h"
#include "tests/support/ScreenTestWorld.h"

namespace {

using game::SceneType;
using testsupport::ScreenTestWorld;

TEST(TestMode, HiddenInAPlayersGame) {
  ScreenTestWorld w;
  w.Start();
  w.PlayFromHome();
  EXPECT_FALSE(w.playView.testPanel->ActiveSelf());
  EXPECT_FALSE(game::TestMode::Enabled());
}

TEST(TestMode, ShownWhenSwitchedOnAndItsControlsWork) {
  ScreenTestWorld w;
  game::TestMode::SetEnabled(true);
  w.SetProgress(5);
  w.SetCoins(100);
  w.Start();
  w.PlayFromHome();
  ASSERT_TRUE(w.playView.testPanel->ActiveInHierarchy());
  auto* mode = w.playView.testMode;

  w.Tap(w.playView.testPanel->Find("Test+500"));
  EXPECT_FLOAT_EQ(w.data()->CoinBalance(), 600);

  mode->NextLevel();
  w.Settle();
  EXPECT_EQ(w.CurrentLevel(), 6);
  EXPECT_FLOAT_EQ(w.data()->CoinBalance(), 1100);
  mode->PreviousLevel();
  mode->PreviousLevel();  // within the switch lock: the level moves, the screen shows it next time
  w.Settle();
  EXPECT_EQ(w.PlayingLevel(), 4);
  EXPECT_FLOAT_EQ(w.data()->CoinBalance(), 1100);

  // The background cycle wraps after the last theme and marks ads as removed for good.
  game::GameConfig::bgindex = game::BackgroundControl::MAX_BG_NUM - 1;
  mode->ChangeBackground();
  EXPECT_EQ(game::GameConfig::bgindex, 0);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("DontShowADEveryAgain", 0), 1);
  EXPECT_EQ(game::GameData::TryGetIAPCount(), 1);
  mode->ChangeBackground();
  EXPECT_EQ(game::BackgroundControl::Instance()->backgroundImage->sprite(), "bg/bgi1");

  int interstitials = 0, iapToggles = 0;
  game::ScreenServices::ShowInterstitialAdIfReady = [&] { ++interstitials; };
  game::ScreenServices::ToggleTestIAP = [&] { ++iapToggles; };
  mode->PlayInterisitalAD();
  mode->TestIAP();
  EXPECT_EQ(interstitials, 1);
  EXPECT_EQ(iapToggles, 1);

  mode->UnlockToLastLevel();
  EXPECT_EQ(w.UnlockLevel(), game::GameInfoHolder::LevelCount());

  mode->RemoveSelection();
  w.World().RunFor(0.4);
  EXPECT_FALSE(w.playView.testPanel->IsDestroyed());
  w.World().RunFor(0.2);
  EXPECT_EQ(w.play.root->Find("TestPanel"), nullptr);
}

TEST(TestMode, FirstAndLastLevelsStayInTheList) {
  ScreenTestWorld w;
  game::TestMode::SetEnabled(true);
  w.SetProgress(1);
  w.Start();
  w.PlayFromHome();
  w.playView.testMode->PreviousLevel();
  w.Settle();
  EXPECT_EQ(w.PlayingLevel(), 1);
}

}  // namespace
