// The shop, the free-coins video page and the special offer on the shipped main scene, with the
// desktop store on a temporary folder (it asks in its dialog), the desktop's ad services, and a
// loopback web server that confirms each purchase: the shop's card with and without its banner
// and offer item, buying, cancelling and the hand-over to free coins (and a late success that
// cancels it), the free-coins page with a video watched, interrupted and with none, the offer's
// launch and in-game rules with a purchase, a cancel and a success after it closed, and the back
// key over two pages, and the pages in Arabic.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/device/Purchasing.h"
#include "engine/text/TextShaper.h"
#include "game/monetization/GUIIAPHandler.h"
#include "game/monetization/PurchaseDialog.h"
#include "game/screens/GuideViewController.h"
#include "game/screens/IAPViewController.h"
#include "game/screens/OnSaleViewController.h"
#include "game/screens/RewardVideoFreeCoinView.h"
#include "game/services/AppSettings.h"
#include "platform/desktop/DesktopStore.h"
#include "tests/game/monetization/AdsWorld.h"
#include "tests/support/LoopbackGameServer.h"
#include "tests/support/TempDir.h"

namespace {

using game::IAPViewController;
using game::SceneType;
using testsupport::Packs;

// The name under which the free-coins page appears in Popups(). Tests compare it with view names
// by content, so it has to equal the name of the page's view in the scene.
const char* kPanel = "FreeCoinsRewardVideoPanel";

// A view's bottom and top edge on the screen.
struct Span {
  float bottom, top;
};
// Takes two opposite corners of the local rectangle to world space and orders them, so bottom
// stays at or below top even if a parent flips the view. Two corners give the full extent only
// while the view isn't rotated.
Span OnScreen(engine::View* v) {
  const engine::Rect r = v->LocalRect();
  const float a = v->LocalToWorld(engine::Vec2{r.xMin(), r.yMin()}).y;
  const float b = v->LocalToWorld(engine::Vec2{r.xMax(), r.yMax()}).y;
  return {std::min(a, b), std::max(a, b)};
}

// The offer is spliced into the config as raw JSON, so it must be one complete object with both
// popup rules. Left empty, it becomes an offer with no launch rule, a coin limit of 0 and no
// levels, and tests that don't pass a rule open the offer by hand.
Packs ShopPacks(const std::string& offer = "") {
  Packs p = Packs::Numbered();
  p.texts = R"({"play": "Play", "level_x": "Level {0}", "next": "Next", "collect_x": "Collect {0}",
    "video_coins": "Watch a video and get {0} free coins!", "watch": "Watch", "no_video": "No video right now",
    "shop": "Shop", "sale": "Sale", "remove_ads": "Remove Ads", "more": "{0}% more",
    "you_need_more_coins": "You need more coins!", "first_word": "TEA", "second_word": "EAT"})";
  // Tests rely on these numbers: a hint costs 100, so a player with 10 coins can't pay for it, and
  // a video pays 25, which is the amount the free-coins page names and adds.
  p.config = R"({"init_coins": 200, "hint_coins": 100, "bonus_coins": 2, "star_coins": 5,
    "video_reward_coins": 25, "chapter_reward_coins": 50, "review_level": [3],
    "special_offer": )" +
             (offer.empty() ? std::string(R"({"popup_in_launch": [], "popup_in_game": {"coins_less_than": 0,
                 "last_x_levels": []}})")
                            : offer) +
             "}";
  return p;
}

// With false, the usual ad behaviour is kept except that every request is forced to NoFill, so no
// video becomes ready and the shop has nothing to hand over to.
platform::DesktopAdBehaviour Videos(bool ready) {
  platform::DesktopAdBehaviour b = adtest::Normal();
  if (!ready) b.force = platform::AdForce::NoFill;
  return b;
}

