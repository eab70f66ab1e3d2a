// Rewarded videos from start to coins, the hand-over from the mediation library's thread in every
// order, the banner's height, and who sees no interstitial.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/PreferenceStore.h"
#include "game/monetization/DummyConfigUtilityClient.h"
#include "game/shell/ApplicationSceneManager.h"
#include "game/state/GameData.h"
#include "tests/game/monetization/AdsWorld.h"

namespace {

using adtest::AdsWorld;
using game::AdManager;
using game::SceneType;

TEST(AdManager, BannerHeightFollowsTheScreen) {
  struct Case {
    const char* what;
    float width, height, dpi;
    float expected;
    game::BannerSize preferred;
  };
  // Width in units is pixels * 160 / dpi, and over 800 units the base is 90 units instead of 50.
  // The phone has 1080 * 160 / 440 = 392 units, so 50 * 440 / 160 = 137.5 pixels, raised to 150.
  // It is tall, as 2340 exceeds 2 * 1080 - 5 = 2155, so 150 doubles to 300. Raising comes before
  // doubling; the other order would give 275. The tablet has 90 * 320 / 160 = 180, already above
  // 150, and is not tall. At 1000 by 1995 the height only equals the limit, so nothing doubles.
  const Case cases[] = {
      {"a tall phone: 392 units, base 137.5, at least 150, doubled", 1080, 2340, 440, 300,
       game::BannerSize::Banner_Height_50},
      {"a tablet: 900 units, base 180", 1800, 2560, 320, 180, game::BannerSize::Banner_Height_90},
      {"the reference screen at the baseline density", 1080, 1920, 160, 150, game::BannerSize::Banner_Height_90},
      {"a screen that reports no density counts as the baseline", 1080, 1920, 0, 150,
       game::BannerSize::Banner_Height_90},
      {"exactly twice as high less 5: not tall", 1000, 1995, 160, 150, game::BannerSize::Banner_Height_90},
      {"800 units is not wide", 800, 1200, 160, 150, game::BannerSize::Banner_Height_50},
  };
  // Both functions work from the numbers passed in, so no game world is needed here.
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(AdManager::BannerHeightFor(c.width, c.height, c.dpi), c.expected) << c.what;
    EXPECT_EQ(AdManager::PreferredBannerSizeFor(c.width, c.dpi), c.preferred) << c.what;
  }
}

enum class Ending { WatchToTheEnd, CloseEarly, NoVideo };

TEST(AdManager, ARewardedVideoPaysOnlyWhenWatchedAndAlwaysAnswers) {
  struct Case {
    const char* what;
    SceneType from;
    Ending ending;
    float coins;  // the change of the balance (the configuration pays 25 a video)
    int completed, interrupted;
  };
  // Each case expects exactly one notice, completed or interrupted, and coins only with the
  // completed one. The last case skips SetProgress below, so the reward must not depend on a level
  // having been played.
  const Case cases[] = {
      {"watched in play", SceneType::GamePlay, Ending::WatchToTheEnd, 25, 1, 0},
      {"closed after the close delay, before the end", SceneType::GamePlay, Ending::CloseEarly, 0, 0, 1},
      {"none to show", SceneType::GamePlay, Ending::NoVideo, 0, 0, 1},
      {"watched from home before any level was played", SceneType::Home, Ending::WatchToTheEnd, 25, 1, 0},
  };
  for (const auto& c : cases) {
    platform::DesktopAdBehaviour behaviour = adtest::Normal();
    // Set before the world is built, because the mediation library and the fallback service both
    // take their behaviour in its constructor.
    if (c.ending == Ending::NoVideo) behaviour.force = platform::AdForce::NoFill;
    testsupport::Packs packs = testsupport::Packs::Numbered();
    packs.config = R"({"video_reward_coins": 25})";
    AdsWorld a(packs, behaviour);
    if (c.from == SceneType::GamePlay) a.w.SetProgress(2);
    a.Start(c.from);
    a.Run(2.5);  // loaded (the fallback service takes 2 s)
    // The balance is compared as a difference, so the coins a new game starts with do not matter.
    const float before = a.w.data()->CoinBalance();
    const int shownBefore = engine::PlayerPrefs::GetInt("report_videoad_cnt", 0);

    a.policy()->TryShowRewardVideo();
    a.Run(0.1);
    if (c.ending == Ending::NoVideo) {
      EXPECT_EQ(a.Showing(), "none") << c.what;
    } else {
      ASSERT_EQ(a.Showing(), "video") << c.what;
      EXPECT_TRUE(a.w.World().Paused()) << c.what << ": the game is paused under the video";
      EXPECT_FALSE(a.overlay()->videoClose->ActiveInHierarchy()) << c.what << ": no close before the delay";
      // 3.2 s is past the close delay but before the end of the video, and 15.2 s is past its end.
      // The close button is there in both cases, so only the time watched separates a paid video
      // from an interrupted one.
      a.Run(c.ending == Ending::WatchToTheEnd ? 15.2 : 3.2);
      ASSERT_TRUE(a.overlay()->videoClose->ActiveInHierarchy()) << c.what;
      a.w.Tap(a.overlay()->videoClose);
      EXPECT_EQ(a.Showing(), "none") << c.what;
      EXPECT_FALSE(a.w.World().Paused()) << c.what;
      // The stored counter goes up for a video closed early as well: it counts videos shown, not
      // videos paid.
      EXPECT_EQ(engine::PlayerPrefs::GetInt("report_videoad_cnt", 0), shownBefore + 1) << c.what;
    }
    // Holds for the case without a video too: its interrupted notice has not arrived 0.1 s after
    // the request either.
    EXPECT_EQ(a.completed + a.interrupted, 0) << c.what << ": the notice comes 0.5 s after the close";
    // Carries the run past the 0.5 s wait before the notice.
    a.Run(0.7);
    EXPECT_EQ(a.completed, c.completed) << c.what;
    EXPECT_EQ(a.interrupted, c.interrupted) << c.what;
    EXPECT_FLOAT_EQ(a.w.data()->CoinBalance() - before, c.coins) << c.what;
    // The manager's own totals must agree with the notices counted by the world.
    EXPECT_EQ(a.front()->videosCompleted(), c.completed) << c.what;
    EXPECT_EQ(a.front()->videosInterrupted(), c.interrupted) << c.what;
  }
}

