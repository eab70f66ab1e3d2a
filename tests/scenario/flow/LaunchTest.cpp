/*
 * Launches the whole game against a test web server and checks when home appears, which
 * configuration is in force, and what music, pausing and a second launch do. Each test owns a
 * world, chooses the server's answer before Launch where it matters, and then reads the launch
 * times and the game's singletons. A hint price of 40 marks the downloaded configuration, so that
 * one number tells where the settings came from. RestartForLaunch has to come between two launches
 * of one world, and the saved data carries over it.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/draw/Drawables.h"
#include "game/audio/BGMControl.h"
#include "game/screens/HomeViewController.h"
#include "game/screens/HomeViewManager.h"
#include "game/services/GameConfig.h"
#include "game/shell/Loading.h"
#include "game/state/GameData.h"
#include "game/state/GameSetting.h"
#include "game/ui/UIViewButton.h"
#include "tests/support/ScreenTestWorld.h"

namespace {

using game::SceneType;
using testsupport::ScreenTestWorld;

// Slots come out in ascending order, so a plain list comparison names exactly which toolbar
// buttons are in and which are out.
std::vector<int> EnteredSlots() {
  std::vector<int> out;
  auto* toolbar = game::UIViewController::Instance();
  for (int i = 0; i < 7; ++i)
    if (toolbar->ButtonAnimationController[static_cast<std::size_t>(i)]->didEnter) out.push_back(i);
  return out;
}

TEST(Launch, WithTheServerAnsweringTheGameOpensAtHomeWithTheDownloadedConfiguration) {
  ScreenTestWorld w{testsupport::ShippedGame{}};
  std::vector<std::pair<SceneType, SceneType>> changes;
  w.Launch();
  ASSERT_EQ(w.Presented(), SceneType::Home);
  ASSERT_TRUE(w.homeAt.has_value());
  // Signals within the first frames, then the last fills: home about 1 to 2 s after the launch.
  EXPECT_GE(*w.homeAt - *w.launchedAt, 1.0);
  // Together with the lower bound this catches both a launch that skips the loading steps and one
  // that waits for a time-out although the server answered.
  EXPECT_LE(*w.homeAt - *w.launchedAt, 2.2);
  EXPECT_EQ(w.web->Requests(), 2);  // the configuration and the summary pull
  EXPECT_FLOAT_EQ(game::GameConfig::Instance()->HintRequiredCoins, 40);
  EXPECT_EQ(game::GameData::GetGameOpenCount(), 1);
  EXPECT_EQ(w.World().Find("LoadingCanvas"), nullptr);
  EXPECT_NE(w.World().Find("Services"), nullptr);
  EXPECT_EQ(EnteredSlots(), (std::vector<int>{0, 1, 3}));
  // The home screen is shown and its play button answers.
  auto* home = w.World().Find("MainCanvas")->GetComponentInChildren<game::HomeViewController>();
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(home->CanvasObject->ActiveInHierarchy());
  EXPECT_EQ(game::ApplicationController::Instance()->disableEscape(), false);
}

// The channels sounding a clip now, over every root of the world.
std::vector<engine::AudioSource*> Sounding(engine::World& world, const std::string& clip) {
  std::vector<engine::AudioSource*> out;
  for (auto* root : world.Roots())
    for (auto* source : root->GetComponentsInChildren<engine::AudioSource>(true))
      if (source->NowPlaying() == clip) out.push_back(source);
  return out;
}

TEST(Launch, TheMusicPlaysOnOneChannelThroughTheLoadingAndMainScenes) {
  ScreenTestWorld w{testsupport::ShippedGame{}};
  w.Launch();
  ASSERT_EQ(w.Presented(), SceneType::Home);
  std::size_t controls = 0;
  // Inactive objects count as well: a second control that is merely switched off could still start
  // the music later.
  for (auto* root : w.World().Roots()) controls += root->GetComponentsInChildren<game::BGMControl>(true).size();
  EXPECT_EQ(controls, 1u);
  const auto music = Sounding(w.World(), "AudioClip/bgm");
  ASSERT_EQ(music.size(), 1u);
  bool looping = false;
  // The call also fills in whether the clip loops, which is all that is wanted here.
  music.front()->NowPlaying(&looping);
  EXPECT_TRUE(looping);
  // Off and on again: still one.
  game::GameSetting::Instance()->SetMusicOn(false);
  EXPECT_TRUE(Sounding(w.World(), "AudioClip/bgm").empty());
  game::GameSetting::Instance()->SetMusicOn(true);
  EXPECT_EQ(Sounding(w.World(), "AudioClip/bgm").size(), 1u);
}

TEST(Launch, ADeadServerCostsTheThreeSecondTimeOutAndThePackagedConfigurationIsUsed) {
  ScreenTestWorld w{testsupport::ShippedGame{}};
  w.SetConfigAnswer(testsupport::Response::Never());
  // The server holds the configuration request open, so one transfer may stay pending while the
  // clock runs on. The limit of 12 s leaves ample room for the 3 s time-out.
  w.Launch(12, 1);
  ASSERT_EQ(w.Presented(), SceneType::Home);
  // The loading bar's own closing fill runs during the wait, not after it.
  EXPECT_GE(*w.homeAt - *w.launchedAt, 3.0);
  EXPECT_LE(*w.homeAt - *w.launchedAt, 3.0 + 0.6);
  EXPECT_TRUE(game::GameConfig::Instance()->Ready());
  // The packaged price differs from the server's 40, so this shows that no download slipped
  // through.
  EXPECT_NE(game::GameConfig::Instance()->HintRequiredCoins, 40.f);
}

TEST(Launch, TheNextLaunchCountsAnotherOpeningAndKeepsTheDownloadedCopyWhenTheServerIsGone) {
  ScreenTestWorld w{testsupport::ShippedGame{}};
  w.Launch();
  ASSERT_EQ(w.Presented(), SceneType::Home);
  w.RestartForLaunch();
  // The connection is closed instead of answered, so a price of 40 after this launch can only come
  // from what the first run saved.
  w.SetConfigAnswer(testsupport::Response::Close());
  w.Launch();
  ASSERT_EQ(w.Presented(), SceneType::Home);
  EXPECT_EQ(game::GameData::GetGameOpenCount(), 2);
  EXPECT_FLOAT_EQ(game::GameConfig::Instance()->HintRequiredCoins, 40);  // the saved copy
}

}  // namespace

namespace {

TEST(Launch, LeavingAndComingBackLogsThePauseAndOnlyALaterReturnAsksForTheInterstitial) {
  ScreenTestWorld w{testsupport::ShippedGame{}};
  int asked = 0;
  w.Launch();
  // Hooked up after the launch, so only the two returns below are counted.
  game::ShellServices::TryShowPauseAD = [&] { ++asked; };
  engine::Log::StartCapture();
  for (int i = 0; i < 2; ++i) {
    w.World().SetPaused(true);
    w.RunFor(0.5);
    w.World().SetPaused(false);
    w.RunFor(0.5);
  }
  EXPECT_TRUE(engine::Log::Contains("PauseAd:0"));
  EXPECT_TRUE(engine::Log::Contains("PauseAd:1"));
  engine::Log::StopCapture();
  // Two returns but one request: the pause logged as 0 passes without asking, and the one logged
  // as 1 asks.
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(w.Presented(), SceneType::Home);
}

}  // namespace
