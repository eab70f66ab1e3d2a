// The daily gift box over the real home screen on the simulated clock and wall clock: offered on a
// new day and kept until taken or declined, across quits and kills; paid once whichever way;
// doubled by a watched video; half-price prizes; tables that cannot give anything; the back key
// with another page over or under the gift.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/screens/DailyRewardBox.h"
#include "game/screens/DailyRewardViewController.h"
#include "game/state/DailyRewardRecord.h"
#include "tests/game/monetization/AdsWorld.h"
#include "tests/support/ScreenTestWorld.h"

namespace {

using game::DailyRewardItem;
using game::DailyRewardRecord;
using game::DailyRewardViewController;
using Stage = game::DailyRewardViewController::Stage;
using testsupport::Packs;
using testsupport::SceneType;
using testsupport::ScreenTestWorld;

Packs WithTable(const std::string& table, const std::string& more = "") {
  Packs packs = Packs::Numbered();
  packs.config = R"({"hint_coins": 100, "video_reward_coins": 25, "daily_reward": )" + table + more + "}";
  return packs;
}

const std::string kFiftyCoins = R"([{"type": "coins", "count": 50, "prob": 1}])";

DailyRewardViewController* Page(ScreenTestWorld& w) {
  auto* panel = w.Toolbar()->dailyRewardPanel;
  return panel ? panel->GetComponent<DailyRewardViewController>() : nullptr;
}

bool Heard(const std::string& clip) {
  for (const auto& sound : engine::SilentAudio::Played())
    if (sound.clip == clip) return true;
  return false;
}

bool PageShown(ScreenTestWorld& w) { return w.Toolbar()->dailyRewardPanel->ActiveSelf(); }

std::vector<std::string> Popups(ScreenTestWorld& w) {
  std::vector<std::string> out;
  for (auto* v : w.Toolbar()->currentPresendingViewObjectStack) out.push_back(v->Name());
  return out;
}

// Home, then the launch pop-up's wait; true when the gift box came.
bool WaitForGift(ScreenTestWorld& w) {
  return w.World().RunUntil([&] { return PageShown(w) && Page(w)->CurrentStage() == Stage::Picking; }, 4.0) &&
         (w.Settle(0.5), true);
}

engine::View* Find(ScreenTestWorld& w, const std::string& path) { return w.Toolbar()->dailyRewardPanel->Find(path); }

// Taps a box and waits until the prize shows with its buttons.
void OpenABox(ScreenTestWorld& w, int box = 2) {
  w.Tap(Find(w, "Card/Stage/Boxes/Box" + std::to_string(box)));
  ASSERT_TRUE(w.World().RunUntil([&] { return Page(w)->CurrentStage() == Stage::Revealed; }, 3.0));
  w.Settle(0.3);
}

TEST(DailyReward, ANewDayOffersTheGiftOnceCollectPaysAndTheNextDayBringsANewOne) {
  ScreenTestWorld w(WithTable(kFiftyCoins));
  w.SetCoins(200);
  w.DailyRewardPending();
  w.Start();
  ASSERT_TRUE(WaitForGift(w));
  EXPECT_EQ(Popups(w), std::vector<std::string>{"DailyRewardPage"});
  EXPECT_TRUE(Heard("AudioClip/dailyreward"));

  OpenABox(w, 3);
  // The other boxes went, the coin and its count show, Collect and Watch wait.
  EXPECT_FALSE(Find(w, "Card/Stage/Boxes/Box1")->ActiveSelf());
  EXPECT_FALSE(Find(w, "Card/Stage/Boxes/Box2")->ActiveSelf());
  EXPECT_TRUE(Find(w, "Card/Stage/RotateCoin")->ActiveSelf());
  EXPECT_EQ(Page(w)->rewardText->text(), "+50");
  EXPECT_TRUE(Heard("AudioClip/openbox"));
  EXPECT_TRUE(Find(w, "Card/CollectButton")->ActiveSelf());
  EXPECT_TRUE(Find(w, "Card/WatchButton")->ActiveSelf());

  w.Tap(Find(w, "Card/CollectButton"));
  EXPECT_FLOAT_EQ(w.data()->CoinBalance(), 250);
  Page(w)->TakeReward();  // a second tap, and the video after it, pay nothing more
  Page(w)->WatchVideo();
  EXPECT_FALSE(DailyRewardRecord::Pay(1));
  EXPECT_FLOAT_EQ(w.data()->CoinBalance(), 250);
  w.Settle(1.5);
  EXPECT_FALSE(PageShown(w));
  EXPECT_TRUE(Popups(w).empty());

  // The same day again: no gift, the coins stay.
  w.Restart();
  w.Settle(3);
  EXPECT_FALSE(PageShown(w));
  EXPECT_FLOAT_EQ(w.data()->CoinBalance(), 250);

  // The next day: a new gift.
  w.Base().AdvanceWallClock(24 * 3600);
  w.Restart();
  ASSERT_TRUE(WaitForGift(w));
  OpenABox(w, 1);
  w.Tap(Find(w, "Card/CollectButton"));
  EXPECT_FLOAT_EQ(w.data()->CoinBalance(), 300);
}

// However the player leaves before taking it, the same prize waits at the next start of the day;
// only the close button declines it.
TEST(DailyReward, TheDrawnPrizeIsKeptUntilTakenOrDeclined) {
  enum class Leave { Quit, BackKeyBeforeABox, BackKeyAfterTheBoxOpened, CloseButton };
  struct Case {
    const char* what;
    Leave how;
    bool offeredAgain;
  };
  const Case cases[] = {
      {"a quit (or kill) with the boxes closed", Leave::Quit, true},
      {"the back key before a box", Leave::BackKeyBeforeABox, true},
      {"the back key with the prize showing", Leave::BackKeyAfterTheBoxOpened, true},
      {"the close button", Leave::CloseButton, false},
  };
  const std::string table = R"([{"type": "coins", "count": 10, "prob": 1}, {"type": "coins", "count": 20, "prob": 1},
                                {"type": "coins", "count": 30, "prob": 1}, {"type": "coins", "count": 40, "prob": 1}])";
  for (const auto& c : cases) {
    ScreenTestWorld w(WithTable(table));
    w.SetCoins(100);
    w.DailyRewardPending();
    w.Start();
    ASSERT_TRUE(WaitForGift(w)) << c.what;
    const auto drawn = DailyRewardRecord::Prize();
    ASSERT_TRUE(drawn.has_value()) << c.what;
    switch (c.how) {
      case Leave::Quit:
        break;
      case Leave::BackKeyBeforeABox:
        w.PressBack();
        break;
      case Leave::BackKeyAfterTheBoxOpened:
        OpenABox(w);
        w.PressBack();
        break;
      case Leave::CloseButton:
        w.Tap(Find(w, "Card/CloseButton"));
        break;
    }
    w.Settle(0.6);
    if (c.how != Leave::Quit) {
      EXPECT_FALSE(PageShown(w)) << c.what;
      EXPECT_TRUE(Popups(w).empty()) << c.what;
    }
    EXPECT_FLOAT_EQ(w.data()->CoinBalance(), 100) << c.what;

    w.Base().AdvanceWallClock(600);  // later the same day
    w.Restart();
    EXPECT_EQ(WaitForGift(w), c.offeredAgain) << c.what;
    if (!c.offeredAgain) continue;
    EXPECT_EQ(Page(w)->dailyReward.count, drawn->count) << c.what << ": the same prize, not a new draw";
    OpenABox(w);
    EXPECT_EQ(Page(w)->rewardText->text(), "+" + std::to_string(drawn->count)) << c.what;
    w.Tap(Find(w, "Card/CollectButton"));
    EXPECT_FLOAT_EQ(w.data()->CoinBalance(), 100.f + static_cast<float>(drawn->count)) << c.what;
  }
}