// The game with the desktop store and ads, its web server on loopback answering "yes" to every
// purchase confirmation.
struct ShopWorld {
  // The body runs once all members exist, so the store is installed after the game world is built
  // but before Start presents a screen. Tests set coins, progress, clock or language between
  // construction and Start.
  explicit ShopWorld(bool videoReady = true, Packs packs = ShopPacks()) : a(std::move(packs), Videos(videoReady)) {
    web.SetSummaryAnswer(testsupport::Response::Text("yes"));
    platform::DesktopStoreConfig config;
    config.folder = storeDir.File("store");
    config.packageName = game::AppSettings::Current().applicationId;
    // The shop test reads $2.99 back from the buy button of the Coins750 row, so a new price here
    // needs a new expectation there.
    config.prices = {{"us3", "$2.99"}, {"specialus3", "$2.99"}};
    store = std::make_unique<platform::DesktopStore>(config);
    engine::Purchasing::Install(store.get());
  }
  // A destructor body runs before the members are destroyed, so by the time the game world goes
  // down no store is installed any more.
  ~ShopWorld() {
    store.reset();
    engine::Purchasing::Install(nullptr);
  }
  ShopWorld(const ShopWorld&) = delete;
  ShopWorld& operator=(const ShopWorld&) = delete;

  void Start(SceneType screen = SceneType::Home) {
    a.Start(screen);
    a.Run(2.5);  // the store has answered and the first videos have loaded
  }
  void Run(double seconds) { a.Run(seconds); }
  testsupport::ScreenTestWorld& W() { return a.w; }
  game::UIViewController* ui() { return a.w.Toolbar(); }

  engine::View* Shop() { return ui()->IAPPage; }
  IAPViewController* ShopPage() { return Shop()->GetComponent<IAPViewController>(); }
  engine::View* ShopBuy(const std::string& row) { return Shop()->Find("Card/Rows/" + row + "/BuyButton"); }
  engine::View* Offer() { return ui()->onSaleViewObject; }
  game::OnSaleViewController* OfferPage() { return Offer()->GetComponent<game::OnSaleViewController>(); }
  engine::View* Panel() { return game::GuideViewController::Instance()->rewardVideoPanel; }
  game::RewardVideoFreeCoinView* PanelView() { return Panel()->GetComponent<game::RewardVideoFreeCoinView>(); }
  // The order of the checks matters: the pointer may be null, or may still point at a view that
  // has been destroyed, and ActiveSelf is asked only when neither is true.
  bool PanelOpen() { return Panel() && !Panel()->IsDestroyed() && Panel()->ActiveSelf(); }
  game::PurchaseDialog& Dialog() { return *game::PurchaseDialog::Instance(); }
  bool PausedByAd() { return game::ApplicationController::Instance()->applicationPauseByAd; }

  void OpenShopFromToolbar() {
    W().Tap(W().shell.topBar->Find("ShopButton/Mover/Button"));
    Run(0.5);
  }
  // The player taps a buy button and answers the store's question.
  void Buy(engine::View* button, bool yes) {
    W().Tap(button);
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller goes on
    // and its own expectations fail as well.
    ASSERT_TRUE(Dialog().Asking()) << "the store asks before it charges";
    W().Tap(yes ? Dialog().buyButton : Dialog().cancelButton);
    // Kept short on purpose: the answer reaches the game, but a page that closes because of it is
    // still in its close animation, which callers look at next.
    Run(0.1);
  }
  // Runs until the web server has confirmed what was bought.
  void SettleConfirmations() { a.w.RunFor(0.5); }
  // Names from the bottom of the stack to the top, so the last one is the page in front. A closing
  // page leaves this list at once while its view stays active until the animation ends, which is
  // why tests check both.
  std::vector<std::string> Popups() {
    std::vector<std::string> out;
    for (auto* v : ui()->currentPresendingViewObjectStack) out.push_back(v->Name());
    return out;
  }
  float Coins() { return a.w.data()->CoinBalance(); }

  // The order of these members matters. They are destroyed from last to first, so the game world
  // goes before the store's folder and the web server that it may still be using.
  testsupport::LoopbackGameServer web;
  testsupport::TempDir storeDir{"glyphora-shop-test"};
  std::unique_ptr<platform::DesktopStore> store;
  adtest::AdsWorld a;
};

// --- the shop ---

