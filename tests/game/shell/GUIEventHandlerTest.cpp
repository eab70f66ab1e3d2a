#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/shell/GUIEventHandler.h"
#include "tests/game/shell/PlayFixture.h"

namespace {

using game::GUIEventHandler;

TEST(GUIEventHandler, EachRaiseReachesItsOwnNoticeOnly) {
  engine::World world;
  auto* relay = engine::View::Create("Relay")->AddComponent<GUIEventHandler>();
  std::vector<std::string> out;
  struct Notice {
    const char* name;
    engine::Signal<GUIEventHandler>& event;
    std::function<void()> raise;
  };
  const std::vector<Notice> notices = {
      {"FinishSeriesAtChapterSelectPage", relay->onFinishSeriesAtChapterSelectPage,
       [&] { relay->FinishSeriesAtChapterSelectPage(); }},
      {"EnterPlayGameView", relay->onEnterPlayGameView, [&] { relay->EnterPlayGameView(); }},
      {"FeedbackCompleted", relay->onFeedbackCompleted, [&] { relay->FeedbackCompleted(); }},
      {"RewardVideoCompleted", relay->onRewardVideoCompleted, [&] { relay->RewardVideoCompleted(); }},
      {"RewardVideoInterrupted", relay->onRewardVideoInterrupted, [&] { relay->RewardVideoInterrupted(); }},
      {"InterstitialCompleted", relay->onInterstitialCompleted, [&] { relay->InterstitialCompleted(); }},
      {"DisplayRateView", relay->onRateViewDisplay, [&] { relay->DisplayRateView(); }},
      {"RateCompleted", relay->onRateCompleted, [&] { relay->RateCompleted(); }},
      {"BannerADAboutToShow", relay->onBannerADAboutToShow, [&] { relay->BannerADAboutToShow(); }},
      {"UserBuyRemoveAd", relay->onUserBuyRemoveAd, [&] { relay->UserBuyRemoveAd(); }},
      {"TestAdHeightChange", relay->testOnAdHeightChange, [&] { relay->TestAdHeightChange(); }},
  };
  for (const auto& n : notices) n.raise();  // nobody listens: nothing happens
  for (const auto& n : notices) n.event.Add([&out, name = n.name] { out.emplace_back(name); });
  for (const auto& n : notices) {
    out.clear();
    n.raise();
    EXPECT_EQ(out, std::vector<std::string>{n.name}) << n.name;
  }
}

TEST(GUIEventHandler, ARatingSubmittedIsRememberedByThePlayerState) {
  playtest::Game g;
  g.Build();
  g.Step();
  EXPECT_FALSE(g.data->isRated());
  g.relay->RateCompleted();
  EXPECT_TRUE(g.data->isRated());
}

TEST(GUIEventHandler, AHandlerAddedTwiceRunsTwice) {
  engine::World world;
  auto* relay = engine::View::Create("Relay")->AddComponent<GUIEventHandler>();
  struct Counter {
    int n = 0;
    void Hit() { ++n; }
  } counter;
  relay->onRewardVideoCompleted.Add(&counter, &Counter::Hit);
  relay->onRewardVideoCompleted.Add(&counter, &Counter::Hit);
  relay->RewardVideoCompleted();
  EXPECT_EQ(counter.n, 2);
}

}  // namespace