// A run killed in the middle of a payment: the next start finishes it, and the coins come once.
TEST(DailyReward, APaymentCutShortByAKillIsFinishedOnceAtTheNextStart) {
  struct Case {
    const char* what;
    bool markWritten;   // the payment's end balance was written
    bool stateFlipped;  // the point of no return was passed
    bool coinsWritten;  // the balance itself was written
    float coinsAfter;   // after the restart
    bool offeredAgain;
  };
  const Case cases[] = {
      {"killed before the point of no return", true, false, false, 100, true},
      {"killed after it, before the coins", true, true, false, 150, false},
      {"killed after the coins, before the end", true, true, true, 150, false},
  };
  for (const auto& c : cases) {
    ScreenTestWorld w(WithTable(kFiftyCoins));
    w.SetCoins(100);
    w.DailyRewardPending();
    w.Start();
    ASSERT_TRUE(WaitForGift(w)) << c.what;
    // What the killed run had written by then.
    if (c.markWritten) engine::PlayerPrefs::SetFloat(DailyRewardRecord::BalanceKey, 150);
    if (c.stateFlipped) engine::PlayerPrefs::SetInt(DailyRewardRecord::StateKey, DailyRewardRecord::Paying);
    if (c.coinsWritten) engine::PlayerPrefs::SetFloat(game::GameData::playerCointKey, 150);
    w.Restart();
    EXPECT_FLOAT_EQ(w.data()->CoinBalance(), c.coinsAfter) << c.what;
    EXPECT_EQ(WaitForGift(w), c.offeredAgain) << c.what;
    if (c.offeredAgain) {
      OpenABox(w);
      w.Tap(Find(w, "Card/CollectButton"));
      EXPECT_FLOAT_EQ(w.data()->CoinBalance(), 150) << c.what;
    }
    w.Restart();
    w.Settle(3);
    EXPECT_FALSE(PageShown(w)) << c.what;
    EXPECT_FLOAT_EQ(w.data()->CoinBalance(), 150) << c.what << ": paid exactly once";
  }
}

