// The hint button's price label and the half-price countdown under it.

#include <gtest/gtest.h>

#include "engine/draw/Drawables.h"
#include "game/content/NumberFormat.h"
#include "game/play/HintPriceObject.h"
#include "tests/support/ScreenTestWorld.h"

namespace {

using testsupport::ScreenTestWorld;

TEST(HintPrice, CountDownIsMinutesAndSecondsOfTwoDigits) {
  const struct {
    std::int64_t m, s;
    const char* text;
  } cases[] = {{4, 5, "04:05"}, {0, 0, "00:00"}, {59, 59, "59:59"}, {10, 0, "10:00"}};
  for (const auto& c : cases) EXPECT_EQ(game::HintPriceObject::CountDownText(c.m, c.s), c.text) << c.text;
}

TEST(HintPrice, HalfPriceShowsFiftyAndACountdownUntilItEnds) {
  ScreenTestWorld w;
  w.SetProgress(3);
  w.Start();
  auto& price = w.hintPrice;
  ASSERT_NE(price.price, nullptr);
  EXPECT_EQ(price.priceText->text(), "100");
  EXPECT_FALSE(price.countDown->ActiveSelf());

  std::int64_t lastM = -1, lastS = -1;
  w.data()->onCountDownUpdateAction.Add([&](std::int64_t m, std::int64_t s) { lastM = m, lastS = s; });
  // A daily prize taken on the home screen: the label is right when the play screen opens.
  w.data()->StartHalfPriceCountdown(65);
  w.World().RunFor(0.2);
  w.PlayFromHome();
  EXPECT_EQ(price.priceText->text(), "50");
  EXPECT_TRUE(price.countDown->ActiveInHierarchy());
  w.World().RunFor(4.0);
  // Every tick shows the time left.
  ASSERT_EQ(lastM, 1);
  EXPECT_LT(lastS, 5);
  EXPECT_EQ(price.countDownText->text(), game::HintPriceObject::CountDownText(lastM, lastS));

  // The period runs out: full price, the countdown hides and reads "--:--".
  w.World().RunFor(62.0);
  EXPECT_EQ(price.priceText->text(), "100");
  EXPECT_FALSE(price.countDown->ActiveSelf());
  EXPECT_EQ(price.countDownText->text(), "--:--");
}

TEST(HintPrice, WaitsForTheConfiguration) {
  testsupport::GameTestWorld t;
  auto* root = engine::View::Create("Game");
  auto* data = root->AddComponent<game::GameData>();
  (void)data;
  auto* label = engine::View::Create("Price", root);
  auto* text = label->AddComponent<engine::Text>();
  auto* countDown = engine::View::Create("CountDown", root);
  auto* price = label->AddComponent<game::HintPriceObject>();
  price->priceText = text;
  price->coundDownObject = countDown;
  t.World().RunFor(0.5);
  EXPECT_EQ(text->text(), "");  // no configuration, no price
  auto* config = root->AddComponent<game::GameConfig>();
  config->Init();
  t.World().RunFor(0.1);
  EXPECT_EQ(text->text(), game::ShortestNumber(config->HintRequiredCoins));
  EXPECT_FALSE(countDown->ActiveSelf());
}

}  // namespace