TEST(ShopPages, TheShopCardGrowsWithItsBannerAndTheOfferItemAndKeepsEveryRowOnIt) {
  struct Case {
    const char* what;
    bool shortOfCoins;  // opened by a hint the player could not pay
    bool offerShown;    // the special offer showed earlier in this run
    // Expected card height: 1162.5 with neither extra part, 98 more for the message about missing
    // coins and 178 more for the offer item, which makes 1438.5 with both.
    float height;
  };
  const Case cases[] = {
      {"opened from the toolbar", false, false, 1162.5f},
      {"opened by a hint without coins", true, false, 1162.5f + 98},
      {"from the toolbar after the offer", false, true, 1162.5f + 178},
      {"by a hint after the offer", true, true, 1162.5f + 98 + 178},
  };
  for (const auto& c : cases) {
    ShopWorld s(false);
    s.W().SetProgress(4);
    // 10 coins are less than the hint's price of 100, so tapping the hint opens the shop instead
    // of giving a hint. The other cases open it from the coin counter.
    s.W().SetCoins(c.shortOfCoins ? 10 : 500);
    s.Start(SceneType::GamePlay);
    // The offer is shown and closed again before the shop opens, since the shop has to be the only
    // page on the stack below. The 0.9 s let its close animation finish.
    if (c.offerShown) {
      s.ui()->ShowOnSaleView();
      s.Run(0.5);
      s.W().PressBack();
      s.Run(0.9);
      ASSERT_FALSE(s.Offer()->ActiveSelf()) << c.what;
    }
    if (c.shortOfCoins)
      s.W().Tap(s.W().HintButton());
    else
      s.W().Tap(s.W().shell.topBar->Find("CoinCounter/Mover/Counter"));
    s.Run(0.5);
    ASSERT_TRUE(s.Shop()->ActiveSelf()) << c.what;
    EXPECT_EQ(s.Popups(), std::vector<std::string>{"Shop"}) << c.what;
    IAPViewController* page = s.ShopPage();
    EXPECT_NEAR(page->View->SizeDelta().x, 950.7f, 1e-3f) << c.what;
    EXPECT_NEAR(page->View->SizeDelta().y, c.height, 1e-3f) << c.what;
    EXPECT_EQ(page->needMoreCoinMsg->ActiveSelf(), c.shortOfCoins) << c.what;
    EXPECT_EQ(page->onSale->ActiveSelf(), c.offerShown) << c.what;
    // Everything shown lies on the card, one under the other, and the card on the screen.
    const Span card = OnScreen(page->View);
    // Filled in the expected order from top to bottom: the message, the offer item, then the rows.
    // Hidden parts are left out because they take no room on the card.
    std::vector<engine::View*> shown;
    for (auto* v : {page->needMoreCoinMsg, page->onSale})
      if (v->ActiveSelf()) shown.push_back(v);
    for (std::size_t i = 0; i < page->rows->ChildCount(); ++i) shown.push_back(page->rows->Child(i));
    // Starts at the card's top edge and moves to the bottom edge of each part in turn, so a part
    // fails when it begins above the end of the one before it. Half a unit of slack absorbs
    // rounding.
    float above = card.top;
    for (auto* v : shown) {
      const Span r = OnScreen(v);
      EXPECT_LE(r.top, above + 0.5f) << c.what << ": " << v->Name();
      EXPECT_GE(r.bottom, card.bottom - 0.5f) << c.what << ": " << v->Name();
      above = r.bottom;
    }
    EXPECT_GE(card.bottom, 0.f) << c.what;
    EXPECT_LE(card.top, s.W().World().ScreenSize().y) << c.what;
    EXPECT_EQ(s.ShopBuy("Coins750")->Find("Body/Label")->GetComponent<engine::Text>()->text(), "$2.99") << c.what;
  }
}