TEST(DailyReward, AHalfPricePrizeHalvesTheHintPriceForItsMinutesAcrossARestart) {
  ScreenTestWorld w(WithTable(R"([{"type": "half_price", "count": 30, "prob": 1}])"));
  w.SetProgress(3);
  w.SetCoins(100);
  w.DailyRewardPending();
  w.Start();
  ASSERT_TRUE(WaitForGift(w));
  OpenABox(w);
  // The card shows both prices and the period; no video doubles a half-price period.
  EXPECT_TRUE(Find(w, "Card/Stage/HalfPrice")->ActiveSelf());
  EXPECT_FALSE(Find(w, "Card/Stage/RotateCoin")->ActiveSelf());
  EXPECT_EQ(Page(w)->halfPriceText->text(), "50");
  EXPECT_EQ(Page(w)->normalPriceText->text(), "100");
  EXPECT_EQ(Page(w)->halfPriceMessageText->text(), "Half price hints for 30 minutes!");
  EXPECT_FALSE(Find(w, "Card/WatchButton")->ActiveSelf());
  EXPECT_EQ(w.hintPrice.priceText->text(), "100");

  w.Tap(Find(w, "Card/CollectButton"));
  EXPECT_FLOAT_EQ(w.data()->CoinBalance(), 100) << "a period, no coins";
  EXPECT_FLOAT_EQ(w.data()->HintCostMultiply(), 0.5f);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(game::GameData::coundDownTimeKey, 0), 1800);
  w.Settle(1.5);
  EXPECT_EQ(w.hintPrice.priceText->text(), "50");

  // Twenty minutes later, after a restart: still half price, and no second gift.
  w.Base().AdvanceWallClock(20 * 60);
  w.Restart();
  w.Settle(3);
  EXPECT_FALSE(PageShown(w));
  EXPECT_FLOAT_EQ(w.data()->HintCostMultiply(), 0.5f);
  EXPECT_EQ(w.hintPrice.priceText->text(), "50");
  // Past the thirty minutes the price is whole again.
  w.World().RunFor(10 * 60 + 2);
  EXPECT_FLOAT_EQ(w.data()->HintCostMultiply(), 1.f);
  EXPECT_EQ(w.hintPrice.priceText->text(), "100");
}

