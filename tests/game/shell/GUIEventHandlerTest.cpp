/*
 * Checks the relay that passes shell-wide notices on: a call to one of its methods runs the
 * handlers added to the matching signal, at once and in the same call. Most tests need just a
 * world and a view with the relay on it, and collect what arrives in a list or a counter. The
 * rating test builds the full game services instead, to show that the player state really listens
 * to the relay.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "game/audio/CoinSoundControl.h"
#include "game/audio/SoundManager.h"
#include "game/content/BackgroundControl.h"
#include "game/content/GameInfoHolder.h"
#include "game/content/LevelData.h"
#include "game/content/TextCase.h"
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

using game::GUIEventHandler;

TEST(GUIEventHandler, EachRaiseReachesItsOwnNoticeOnly) {
  engine::World world;
  auto* relay = engine::View::Create("Relay")->AddComponent<GUIEventHandler>();
  std::vector<std::string> out;
  struct Notice {
    const char* name;
    // A reference, so handlers added through the table land on the relay's own signal and not on a
    // copy.
    engine::Signal<GUIEventHandler>& event;
    std::function<void()> raise;
  };
  // Each row pairs a signal with the method that should raise it. The names do not always mirror
  // each other, as with DisplayRateView and onRateViewDisplay, so a new notice needs its pairing
  // written out here.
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
      {"HomeViewWillDisappear", relay->onHomeViewWillDisappear, [&] { relay->HomeViewWillDisappear(); }},
  };
  for (const auto& n : notices) n.raise();  // nobody listens: nothing happens
  // Every listener is attached before the first checked raise, so a method wired to the wrong
  // signal, or to two, leaves a wrong or extra name in the list.
  for (const auto& n : notices) n.event.Add([&out, name = n.name] { out.emplace_back(name); });
  for (const auto& n : notices) {
    out.clear();
    n.raise();
    // Comparing the whole list catches a notice that is missing, repeated or sent to a neighbour.
    EXPECT_EQ(out, std::vector<std::string>{n.name}) << n.name;
  }
}

TEST(GUIEventHandler, GuideNoticesCarryTheirTypeToTheirOwnList) {
  engine::World world;
  auto* relay = engine::View::Create("Relay")->AddComponent<GUIEventHandler>();
  std::vector<std::string> out;
  // Both signals write to one list with different prefixes, so the final comparison checks the
  // text carried, the signal used and the order together.
  relay->onGuideViewPresent.Add([&out](const std::string& t) { out.push_back("present " + t); });
  relay->onGuideViewDismiss.Add([&out](const std::string& t) { out.push_back("dismiss " + t); });
  relay->GuideViewPresent("FirstEnterGame1");
  relay->GuideViewDismiss("ShuffleHint");
  EXPECT_EQ(out, (std::vector<std::string>{"present FirstEnterGame1", "dismiss ShuffleHint"}));
}

TEST(GUIEventHandler, ARatingSubmittedIsRememberedByThePlayerState) {
  testsupport::GameTestWorld g{testsupport::ServicesContent{}};
  g.BuildServices();
  g.Step();
  // Shows that the state starts unrated, so the change below can only come from the relay's
  // notice; the test never sets it directly.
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
  // The signal does not filter out duplicates: the same object and method added twice give two
  // entries, and one raise takes the counter to 2. Code that subscribes again each time it is
  // shown must drop its earlier connection first.
  relay->onRewardVideoCompleted.Add(&counter, &Counter::Hit);
  relay->RewardVideoCompleted();
  EXPECT_EQ(counter.n, 2);
}

}  // namespace