// The free-coins page follows only when the player leaves without buying and a video is ready.
// Each of the two cases without it breaks one of these conditions.
TEST(ShopPages, BuyingClosesTheShopAndLeavingWithoutBuyingHandsOverToFreeCoins) {
  struct Case {
    const char* what;
    bool buy;
    bool videoReady;
    bool freeCoins;  // the free-coins page follows the shop
  };
  const Case cases[] = {
      {"bought, a video ready", true, true, false},
      {"cancelled, a video ready", false, true, true},
      {"cancelled, no video", false, false, false},
  };
  for (const auto& c : cases) {
    ShopWorld s(c.videoReady);
    s.Start();
    s.OpenShopFromToolbar();
    const float before = s.Coins();
    s.Buy(s.ShopBuy("Coins750"), c.buy);
    EXPECT_FALSE(s.PausedByAd()) << c.what << ": the store's question is over";
    if (c.buy) {
      EXPECT_FLOAT_EQ(s.Coins() - before, 750) << c.what;
      EXPECT_TRUE(s.Popups().empty()) << c.what << ": the shop closes itself";
    } else {
      EXPECT_FLOAT_EQ(s.Coins(), before) << c.what;
      EXPECT_EQ(s.Popups(), std::vector<std::string>{"Shop"}) << c.what << ": a cancel leaves it open";
      // Closed twice in a row: one close, one hand-over.
      s.W().Tap(s.Shop()->Find("Card/CloseButton"));
      s.ShopPage()->CloseByButton();
      EXPECT_TRUE(s.Popups().empty()) << c.what;
    }
    // A purchase closes the shop within the last 0.1 s of Buy, so 0.3 s more matches the 0.4 s
    // given after a close by hand. The next 0.2 s bring both to about 0.6 s, past the end of the
    // animation.
    s.Run(c.buy ? 0.3 : 0.4);
    EXPECT_TRUE(s.Shop()->ActiveSelf()) << c.what << ": the close animation is still playing";
    EXPECT_FALSE(s.PanelOpen()) << c.what;
    s.Run(0.2);
    EXPECT_FALSE(s.Shop()->ActiveSelf()) << c.what;
    // The hand-over waits for the close animation: the page was still shut in the check 0.2 s
    // earlier and is open only now that the shop's view is inactive.
    EXPECT_EQ(s.PanelOpen(), c.freeCoins) << c.what;
    EXPECT_EQ(s.Popups(), c.freeCoins ? std::vector<std::string>{kPanel} : std::vector<std::string>{}) << c.what;
    // The coins were already checked right after the purchase, while RealIAPCount is read only
    // after the web server has had time to answer. A cancelled purchase must leave it at 0.
    s.SettleConfirmations();
    EXPECT_EQ(s.W().data()->RealIAPCount(), c.buy ? 1 : 0) << c.what << ": confirmed by the web server";
  }
}

TEST(ShopPages, ASuccessThatArrivesAfterTheShopClosedTakesBackTheFreeCoinsOffer) {
  struct Case {
    const char* what;
    double late;  // seconds after the shop's close that the store reports the purchase
    bool panelSeen;
  };
  const Case cases[] = {
      {"during the close animation: no hand-over", 0.2, false},
      {"after the hand-over: the free-coins page closes again", 0.8, true},
  };
  for (const auto& c : cases) {
    ShopWorld s;
    s.Start();
    s.OpenShopFromToolbar();
    const float before = s.Coins();
    s.W().Tap(s.ShopBuy("Coins250"));
    ASSERT_TRUE(s.Dialog().Asking()) << c.what;
    // Closes the shop by a direct call while the store's question is still unanswered, so the
    // purchase is pending when the page goes.
    s.ShopPage()->CloseByButton();
    // The close animation ends between 0.4 and 0.6 s, as the test above shows. So 0.2 s falls
    // inside it, before any hand-over, and 0.8 s falls after it, with the free-coins page already
    // open.
    s.Run(c.late);
    EXPECT_EQ(s.PanelOpen(), c.panelSeen) << c.what;
    s.Dialog().Buy();
    s.Run(0.1);
    EXPECT_FLOAT_EQ(s.Coins() - before, 250) << c.what;
    // Long enough for a hand-over that was merely delayed to show itself. In the first case about
    // 1.3 s have passed since the close, well beyond the 0.6 s at which the page would have
    // opened.
    s.Run(1.0);
    EXPECT_FALSE(s.PanelOpen()) << c.what;
    EXPECT_FALSE(s.Shop()->ActiveSelf()) << c.what;
    EXPECT_TRUE(s.Popups().empty()) << c.what;
  }
}

// --- the free-coins page ---

enum class Video { Watched, Interrupted, None };

