/*
 * Checks how found bonus words are counted on a button and later paid out as coins. Each test
 * builds a Button scene, acts on it through the dictionary, the button itself or the guide events,
 * and then reads the counter text, the coin views and the balance. Flights and payouts take
 * simulated time, so the RunFor lengths are chosen to fall just before or just after an expected
 * arrival. A word goes from the dictionary through the flyer to the counter, and
 * DeliverBonusCredit turns the count into balance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/draw/Drawables.h"
#include "engine/res/Resources.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "game/audio/CoinSoundControl.h"
#include "game/audio/SoundManager.h"
#include "game/content/BackgroundControl.h"
#include "game/content/GameInfoHolder.h"
#include "game/content/LevelData.h"
#include "game/content/TextCase.h"
#include "game/content/WordDictionary.h"
#include "game/play/BonusWordBtn.h"
#include "game/play/FlyBonusWordController.h"
#include "game/play/MatchedWordHandler.h"
#include "game/play/PlayerCoinManager.h"
#include "game/play/WordGestureReceiver.h"
#include "game/services/GameConfig.h"
#include "game/shell/GUIEventHandler.h"
#include "game/shell/GameController.h"
#include "game/shell/GameEventController.h"
#include "game/state/GameData.h"
#include "tests/support/GameTestWorld.h"

namespace {

const std::string kCoin = "Test/BonusCoin";

// Owns the test world and keeps plain pointers to the views and components the tests read. Those
// are created inside g's scene, so they are good only while this struct lives.
struct Button {
  testsupport::GameTestWorld g{testsupport::ServicesContent{}};
  game::BonusWordBtn* btn = nullptr;
  engine::Text* counter = nullptr;
  engine::View* destination = nullptr;
  game::FlyBonusWordController* flyer = nullptr;

  explicit Button(bool withFlyer = true) {
    engine::Resources::RegisterPrefab(kCoin, [](engine::View* parent) {
      // Coins() finds the flying coins by this view name, so the two have to change together.
      auto* coin = engine::View::Create("Coin", parent);
      coin->AddComponent<engine::Image>();
      return coin;
    });
    g.BuildServices(/*withHub=*/false);
    g.AddSound();
    EXPECT_NE(game::PlayerCoinManager::Instance(), nullptr);  // run-long: made with the services
    auto* bar = engine::View::Create("BottomBar", g.PlayView());
    auto* view = engine::View::Create("BonusBtn", bar);
    view->SetAnchoredPosition({-400, -700});
    counter = engine::View::Create("Count", view)->AddComponent<engine::Text>();
    btn = view->AddComponent<game::BonusWordBtn>();
    btn->bonusWordNumberText = counter;
    btn->coinTemplate = kCoin;
    destination = engine::View::Create("CoinTarget", g.PlayView());
    destination->SetAnchoredPosition({400, 850});
    btn->coinAnimationDestination = destination;
    if (withFlyer) {
      auto* label = engine::View::Create("BonusLabel", g.PlayView());
      flyer = label->AddComponent<game::FlyBonusWordController>();
      flyer->bonusWordText = label->AddComponent<engine::Text>();
      flyer->bonusWordRect = label;
    }
    // The services were built without the hub so that it can be added here, after the button and
    // the flyer have their fields set.
    g.hub = g.root->AddComponent<game::GameEventController>();
    g.Show();
    g.Step();
  }
  int Coins() const {
    int n = 0;
    // A destroyed view can still be listed among the children, so it is left out; each live coin
    // adds 1 through the bool.
    for (auto* child : btn->selfTransform->Children()) n += child->Name() == "Coin" && !child->IsDestroyed();
    return n;
  }
};

TEST(BonusWordBtn, ANewBonusWordFliesInAndThenTheCounterCountsIt) {
  Button b;
  b.g.dictionary->AddWord(u"SAT");  // raises onBonusWordReveal
  EXPECT_TRUE(b.flyer->IsFlying());
  EXPECT_EQ(b.counter->text(), "") << "counted when the word arrives";
  b.g.RunFor(0.45);
  EXPECT_EQ(b.counter->text(), "1");
  EXPECT_EQ(b.btn->BonusWordNumber, 1);
  b.g.dictionary->AddWord(u"TAS");
  b.g.RunFor(0.45);
  EXPECT_EQ(b.counter->text(), "2");
}