TEST(AdManager, TestModeForcesEachOutcomeOfARewardedVideo) {
  struct Case {
    const char* what;
    const char* outcome;
    int completed, interrupted;
  };
  // No case taps anything: the forced outcome ends the video by itself, so a second after the
  // request nothing is showing and the one notice has arrived.
  const Case cases[] = {
      {"watched at once", "finish", 1, 0},
      {"skipped at once", "skip", 0, 1},
      {"failing to show", "show_failure", 0, 1},
      {"never filled", "no_fill", 0, 1},
  };
  for (const auto& c : cases) {
    const std::string json = std::string(R"({"test_outcome": ")") + c.outcome + R"("})";
    AdsWorld a(testsupport::Packs::Numbered(), platform::DesktopAdBehaviour::FromJson(json, true));
    a.Start();
    a.Run(2.5);
    const float before = a.w.data()->CoinBalance();
    a.policy()->TryShowRewardVideo();
    a.Run(1);
    EXPECT_EQ(a.Showing(), "none") << c.what;
    EXPECT_EQ(a.completed, c.completed) << c.what;
    EXPECT_EQ(a.interrupted, c.interrupted) << c.what;
    // One finished video pays 25 and the other outcomes multiply it by 0, so their balance must
    // not move.
    EXPECT_FLOAT_EQ(a.w.data()->CoinBalance() - before, 25.f * c.completed) << c.what;
    EXPECT_FALSE(game::ApplicationController::Instance()->applicationPauseByAd)
        << c.what << ": a video that never paused the game leaves no mark for the next return";
  }
}

TEST(AdManager, TheVideoButtonShowsInPlayWhileAVideoIsReady) {
  AdsWorld a;
  a.w.SetProgress(2);
  a.Start(SceneType::GamePlay);
  // Whether a video is ready is looked up at intervals, so the button can lag behind the load by
  // up to one interval; the extra 0.1 s takes the run past the check.
  a.Run(AdManager::kCheckVideoEvery + 0.1);
  engine::View* button = a.w.play.videoIcon;
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->ActiveSelf());
  a.w.Tap(button);
  EXPECT_EQ(a.Showing(), "video") << "the button plays a video";
  a.overlay()->FinishVideoNow();  // no test controls: nothing happens
  EXPECT_EQ(a.Showing(), "video");
  // Past the close delay, so that the close button can be tapped before leaving play.
  a.Run(3.2);
  a.w.Tap(a.overlay()->videoClose);
  a.Run(0.1);
  a.w.GoTo(SceneType::Home);
  EXPECT_FALSE(button->ActiveSelf()) << "hidden on leaving play";
}