TEST(ShopPages, TheFreeCoinsPagePaysAWatchedVideoClosesOnAnInterruptedOneAndSaysWhenThereIsNone) {
  struct Case {
    const char* what;
    Video video;
    float coins;
  };
  const Case cases[] = {
      {"watched to the end", Video::Watched, 25},
      {"closed early", Video::Interrupted, 0},
      {"no video ready", Video::None, 0},
  };
  for (const auto& c : cases) {
    // Without a video the shop would not hand over, so that case has to open the page directly,
    // while the other two come to it through the shop.
    ShopWorld s(c.video != Video::None);
    s.Start();
    if (c.video == Video::None) {
      // Another control opens the page; by the time Watch is tapped nothing is ready.
      game::GuideViewController::Instance()->ShowRewardVideoPanel();
    } else {
      s.OpenShopFromToolbar();
      s.W().PressBack();  // the shop, left without buying, hands over
    }
    s.Run(0.7);
    ASSERT_TRUE(s.PanelOpen()) << c.what;
    game::RewardVideoFreeCoinView* view = s.PanelView();
    EXPECT_EQ(view->msg->text(), "Watch a video and get 25 free coins!") << c.what;
    EXPECT_EQ(s.Popups(), std::vector<std::string>{kPanel}) << c.what;
    const float before = s.Coins();
    // Only the growth of this counter is checked, so a value left in the preferences earlier does
    // no harm.
    const int videosBefore = engine::PlayerPrefs::GetInt("report_videoad_cnt", 0);
    engine::View* watch = s.Panel()->Find("Card/WatchButton");
    s.W().Tap(watch);
    s.W().Tap(watch);  // a second tap asks for nothing more
    s.Run(0.1);
    if (c.video == Video::None) {
      EXPECT_FALSE(s.PausedByAd()) << c.what << ": nothing left the game";
    }

    if (c.video == Video::None) {
      EXPECT_EQ(s.a.Showing(), "none") << c.what;
      EXPECT_TRUE(view->NoVideoShown()) << c.what;
      EXPECT_EQ(view->msg->text(), "No video right now") << c.what;
      s.Run(1.0);
      EXPECT_TRUE(s.PanelOpen()) << c.what << ": it stays until the player closes it";
      s.W().PressBack();
      s.Run(0.6);
      EXPECT_FALSE(s.PanelOpen()) << c.what << ": and it can be closed";
      EXPECT_TRUE(s.Popups().empty()) << c.what;
      continue;
    }
    ASSERT_EQ(s.a.Showing(), "video") << c.what;
    // Exactly one more, although Watch was tapped twice: the second tap must not count or request
    // another video.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("report_videoad_cnt", 0), videosBefore + 1) << c.what;
    // Waiting for the outcome, the page keeps itself: its close button and the back key do nothing.
    view->close();
    view->CloseView();
    EXPECT_TRUE(s.PanelOpen()) << c.what;
    // The time before the video is closed decides the outcome: 15.2 s counts as watched to the
    // end, 3.2 s as interrupted.
    s.Run(c.video == Video::Watched ? 15.2 : 3.2);
    s.W().Tap(s.a.overlay()->videoClose);
    // Counted after the video is closed but before its outcome is told, so the children added
    // during the next 0.55 s are the flying coins and nothing that was there before.
    const std::size_t parts = s.Panel()->ChildCount();
    s.Run(0.55);  // the outcome is told 0.5 s after the video closed
    EXPECT_FLOAT_EQ(s.Coins() - before, c.coins) << c.what;
    // Both counts are unsigned, so if the page lost children in between, the result would be a
    // huge number and not a negative one, and the checks below would still fail.
    const std::size_t flying = s.Panel()->ChildCount() - parts;  // the coins fly on the page
    if (c.video == Video::Watched) {
      EXPECT_EQ(flying, 5u) << c.what;
      EXPECT_TRUE(s.PanelOpen()) << c.what << ": the coins fly first";
      EXPECT_EQ(s.Popups(), std::vector<std::string>{kPanel}) << c.what;
      // The coins set off about 0.5 s after the video closed, so they are 0.05 s under way here.
      // This step brings them to 0.2 s, with the page still open, and the next to 0.85 s, just
      // past the 0.75 s at which it closes.
      s.Run(0.15);
      EXPECT_EQ(s.Popups(), std::vector<std::string>{kPanel}) << c.what;
      s.Run(0.65);
      EXPECT_TRUE(s.Popups().empty()) << c.what << ": closing 0.75 s after the coins set off";
    } else {
      EXPECT_EQ(flying, 0u) << c.what;
      EXPECT_TRUE(s.Popups().empty()) << c.what << ": closing at once";
    }
    s.Run(0.6);
    EXPECT_FALSE(s.PanelOpen()) << c.what;
    EXPECT_FALSE(s.PausedByAd()) << c.what;
  }
}