TEST(BonusWordBtn, TheCounterIsEmptyWithoutBonusWordsAndKeepsItsNumber) {
  Button b;
  // The number is set directly and no word is added to the dictionary, so the blank text shows
  // that UpdateText does not go by BonusWordNumber alone.
  b.btn->BonusWordNumber = 3;
  b.btn->UpdateText();
  EXPECT_EQ(b.counter->text(), "");
  EXPECT_EQ(b.btn->BonusWordNumber, 3);
}

TEST(BonusWordBtn, EightBonusWordsFlyFiveCoinsAndPayEight) {
  Button b;
  b.btn->BonusWordNumber = 8;
  const float before = b.g.data->CoinBalance();
  const double start = b.g.SimTime();
  b.btn->DeliverBonusCredit();
  EXPECT_EQ(b.Coins(), 5);
  b.btn->DeliverBonusCredit();  // a second tap while the coins fly pays nothing more
  EXPECT_EQ(b.Coins(), 5);
  // Starts at -1 so that a payout that never comes fails the time check. The handler overwrites it
  // on every balance change, so the last change is the one measured.
  float paidAt = -1;
  b.g.data->onCoinBalanceChange.Add([&] { paidAt = static_cast<float>(b.g.SimTime() - start); });
  b.g.RunFor(1.2);
  // Two coins of balance for each word: 8 words pay 16, although only five coins fly.
  EXPECT_FLOAT_EQ(b.g.data->CoinBalance(), before + 8 * 2);
  EXPECT_NEAR(paidAt, 0.4 + 0.5, 0.03) << "after the last coin, which leaves 0.4 s after the first";
  EXPECT_EQ(b.btn->BonusWordNumber, 0);
  EXPECT_EQ(b.counter->text(), "");
  EXPECT_EQ(b.Coins(), 0);
}

TEST(BonusWordBtn, OneBonusWordFliesOneCoinAndPaysWhenItArrives) {
  Button b;
  b.btn->BonusWordNumber = 1;
  const float before = b.g.data->CoinBalance();
  b.btn->DeliverBonusCredit();
  EXPECT_EQ(b.Coins(), 1);
  // A lone coin has no others to wait for and lands after 0.5 s, so 0.45 s is just before the
  // payout and 0.55 s just after it.
  b.g.RunFor(0.45);
  EXPECT_FLOAT_EQ(b.g.data->CoinBalance(), before) << "not before the coin arrives";
  b.g.RunFor(0.1);
  EXPECT_FLOAT_EQ(b.g.data->CoinBalance(), before + 2);
  const auto played = testsupport::GameTestWorld::Played();
  EXPECT_EQ(std::count(played.begin(), played.end(), "coin"), 1);
  EXPECT_EQ(std::count(played.begin(), played.end(), "coindone"), 1);
}

TEST(BonusWordBtn, WithoutACoinTemplateTheCreditIsStillPaid) {
  Button b;
  b.btn->coinTemplate = "Test/NoSuchCoin";
  b.btn->BonusWordNumber = 2;
  const float before = b.g.data->CoinBalance();
  engine::Log::StartCapture();
  b.btn->DeliverBonusCredit();
  engine::Log::StopCapture();
  // Read with no time run in between: with no coin to wait for, 2 words pay their 4 within the
  // call itself.
  EXPECT_FLOAT_EQ(b.g.data->CoinBalance(), before + 4);
  EXPECT_EQ(b.btn->BonusWordNumber, 0);
}

TEST(BonusWordBtn, TheBonusGuideRaisesTheButtonAboveItsOverlay) {
  Button b;
  // The Canvas is looked for on the button's parent, since the whole bar is raised and not the
  // button alone.
  engine::View* bar = b.btn->selfTransform->Parent();
  game::GUIEventHandler::Instance()->GuideViewPresent("FirstEnterGame1");
  EXPECT_EQ(bar->GetComponent<engine::Canvas>(), nullptr) << "other guides are ignored";
  game::GUIEventHandler::Instance()->GuideViewPresent("FirstFoundBonusWord");
  auto* layer = bar->GetComponent<engine::Canvas>();
  ASSERT_NE(layer, nullptr);
  EXPECT_TRUE(layer->overrideSorting());
  EXPECT_EQ(layer->sortingOrder(), 12);
  game::GUIEventHandler::Instance()->GuideViewDismiss("FirstFoundBonusWord");
  // The same Canvas is read after the dismissal: it stays on the bar and only its sorting override
  // is switched off.
  EXPECT_FALSE(layer->overrideSorting());
}

}  // namespace