TEST(DailyReward, TheDrawPicksByWeightAndNeverAZeroWeightPrize) {
  auto table = [](const std::vector<float>& weights) {
    std::vector<DailyRewardItem> out;
    out.reserve(weights.size());
    for (float w : weights) out.push_back({"coins", 1, w});
    return out;
  };
  struct Case {
    const char* what;
    std::vector<float> weights;
    int r;
    std::optional<std::size_t> expected;
  };
  const std::vector<Case> cases = {
      {"0.6 / 0.4: 0 gives the first", {0.6f, 0.4f}, 0, 0},
      {"0.6 / 0.4: 599 the first", {0.6f, 0.4f}, 599, 0},
      {"0.6 / 0.4: 600 the second", {0.6f, 0.4f}, 600, 1},
      {"0.6 / 0.4: 999 the second", {0.6f, 0.4f}, 999, 1},
      {"1 1 2: bound 250", {1, 1, 2}, 249, 0},
      {"1 1 2: 250 is the second", {1, 1, 2}, 250, 1},
      {"1 1 2: bound 500", {1, 1, 2}, 499, 1},
      {"1 1 2: 500 is the third", {1, 1, 2}, 500, 2},
      {"1 1 2: 999 is the third", {1, 1, 2}, 999, 2},
      {"a leading zero weight never wins", {0, 1}, 0, 1},
      {"a zero weight in the middle never wins", {1, 0, 1}, 500, 2},
      {"a trailing zero weight never wins", {1, 0}, 999, 0},
      {"a negative weight counts as none", {-5, 1}, 0, 1},
      {"an empty table gives nothing", {}, 0, std::nullopt},
      {"all zero gives nothing", {0, 0}, 10, std::nullopt},
      {"all negative gives nothing", {-1, -2}, 10, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DailyRewardViewController::calculateDailyReward(table(c.weights), c.r), c.expected) << c.what;
  // A prize of no count is broken data: it never wins, and alone it gives nothing.
  const std::vector<DailyRewardItem> noCount = {{"coins", 0, 5}, {"coins", -10, 5}, {"coins", 20, 1}};
  EXPECT_EQ(DailyRewardViewController::calculateDailyReward(noCount, 0), 2u);
  EXPECT_EQ(DailyRewardViewController::calculateDailyReward({{"coins", 0, 1}}, 0), std::nullopt);
  // Over every draw each entry's share is its weight: 1 1 2 gives 250, 250, 500.
  std::vector<int> wins(3);
  for (int r = 0; r < DailyRewardViewController::DrawSteps; ++r)
    ++wins[*DailyRewardViewController::calculateDailyReward(table({1, 1, 2}), r)];
  EXPECT_EQ(wins, (std::vector<int>{250, 250, 500}));
}

TEST(DailyReward, ATableThatCannotGiveAnythingMeansNoGiftThatDay) {
  const char* tables[] = {"[]", R"([{"type": "coins", "count": 50, "prob": 0}])",
                          R"([{"type": "coins", "count": 50, "prob": -1}, {"type": "x", "count": 5, "prob": 0}])"};
  for (const char* table : tables) {
    ScreenTestWorld w(WithTable(table));
    w.SetCoins(100);
    w.DailyRewardPending();
    engine::Log::StartCapture();
    w.Start();
    w.Settle(3);
    const auto lines = engine::Log::StopCapture();
    EXPECT_FALSE(PageShown(w)) << table;
    EXPECT_TRUE(Popups(w).empty()) << table;
    bool logged = false;
    for (const auto& line : lines) logged = logged || line.text.find("no gift today") != std::string::npos;
    EXPECT_TRUE(logged) << table;
    EXPECT_FALSE(DailyRewardRecord::Due()) << table;
    // The home screen still answers.
    EXPECT_TRUE(w.home.playButton->interactable()) << table;
    EXPECT_FLOAT_EQ(w.data()->CoinBalance(), 100) << table;
  }
}

// The back key with the gift and another page: the top page goes first, and the gift, put away by
// the key, is still due.
TEST(DailyReward, TheBackKeyClosesTheTopPageFirst) {
  for (bool giftOnTop : {false, true}) {
    ScreenTestWorld w(WithTable(kFiftyCoins));
    w.DailyRewardPending();
    w.Start();
    auto* other = w.Toolbar()->rateView;
    ASSERT_NE(other, nullptr);
    if (!giftOnTop) {
      ASSERT_TRUE(WaitForGift(w));
      w.Toolbar()->DisplayRateView();
      w.Settle(0.6);
      EXPECT_EQ(Popups(w), (std::vector<std::string>{"DailyRewardPage", other->Name()}));
    } else {
      w.Toolbar()->DisplayRateView();
      ASSERT_TRUE(WaitForGift(w));
      EXPECT_EQ(Popups(w), (std::vector<std::string>{other->Name(), "DailyRewardPage"}));
    }
    w.PressBack();
    w.Settle(0.6);
    EXPECT_EQ(PageShown(w), !giftOnTop) << giftOnTop;
    EXPECT_EQ(other->ActiveSelf(), giftOnTop) << giftOnTop;
    EXPECT_EQ(Popups(w).size(), 1u) << giftOnTop;
    w.PressBack();
    w.Settle(0.6);
    EXPECT_FALSE(PageShown(w)) << giftOnTop;
    EXPECT_FALSE(other->ActiveSelf()) << giftOnTop;
    EXPECT_TRUE(Popups(w).empty()) << giftOnTop;
    EXPECT_TRUE(DailyRewardRecord::Due()) << giftOnTop;
  }
}

// Watch on a coin prize of 50 with the general video reward at 25: the gift alone pays, twice the
// count for a watched video, the count itself otherwise; a later video pays only its own reward.
TEST(DailyReward, AWatchedVideoPaysTwiceTheCountInOnePlace) {
  enum class Ending { Watched, ClosedEarly, NoVideo };
  struct Case {
    const char* what;
    Ending ending;
    float paid;
  };
  const Case cases[] = {
      {"watched to the end", Ending::Watched, 100},
      {"closed before the end", Ending::ClosedEarly, 50},
      {"no video to show", Ending::NoVideo, 50},
  };
  for (const auto& c : cases) {
    platform::DesktopAdBehaviour behaviour = adtest::Normal();
    if (c.ending == Ending::NoVideo) behaviour.force = platform::AdForce::NoFill;
    adtest::AdsWorld a(WithTable(kFiftyCoins), behaviour);
    a.w.SetCoins(100);
    a.w.DailyRewardPending();
    a.Start();
    ASSERT_TRUE(a.RunUntil([&] { return PageShown(a.w) && Page(a.w)->CurrentStage() == Stage::Picking; }, 4)) << c.what;
    a.Run(2.5);  // the video has loaded
    a.w.Tap(Find(a.w, "Card/Stage/Boxes/Box2"));
    ASSERT_TRUE(a.RunUntil([&] { return Page(a.w)->CurrentStage() == Stage::Revealed; }, 3)) << c.what;
    a.w.Tap(Find(a.w, "Card/WatchButton"));
    if (c.ending != Ending::NoVideo) {
      a.Run(0.1);
      ASSERT_EQ(a.Showing(), "video") << c.what;
      a.Run(c.ending == Ending::Watched ? 15.2 : 3.2);
      a.w.Tap(a.overlay()->videoClose);
    }
    a.Run(0.7);
    EXPECT_EQ(a.completed, c.ending == Ending::Watched ? 1 : 0) << c.what;
    EXPECT_FLOAT_EQ(a.w.data()->CoinBalance(), 100 + c.paid) << c.what;
    EXPECT_FALSE(DailyRewardRecord::Due()) << c.what;
    Page(a.w)->TakeReward();  // nothing more, whichever way
    a.Run(1.5);
    EXPECT_FALSE(PageShown(a.w)) << c.what;
    EXPECT_FLOAT_EQ(a.w.data()->CoinBalance(), 100 + c.paid) << c.what;

    if (c.ending == Ending::NoVideo) continue;
    // A later video elsewhere pays the general reward, once.
    a.Run(3);
    a.policy()->TryShowRewardVideo();
    a.Run(15.3);
    a.w.Tap(a.overlay()->videoClose);
    a.Run(0.7);
    EXPECT_FLOAT_EQ(a.w.data()->CoinBalance(), 100 + c.paid + 25) << c.what;
  }
}

// A player who went on to a level before the gift came meets it on home, not over the level.
TEST(DailyReward, TheGiftWaitsForHomeWhenALevelIsAlreadyOnScreen) {
  ScreenTestWorld w(WithTable(kFiftyCoins));
  w.SetProgress(3);
  w.DailyRewardPending();
  w.Start(SceneType::GamePlay);
  w.Settle(3);
  EXPECT_EQ(w.Presented(), SceneType::GamePlay);
  EXPECT_FALSE(PageShown(w));
  EXPECT_TRUE(Popups(w).empty());
  w.GoTo(SceneType::Home);
  EXPECT_TRUE(WaitForGift(w));
  EXPECT_EQ(Popups(w), std::vector<std::string>{"DailyRewardPage"});
}

// In Arabic every text of the page goes through the shaper, the doubling mark reads last (at the
// left), and the fixed half-price message stays as it is.
TEST(DailyReward, ArabicTextsAreShaped) {
  testsupport::MarkingShaper shaper;
  Packs packs = WithTable(R"([{"type": "half_price", "count": 30, "prob": 1}])");
  packs.texts =
      R"({"daily_reward": "\u0645\u0643\u0627\u0641\u0623\u0629", "pick_your_gift": "\u0627\u062e\u062a\u0631",
                    "congratulation": "\u062a\u0647\u0627\u0646\u064a\u0646\u0627", "collect": "\u0627\u062c\u0645\u0639",
                    "watch": "\u0634\u0627\u0647\u062f"})";
  ScreenTestWorld w(packs);
  w.UseArabic();
  w.DailyRewardPending();
  w.Start();
  ASSERT_TRUE(WaitForGift(w));
  EXPECT_EQ(Page(w)->titleText->text(), "<\u0645\u0643\u0627\u0641\u0623\u0629>");
  EXPECT_EQ(Page(w)->msgText->text(), "<\u0627\u062e\u062a\u0631>");
  auto label = [&](const std::string& button) {
    return Find(w, "Card/" + button)->GetComponentInChildren<engine::Text>(true)->text();
  };
  EXPECT_EQ(label("CollectButton"), "<\u0627\u062c\u0645\u0639>");
  EXPECT_EQ(label("WatchButton"), "\u00d72 <\u0634\u0627\u0647\u062f>");
  OpenABox(w);
  EXPECT_EQ(Page(w)->msgText->text(), "<\u062a\u0647\u0627\u0646\u064a\u0646\u0627>");
  EXPECT_EQ(Page(w)->halfPriceMessageText->text(), "Half price hints for 30 minutes!");
}

}  // namespace