TEST(ShopPages, TheFreeCoinsMessageAndCoinFollowTheReward) {
  // The expected offset rises with the number of digits, from -35 for one digit to 33 for five.
  // Zero and the seven-digit 1000000 have no position at all and give nullopt.
  EXPECT_EQ(game::RewardVideoFreeCoinView::CoinIconX(25), -18.f);
  EXPECT_EQ(game::RewardVideoFreeCoinView::CoinIconX(5), -35.f);
  EXPECT_EQ(game::RewardVideoFreeCoinView::CoinIconX(150), 0.f);
  EXPECT_EQ(game::RewardVideoFreeCoinView::CoinIconX(99999), 33.f);
  EXPECT_EQ(game::RewardVideoFreeCoinView::CoinIconX(0), std::nullopt);
  EXPECT_EQ(game::RewardVideoFreeCoinView::CoinIconX(1000000), std::nullopt);
  // The message and the language flag are static and shared with the rest of the process, so the
  // test resets them at its end. It uses only EXPECT, so a failed check doesn't skip that reset.
  game::GameData::language_video_coins = "Get {0} coins";
  game::BackgroundControl::is_ar_language = false;
  EXPECT_EQ(game::RewardVideoFreeCoinView::Message(25), "Get 25 coins");
  EXPECT_EQ(game::RewardVideoFreeCoinView::Message(12.5f), "Get 12.5 coins");
  // Arabic: the number takes the shaped placeholder's place in the shaped text, or stands beside a
  // text without one. (This shaper marks each word, as shaping treats each word on its own.)
  engine::TextShaper::Install([](const std::string& text) {
    std::string out, word;
    // The added space makes the last word end like the others. "a b" becomes "[a]" at its first
    // space and "[a] [b]" at the added one. Without it the final word would be lost.
    for (char ch : text + " ") {
      if (ch != ' ') {
        word += ch;
        continue;
      }
      if (!word.empty()) out += (out.empty() ? "[" : " [") + word + "]";
      word.clear();
    }
    return out;
  });
  game::BackgroundControl::is_ar_language = true;
  // The placeholder is shaped along with the words around it, and its marks must vanish with it.
  // For a one-word placeholder, replacing just the raw text would leave "[a] [25] [b]".
  game::GameData::language_video_coins = "a " + game::RewardVideoFreeCoinView::ArabicNumberPlaceholder + " b";
  EXPECT_EQ(game::RewardVideoFreeCoinView::Message(25), "[a] 25 [b]");
  game::GameData::language_video_coins = "ab";
  EXPECT_EQ(game::RewardVideoFreeCoinView::Message(25), "25 [ab]");
  engine::TextShaper::Install(nullptr);
  game::BackgroundControl::is_ar_language = false;
  game::GameData::language_video_coins.clear();
}

// --- the special offer ---

// The offer at launch: a Sunday evening, level 12, the offer configured for then.
std::string LaunchOffer(const char* prob) {
  // The probability is inserted as it stands, so it must be the text of a JSON number. The in-game
  // rule is left empty so that only the launch rule can bring up the offer.
  return std::string(R"({"popup_in_launch": [{"days": [7], "timespan": [18, 22], "prob": )") + prob +
         R"(}], "popup_in_game": {"coins_less_than": 0, "last_x_levels": []}})";
}

// A seed whose first draw of 0 to 999 is 0: the one draw a probability of 0 must still refuse.
std::uint64_t SeedDrawingZero() {
  // Tries seeds until one fits, with no upper limit; about one in a thousand does. The generator
  // is left one draw past the zero, so a caller who wants that draw has to seed again.
  for (std::uint64_t seed = 1;; ++seed) {
    engine::Random::Seed(seed);
    if (engine::Random::Range(0, 1000) == 0) return seed;
  }
}

TEST(ShopPages, TheLaunchOfferShowsByItsRuleNeverWithProbabilityZeroAndClosesAfterAPurchase) {
  for (const char* prob : {"1", "0"}) {
    ShopWorld s(false, ShopPacks(LaunchOffer(prob)));
    // This day is a Sunday, day 7 in the rule, and 19:00 lies between its hours 18 and 22, so only
    // the probability separates the two runs. It is set before Start because the launch rule is
    // applied during the start.
    s.W().Base().SetNow(engine::DateTime::FromParts(2024, 3, 10, 19, 0, 0));
    // Today's gift was taken: no daily reward comes first.
    s.W().SetPref(game::GUIDateTime::key_daily_bonus_collect_time, game::GUIDateTime::DayStamp(s.W().Base().Now()));
    s.W().SetProgress(12);
    s.Start();
    const bool certain = std::string(prob) == "1";
    EXPECT_EQ(s.Offer()->ActiveSelf(), certain) << prob;
    EXPECT_EQ(s.ui()->displayedOnsaleThisLaunch, certain) << prob;
    if (!certain) {
      // Even the luckiest draw shows nothing.
      const std::uint64_t seed = SeedDrawingZero();
      // The search has already used up the zero, so seeding again makes it the next draw. A rule
      // written as draw <= probability * 1000 would accept 0 here even with probability 0.
      engine::Random::Seed(seed);
      EXPECT_FALSE(s.ui()->isPopupViewAboutToShow());
      s.ui()->TryShowPopupViewOnLaunch();
      s.Run(1.2);
      EXPECT_FALSE(s.Offer()->ActiveSelf());
      continue;
    }
    EXPECT_EQ(s.Popups(), std::vector<std::string>{"OnSale"});
    const float before = s.Coins();
    s.Buy(s.Offer()->Find("Card/BuyButton"), true);
    EXPECT_FLOAT_EQ(s.Coins() - before, 500);
    // The offer gives two things at once, the 500 coins and an end to ads, so both are checked.
    EXPECT_TRUE(game::ShellServices::DontShowADEveryAgain());
    EXPECT_TRUE(s.Popups().empty());
    s.Run(0.4);
    EXPECT_FALSE(s.Offer()->ActiveSelf());
  }
}

