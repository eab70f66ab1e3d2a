// The coin rewards, the reward-video coin shower, the coin label, and the home star button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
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
#include "game/play/MatchedWordHandler.h"
#include "game/play/PlayerCoinManager.h"
#include "game/play/PlayerCoinText.h"
#include "game/play/StarBtn.h"
#include "game/play/WordGestureReceiver.h"
#include "game/services/GameConfig.h"
#include "game/shell/GUIEventHandler.h"
#include "game/shell/GameController.h"
#include "game/shell/GameEventController.h"
#include "game/state/GameData.h"
#include "tests/support/GameTestWorld.h"

namespace {

using game::PlayerCoinManager;

// Registers a builder for the coin template the manager uses. The view's name matters, because
// FlyingCoins recognises the coins by it.
void RegisterCoinPrefab() {
  engine::Resources::RegisterPrefab(PlayerCoinManager::DefaultCoinTemplate, [](engine::View* parent) {
    auto* coin = engine::View::Create("Coin", parent);
    coin->SetSize({60, 60});
    coin->AddComponent<engine::Image>()->SetShape(engine::ImageShape::Circle);
    return coin;
  });
}

// The play screen with a place where coins appear and a target they fly to, both wired into the
// manager.
struct Coins {
  testsupport::GameTestWorld g{testsupport::ServicesContent{}};
  PlayerCoinManager* manager = nullptr;
  engine::View* playView = nullptr;
  engine::View* target = nullptr;

