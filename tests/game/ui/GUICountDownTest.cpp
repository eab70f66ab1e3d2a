// The once-a-second countdown from a stored start.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/scene/View.h"
#include "engine/store/PreferenceStore.h"
#include "game/ui/GUICountDown.h"
#include "tests/support/GameTestWorld.h"

namespace {

using engine::DateTime;

// Records what the countdown announces: each tick as a pair of minutes and seconds, and the number
// of times the end was reported, so a repeated end would show up.
class GUICountDownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.SetNow(DateTime::FromParts(2024, 3, 7, 10, 0, 0));
    countDown = engine::View::Create("CountDown")->AddComponent<game::GUICountDown>();
    countDown->UpdateAction.Add([this](std::int64_t m, std::int64_t s) { ticks.emplace_back(m, s); });
    countDown->FinishCountDownAction.Add([this] { ++finished; });
  }
  testsupport::GameTestWorld world;
  game::GUICountDown* countDown = nullptr;
  std::vector<std::pair<std::int64_t, std::int64_t>> ticks;
  int finished = 0;
};

TEST_F(GUICountDownTest, TicksAfterATenthThenEverySecondWithHoursDropped) {
  // 3725 is 3600 + 2 * 60 + 5. The tick passes on just the 2 and the 5; the full hour can still be
  // read from TimeSpan.
  countDown->GetSetGo("start", 3725);  // 1 h 2 min 5 s
  EXPECT_EQ(engine::PlayerPrefs::GetString("start"), std::to_string(world.Now().Ticks));
  // The first tick must fall between 0.05 and 0.15 seconds after the start.
  world.World().RunFor(0.05);
  EXPECT_TRUE(ticks.empty());
  world.World().RunFor(0.1);
  ASSERT_EQ(ticks.size(), 1u);
  EXPECT_EQ(ticks[0], std::make_pair(std::int64_t{2}, std::int64_t{5}));
  // Two more ticks arrive, the last with 3723 seconds left, which is 1 h 2 min 3 s.
  world.World().RunFor(2.0);
  ASSERT_EQ(ticks.size(), 3u);
  EXPECT_EQ(ticks[2], std::make_pair(std::int64_t{2}, std::int64_t{3}));
  EXPECT_EQ(countDown->TimeSpan(), 3723);
  EXPECT_TRUE(countDown->Running());
}

TEST_F(GUICountDownTest, AStartLongAgoFinishesOnTheFirstTick) {
  // GetSetGo keeps a start that is already stored instead of writing the current time over it. 61
  // seconds are gone out of 60, so the first tick reports the end and no remaining time.
  engine::PlayerPrefs::SetString("start", std::to_string(world.Now().AddSeconds(-61).Ticks));
  countDown->GetSetGo("start", 60);
  world.World().RunFor(0.2);
  EXPECT_TRUE(ticks.empty());
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(countDown->Running());
  world.World().RunFor(3);
  EXPECT_EQ(finished, 1) << "no more ticks after the end";
}

TEST_F(GUICountDownTest, TheLastSecondStillTicksThenItEnds) {
  countDown->GetSetGo("start", 2);
  world.World().RunFor(0.15);  // 0 s gone: 2 left
  world.World().RunFor(2.0);   // 1 s, 2 s gone: 1 and 0 left
  EXPECT_EQ(ticks.size(), 3u);
  EXPECT_EQ(ticks.back(), std::make_pair(std::int64_t{0}, std::int64_t{0}));
  EXPECT_EQ(finished, 0) << "the end comes when more seconds than the length have passed";
  world.World().RunFor(1.0);
  EXPECT_EQ(finished, 1);
  // Setting a new length restarts the ticks from the same start.
  countDown->SetTimeToGo(60);
  // About three seconds have passed since the stored start, so 60 - 3 leaves 57. A start taken
  // anew would give 60.
  world.World().RunFor(0.15);
  EXPECT_EQ(ticks.back(), std::make_pair(std::int64_t{0}, std::int64_t{57}));
}

}  // namespace