TEST(ShopPages, TheInGameOfferComesWhenALevelStartsShortOfCoinsAndOnlyASuccessClosesIt) {
  for (const bool buy : {false, true}) {
    // The config starts players on 200 coins, far below this limit of 1000, so being short of
    // coins holds throughout and the offer depends on the level being started.
    ShopWorld s(false, ShopPacks(R"({"popup_in_launch": [],
        "popup_in_game": {"coins_less_than": 1000, "last_x_levels": [1]}})"));
    s.W().SetProgress(4);
    s.Start(SceneType::GamePlay);
    EXPECT_FALSE(s.Offer()->ActiveSelf()) << "the first level of a run counts nothing";
    // Solves level 4 completely, because the offer is expected on the way into the level after it,
    // not on the complete screen.
    for (const auto& word : Packs::Answers(4)) {
      ASSERT_TRUE(s.W().SwipeWord(word));
      s.Run(1.0);
    }
    ASSERT_TRUE(s.a.RunUntil([&] { return s.W().Presented() == SceneType::GameComplete; }, 3.0));
    s.W().WaitForPart(3);
    s.W().Tap(s.W().complete.nextButton);
    ASSERT_TRUE(s.a.RunUntil([&] { return s.Offer()->ActiveSelf(); }, 3.0)) << buy;
    s.Run(0.5);  // it has popped in
    EXPECT_EQ(s.W().Presented(), SceneType::GamePlay);
    EXPECT_EQ(s.Popups(), std::vector<std::string>{"OnSale"});
    const float before = s.Coins();
    s.Buy(s.Offer()->Find("Card/BuyButton"), buy);
    s.Run(0.5);
    EXPECT_EQ(s.Offer()->ActiveSelf(), !buy) << buy;
    EXPECT_FLOAT_EQ(s.Coins() - before, buy ? 500 : 0) << buy;
    EXPECT_FALSE(s.PausedByAd()) << buy;
  }
}

TEST(ShopPages, ASuccessAfterTheOfferClosedClosesNoOtherPage) {
  ShopWorld s(false);
  s.Start();
  s.ui()->ShowOnSaleView();
  s.Run(0.5);
  // The store's question stays open from here until Dialog().Buy() below, while the offer closes
  // and the shop opens in its place.
  s.W().Tap(s.Offer()->Find("Card/BuyButton"));
  ASSERT_TRUE(s.Dialog().Asking());
  s.OfferPage()->CloseByButton();
  s.Run(0.5);
  ASSERT_FALSE(s.Offer()->ActiveSelf());
  // Puts another page on top before the success arrives. If the offer's success simply closed
  // whatever page is in front, the shop would vanish.
  s.ui()->OpenIAP();
  s.Run(0.5);
  ASSERT_EQ(s.Popups(), std::vector<std::string>{"Shop"});
  const float before = s.Coins();
  s.Dialog().Buy();
  // Longer than a close animation, so a shop closed by mistake would be inactive by the time it is
  // checked. The 500 coins must arrive even though the offer's page is gone.
  s.Run(0.6);
  EXPECT_FLOAT_EQ(s.Coins() - before, 500);
  EXPECT_EQ(s.Popups(), std::vector<std::string>{"Shop"}) << "the shop on top stays";
  EXPECT_TRUE(s.Shop()->ActiveSelf());
  EXPECT_FALSE(s.Offer()->ActiveSelf());
}