  // The prefab is registered before anything can ask for a coin. The manager is not created here
  // but fetched after BuildServices, so only its scene references have to be set for each play
  // screen.
  Coins() {
    RegisterCoinPrefab();
    g.BuildServices();
    g.AddSound();
    manager = PlayerCoinManager::Instance();  // run-long: made with the services
    EXPECT_NE(manager, nullptr);
    playView = g.PlayView();
    auto* place = engine::View::Create("CoinGenerationPlace", playView);
    place->SetSize({400, 200});
    place->SetAnchoredPosition({0, -200});
    target = engine::View::Create("CoinTarget", playView);
    target->SetAnchoredPosition({400, 850});
    manager->coinGeneratePlace = place;
    manager->playViewPlace = playView;
    manager->coinTarget = target;
    manager->coinTemplate = PlayerCoinManager::DefaultCoinTemplate;
    g.Show();
    g.Step();
  }
  // Looks only at direct children of the play view, where the shower puts its coins. Coins already
  // marked as destroyed are skipped, as they can still be listed among the children.
  std::vector<engine::View*> FlyingCoins() const {
    std::vector<engine::View*> coins;
    for (auto* child : playView->Children())
      if (child->Name() == "Coin" && !child->IsDestroyed()) coins.push_back(child);
    return coins;
  }
};

TEST(PlayerCoinManager, RewardsAndTheHintPriceComeFromTheConfiguration) {
  Coins c;
  struct Case {
    const char* what;
    std::function<void(PlayerCoinManager&)> act;
    float change;
  };
  // Bonus words and star letters are paid per piece: 8 words at 2 coins make 16, and 3 letters at
  // 5 coins make 15. The other rows are fixed amounts.
  const Case cases[] = {
      {"a hint", [](auto& m) { m.PlayerUseAHint(); }, -50},
      {"eight bonus words", [](auto& m) { m.PlayerFindBonusWord(8); }, 16},
      {"three star letters", [](auto& m) { m.PlayerRevealStarWord(3); }, 15},
      {"a chapter", [](auto& m) { m.PlayerFinishChapter(); }, 50},
      {"a video", [](auto& m) { m.PlayerWatchRewardVideo(); }, 25},
  };
  for (const auto& k : cases) {
    // Read again for every row, so each change is measured alone and not against a growing total.
    const float before = c.g.data->CoinBalance();
    k.act(*c.manager);
    EXPECT_FLOAT_EQ(c.g.data->CoinBalance() - before, k.change) << k.what;
  }
  // With the countdown running, the same hint costs 25 instead of the 50 in the table.
  c.g.data->StartHalfPriceCountdown(600);
  const float before = c.g.data->CoinBalance();
  c.manager->PlayerUseAHint();
  EXPECT_FLOAT_EQ(before - c.g.data->CoinBalance(), 25) << "half price";
}

TEST(PlayerCoinManager, AFinishedVideoPaysAtOnceAndShowersFiveCoins) {
  Coins c;
  const float before = c.g.data->CoinBalance();
  // The reward arrives through the relay and not by a direct call, so this also covers the manager
  // listening for the notice. The balance is checked with no step in between: payment does not
  // wait for the coins to land.
  c.g.relay->RewardVideoCompleted();  // the ad front's notice, with no reward view open
  EXPECT_FLOAT_EQ(c.g.data->CoinBalance(), before + 25);
  const auto coins = c.FlyingCoins();
  ASSERT_EQ(coins.size(), 5u);
  for (auto* coin : coins) {
    EXPECT_NEAR(coin->LocalScale().x, 0.773f, 0.004f);
    // The generation place is centred on (0, -200), so subtracting that leaves each coin's scatter
    // around it.
    const engine::Vec2 offset = coin->AnchoredPosition() - engine::Vec2{0, -200};
    EXPECT_LE(std::abs(offset.x), 200.f);
    EXPECT_LE(std::abs(offset.y), 200.f);
  }
  std::vector<float> away;
  away.reserve(coins.size());
  // Start distances are noted before time moves on. They differ from coin to coin because the
  // starting points are scattered, so each coin is later compared with its own.
  for (auto* coin : coins) away.push_back(engine::Vec3::Distance(coin->Position(), c.target->Position()));
  // At 0.3 s every coin must have covered more than a fifth of its way; after another 0.4 s, at
  // 0.7 s in all, each has landed and been removed.
  c.g.RunFor(0.3);
  for (std::size_t i = 0; i < coins.size(); ++i)
    EXPECT_LT(engine::Vec3::Distance(coins[i]->Position(), c.target->Position()), away[i] * 0.8f) << "coin " << i;
  c.g.RunFor(0.4);
  EXPECT_TRUE(c.FlyingCoins().empty()) << "removed 0.1 s after they arrive";
  const auto played = testsupport::GameTestWorld::Played();
  // Fewer channels than coins: every channel is busy, and the extra coins fly silently.
  const auto channels = static_cast<std::ptrdiff_t>(c.g.coinSound->coinAudio.size());
  ASSERT_EQ(channels, 4) << "the services' four coin channels";
  // Five coins share four channels, so four start sounds and four landing sounds are expected, not
  // five of each.
  EXPECT_EQ(std::count(played.begin(), played.end(), "coin"), channels) << "every coin channel busy";
  EXPECT_EQ(std::count(played.begin(), played.end(), "coindone"), channels);
}

TEST(PlayerCoinManager, NoShowerWithoutItsViews) {
  Coins c;
  // Only the target is taken away; the other views stay set. Payment must not depend on the shower
  // being possible, or the player would lose the reward.
  c.manager->coinTarget = nullptr;
  const float before = c.g.data->CoinBalance();
  c.manager->PlayerWatchRewardVideo();
  EXPECT_FLOAT_EQ(c.g.data->CoinBalance(), before + 25) << "still paid";
  EXPECT_TRUE(c.FlyingCoins().empty());
}

// Builds just the data, the configuration and the label by hand instead of calling BuildServices,
// so that a test can hold back the configuration's Init. The text sits inside a counter view, and
// that parent is what pulses.
struct Label {
  testsupport::GameTestWorld g{testsupport::ServicesContent{}};
  engine::View* counter = nullptr;
  game::PlayerCoinText* label = nullptr;
  engine::Text* text = nullptr;
  explicit Label(bool configReady = true) {
    g.root = engine::View::Create("Game");
    g.data = g.root->AddComponent<game::GameData>();
    g.config = g.root->AddComponent<game::GameConfig>();
    if (configReady) g.config->Init();
    counter = engine::View::Create("CoinCounter", g.root);
    auto* textView = engine::View::Create("CoinText", counter);
    text = textView->AddComponent<engine::Text>();
    label = textView->AddComponent<game::PlayerCoinText>();
    g.Step();
  }
};

TEST(PlayerCoinText, ShowsTheBalanceOnceTheConfigurationIsReady) {
  Label l(/*configReady=*/false);
  // Several steps pass without the configuration, and the label has to stay empty and not show a
  // balance that is not ready.
  l.g.Step(5);
  EXPECT_EQ(l.text->text(), "");
  l.g.config->Init();
  l.g.Step();
  EXPECT_EQ(l.text->text(), "200");
  // The text follows a change at once, without a step, and keeps the fraction: 200 and 12.5 give
  // 212.5.
  l.g.data->GetCoin(12.5f);
  EXPECT_EQ(l.text->text(), "212.5");
}

TEST(PlayerCoinText, PulsesWhenTheBalanceGrowsOnly) {
  Label l;
  // The label scales its parent, so the checks below read the counter's size and not that of the
  // text.
  ASSERT_EQ(l.label->rt, l.counter);
  // Spending 50 of the 200 updates the text to 150 but must leave the scale alone. The short wait
  // gives a mistaken pulse time to show.
  l.g.data->SpendCoin(50);
  EXPECT_EQ(l.text->text(), "150");
  l.g.RunFor(0.1);
  EXPECT_FLOAT_EQ(l.counter->LocalScale().x, 1.f) << "a decrease does not pulse";

  l.g.data->GetCoin(25);
  EXPECT_EQ(l.text->text(), "175");
  // The pulse is near its peak of 1.2 at 0.3 s and back to normal by 0.55 s.
  l.g.RunFor(0.3);
  EXPECT_NEAR(l.counter->LocalScale().x, 1.2f, 0.02f);
  l.g.RunFor(0.25);
  EXPECT_FLOAT_EQ(l.counter->LocalScale().x, 1.f);
  // The remembered value has to follow the balance, since a later change can only be told as
  // growth or loss against it.
  EXPECT_FLOAT_EQ(l.label->lastCoinValue, 175);
}

// Needs no game services: a world, the relay that carries the notice and a parent view standing
// for the home screen are enough.
TEST(StarBtn, ShrinksWhenTheHomeViewGoesAndIsBackWhenItShows) {
  engine::World world;
  engine::View::Create("Relay")->AddComponent<game::GUIEventHandler>();
  auto* home = engine::View::Create("Home");
  auto* star = engine::View::Create("StarBtn", home)->AddComponent<game::StarBtn>();
  world.Step();
  game::GUIEventHandler::Instance()->HomeViewWillDisappear();
  world.RunFor(0.2);
  EXPECT_FLOAT_EQ(star->rt->LocalScale().x, 0.f);
  // Switching the parent off and on stands for leaving and reopening the home screen. The star
  // must be at full size at once, with no step in between, or it would stay shrunk to nothing
  // after the first visit.
  home->SetActive(false);
  home->SetActive(true);
  EXPECT_FLOAT_EQ(star->rt->LocalScale().x, 1.f);
}

}  // namespace