TEST(AdManager, APlayerWhoBoughtAnythingSeesNoInterstitial) {
  AdsWorld a;
  a.w.SetProgress(8);
  a.Start(SceneType::GamePlay);
  a.Run(2.5);
  // The purchase count is the only thing that changes between the two identical calls. As the
  // second one shows an interstitial, one was loaded, and the first was held back by the count.
  game::GameData::TrySetIAPCount(1);
  a.front()->showInterstitialAd();
  a.Run(0.1);
  EXPECT_EQ(a.Showing(), "none");
  game::GameData::TrySetIAPCount(0);
  a.front()->showInterstitialAd();
  a.Run(0.1);
  EXPECT_EQ(a.Showing(), "interstitial");
  EXPECT_FALSE(a.overlay()->interstitialClose->ActiveInHierarchy());
  a.Run(3.1);
  EXPECT_TRUE(a.overlay()->interstitialClose->ActiveInHierarchy()) << "the close button after 3 s";
  // Captures only the back key and what follows from it, so the line looked for belongs to this
  // close.
  engine::Log::StartCapture();
  a.w.PressBack();
  EXPECT_EQ(a.Showing(), "none") << "the back key closes it once it may be closed";
  EXPECT_TRUE(engine::Log::Contains("PauseAd:true")) << "the return from the ad asks for no pause interstitial";
  engine::Log::StopCapture();
  EXPECT_EQ(a.w.Presented(), SceneType::GamePlay) << "the back key went to the ad, not the game";
}

// A client whose rewarded video is always there, for the listener events a test raises itself.
class ReadyVideoClient : public game::DummyConfigUtilityClient {
 public:
  // Together with ShowRewardAd this lets the manager believe a video is playing while nothing is
  // on screen, so no event comes except those the test raises.
  bool IsRewardLoaded() override { return true; }
  bool ShowRewardAd() override { return true; }
};

TEST(AdManager, AVideoWatchedToTheEndPaysInEveryOrderOfTheLibrarysCalls) {
  // Finish and Dismiss raise an event, AFewFrames only lets time pass, and LateFinish waits a
  // second and then raises the same event as Finish.
  enum Step { Finish, Dismiss, AFewFrames, LateFinish };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    int completed, interrupted;
  };
  // A dismissal does not settle the result at once. A finish 0.1 s later still turns it into a
  // completed video with no interrupted notice. After 1 s the interrupted notice has gone out and
  // cannot be taken back, but the late finish still pays, hence 1 and 1.
  const Case cases[] = {
      {"finished, then dismissed", {Finish, Dismiss}, 1, 0},
      {"dismissed, then finished", {Dismiss, Finish}, 1, 0},
      {"dismissed, then finished a few frames later", {Dismiss, AFewFrames, Finish}, 1, 0},
      {"dismissed only: closed early", {Dismiss}, 0, 1},
      {"finished long after the interrupted notice", {Dismiss, LateFinish}, 1, 1},
  };
  for (const auto& c : cases) {
    // Has to come before the world starts, since it applies to the next manager created; each pass
    // needs a fresh client because ownership moves to the manager.
    AdManager::UseClientForNextInstance(std::make_unique<ReadyVideoClient>());
    AdsWorld a;
    a.Start();
    auto& listener = *a.front()->configclient()->rewardListener;
    // Reports the video as loaded from a foreign thread, as the library would, and joins so that
    // this happens before the show.
    std::thread loaded([&] { listener.OnSuccess.Raise(&listener, {}); });
    loaded.join();
    a.front()->showRewardAd();
    const float before = a.w.data()->CoinBalance();
    for (Step s : c.steps) {
      if (s == AFewFrames) {
        a.Run(0.1);  // the hand-over has reached the main thread
        continue;
      }
      if (s == LateFinish) a.Run(1);
      // Each call comes from the library's own thread.
      std::thread library([&] {
        // The else branch serves Finish and LateFinish alike, as AFewFrames has already left the
        // loop body.
        if (s == Dismiss)
          listener.OnDismiss.Raise(&listener, {});
        else
          listener.OnFinishWithReward.Raise(&listener, {});
      });
      // Joining before the next step keeps the events in the listed order; the thread also uses s
      // by reference, which must not change under it.
      library.join();
    }
    // Long enough for the delayed notice, so that a second, unwanted one would be counted as well.
    a.Run(1);
    EXPECT_EQ(a.completed, c.completed) << c.what;
    EXPECT_EQ(a.interrupted, c.interrupted) << c.what;
    EXPECT_FLOAT_EQ(a.w.data()->CoinBalance() - before, 25.f * c.completed) << c.what;
  }
}

}  // namespace