TEST(ShopPages, TheBackKeyClosesTheTopPageFirst) {
  struct Case {
    std::string first, second;
  };
  // Each of the three pages appears once or more below and once or more on top, so both covering
  // and being covered are tried for all of them.
  const Case cases[] = {{"OnSale", "Shop"}, {"Shop", "OnSale"}, {"OnSale", kPanel}, {kPanel, "Shop"}};
  for (const auto& c : cases) {
    ShopWorld s(false);  // no video: the shop hands over to nothing
    s.Start();
    auto open = [&](const std::string& name) {
      if (name == "Shop") s.ui()->OpenIAP();
      if (name == "OnSale") s.ui()->ShowOnSaleView();
      if (name == kPanel) game::GuideViewController::Instance()->ShowRewardVideoPanel();
      s.Run(0.5);
    };
    auto view = [&](const std::string& name) {
      return name == "Shop" ? s.Shop() : name == "OnSale" ? s.Offer() : s.Panel();
    };
    open(c.first);
    open(c.second);
    const std::string what = c.first + " then " + c.second;
    ASSERT_EQ(s.Popups(), (std::vector<std::string>{c.first, c.second})) << what;
    s.W().PressBack();
    s.Run(0.9);
    EXPECT_EQ(s.Popups(), std::vector<std::string>{c.first}) << what;
    EXPECT_FALSE(view(c.second)->ActiveSelf()) << what;
    EXPECT_TRUE(view(c.first)->ActiveSelf()) << what;
    // An active page can still lie behind another, so its layer is checked as well as its active
    // state.
    EXPECT_EQ(view(c.first)->Layer(), game::UIViewController::kUILayer) << what << ": back in front";
    s.W().PressBack();
    s.Run(0.9);
    EXPECT_TRUE(s.Popups().empty()) << what;
    EXPECT_FALSE(view(c.first)->ActiveSelf()) << what;
  }
}

// Uses world coordinates, so the centres of parts with different parents in a row can be compared.
float CentreX(engine::View* v) { return v->LocalToWorld(v->LocalRect().center()).x; }

TEST(ShopPages, InArabicThePagesShapeTheirTextsAndTheShopRowsReadFromTheRight) {
  for (const bool arabic : {false, true}) {
    // Declared before the world, so it outlives it. It is there in both runs, and the run without
    // Arabic expects unmarked texts, which shows that shaping is applied to Arabic alone.
    testsupport::MarkingShaper shaper;
    ShopWorld s;
    if (arabic) s.W().UseArabic();
    s.Start();
    s.ui()->OpenIAP();
    s.Run(0.5);
    const auto text = [&](const std::string& path) {
      return s.Shop()->Find("Card/" + path)->GetComponent<engine::Text>()->text();
    };
    EXPECT_EQ(text("Title/Text"), arabic ? "<Shop>" : "Shop");
    // In Arabic the two parts swap sides. The shaper marks the whole text at once, so the {0}
    // inside is not replaced and the number 20% stands beside it instead.
    EXPECT_EQ(text("Rows/Coins1500/Detail"),
              arabic ? "<Remove Ads>  \xC2\xB7  20% <{0}% more>" : "20% more  \xC2\xB7  Remove Ads");
    for (const char* row : {"RemoveAds", "Coins250", "Coins7500"}) {
      engine::View* r = s.Shop()->Find(std::string("Card/Rows/") + row);
      const bool priceLeft = CentreX(r->Find("BuyButton")) < CentreX(r->Find("Amount"));
      const bool iconRight = CentreX(r->Find("Icon")) > CentreX(r->Find("Amount"));
      EXPECT_EQ(priceLeft, arabic) << row;
      EXPECT_EQ(iconRight, arabic) << row;
    }
    // The free-coins page: the number beside the shaped message, on one line.
    s.W().PressBack();
    // This world has a video ready, so leaving the shop with the back key leads to the free-coins
    // page once the close animation is over.
    s.Run(0.7);
    ASSERT_TRUE(s.PanelOpen()) << arabic;
    const engine::Text* msg = s.PanelView()->msg;
    EXPECT_EQ(msg->text(),
              arabic ? "25 <Watch a video and get {0} free coins!>" : "Watch a video and get 25 free coins!");
    EXPECT_EQ(msg->wrap(), !arabic);
  }
}

}  // namespace
