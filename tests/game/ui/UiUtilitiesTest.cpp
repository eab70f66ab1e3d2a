/*
 * Checks small UI helpers against values worked out by hand: shortened numbers, weighted picks,
 * curve points, positions on a circle, colour conversions, screen ratios and an object pool. Most
 * of them are plain functions that need no scene. The ratio tests and the pool test build a world,
 * because the ratios follow the screen size and the pool is a component on a view. Those tests
 * also reset the static state they touch, so that nothing carries over into a later test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/res/Resources.h"
#include "engine/scene/World.h"
#include "game/ui/ArrayTool.h"
#include "game/ui/ColorUtils.h"
#include "game/ui/GUIBezierPathTool.h"
#include "game/ui/ObjectPoolSimple.h"
#include "game/ui/RoundPositionCalculator.h"
#include "game/ui/ScaleControl.h"
#include "game/ui/ValueShortCut.h"
#include "platform/sdl/ReferenceCanvas.h"
#include "scenes/LoadingScene.h"

namespace {

TEST(ValueShortCut, Bands) {
  struct Case {
    std::int64_t v;
    const char* text;
  };
  // Each band starts at its exact lower bound, so 999 is plain and 1000 is "1K". The value is
  // divided and not rounded, which keeps 999999 at "999.999K" instead of moving it up to "1M", and
  // zeros at the end are dropped.
  const Case cases[] = {{0, "0"},        {999, "999"},      {1000, "1K"},      {1500, "1.5K"}, {999999, "999.999K"},
                        {1000000, "1M"}, {2500000, "2.5M"}, {1000000000, "1B"}};
  for (auto& c : cases) EXPECT_EQ(game::ValueShortCut::ShortForValue(c.v), c.text) << c.v;
  EXPECT_EQ(game::ValueShortCut::ShortForValue(1500), "1.5K");
  EXPECT_EQ(game::ValueShortCut::ShortForValue(1000.f), "1K");
  // Floats print as the float they are, never as their widened double.
  struct FloatCase {
    float v;
    const char* text;
  };
  // 12.7f widened to a double is about 12.6999998, and that is what would be printed if the
  // float's own precision were ignored.
  for (const FloatCase& c : {FloatCase{12.7f, "12.7"}, FloatCase{0.1f, "0.1"}, FloatCase{12700.f, "12.7K"},
                             FloatCase{1234.5f, "1.2345K"}, FloatCase{2.5e6f, "2.5M"}, FloatCase{3.3e9f, "3.3B"}})
    EXPECT_EQ(game::ValueShortCut::ShortForValue(c.v), c.text) << c.v;
  // The format is applied after the division: 1234 becomes 1.234, then "1.2", then gets its
  // suffix. Below 1000 there is no division and no suffix.
  EXPECT_EQ(game::ValueShortCut::ShortForFormatValue(1234, "%.1f"), "1.2K");
  EXPECT_EQ(game::ValueShortCut::ShortForFormatValue(12, "%.0f"), "12");
}

TEST(ArrayTool, WeightedPickAndShuffle) {
  // A fixed seed makes the draws, and so the counts below, the same on each run.
  engine::Random::Seed(7);
  // With no weight at all there is nothing to choose by, and the pick settles on the first index.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(game::ArrayTool::getRandomIdxForArray({0, 0, 0}), 0);
  // A zero weight is picked only when the draw is 0: with weights {0, 5}, index 1 almost always.
  int ones = 0;
  for (int i = 0; i < 500; ++i) ones += game::ArrayTool::getRandomIdxForArray({0, 5}) == 1;
  // The upper bound is strict: at least one of the 500 draws has to land on the zero weight.
  EXPECT_GT(ones, 350);
  EXPECT_LT(ones, 500);
  std::vector<int> v{1, 2, 3, 4, 5, 6};
  game::ArrayTool::Shuffle(v);
  // The shuffled order is not predicted. Comparing a sorted copy proves that no element was lost
  // or doubled.
  std::vector<int> sorted = v;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  std::vector<int> one{9};
  game::ArrayTool::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{9});
}

TEST(GUIBezierPathTool, PointCountAndEnds) {
  const std::vector<engine::Vec3> anchors{{0, 0, 0}, {100, 200, 0}, {300, 100, 0}};
  auto path = game::GUIBezierPathTool::bezierPathForPoints(anchors, 10);
  // Three anchors make two segments of 10 points each.
  ASSERT_EQ(path.size(), 20u);
  EXPECT_EQ(path.back(), anchors.back());
  EXPECT_NEAR(path[9].x, 100, 1e-3);  // the end of the first segment is the middle anchor
  EXPECT_NEAR(path[9].y, 200, 1e-3);
  EXPECT_NE(path.front(), anchors.front()) << "the first anchor itself is not in the path";
  // Two anchors give a straight line (both control points are the ends).
  auto line = game::GUIBezierPathTool::bezierPathForPoints({{0, 0, 0}, {10, 0, 0}}, 4);
  ASSERT_EQ(line.size(), 4u);
  // With 4 points per segment the samples lie at 1/4, 2/4, 3/4 and 1, so index 1 is the middle of
  // the line, at x = 5.
  EXPECT_NEAR(line[1].x, 5, 1e-4);
  EXPECT_NEAR(line[1].y, 0, 1e-6);
  // A single anchor has no segment to sample, so the path is empty.
  EXPECT_TRUE(game::GUIBezierPathTool::bezierPathForPoints({{1, 1, 1}}, 4).empty());
}

TEST(RoundPositionCalculator, UpThenCounterClockwise) {
  auto p = game::RoundPositionCalculator::positionForItemCount(4);
  ASSERT_EQ(p.size(), 4u);
  // Four items are 90 degrees apart on a circle of radius 1. The first is at the top and the next
  // is on the left, with y pointing up.
  const engine::Vec2 expected[] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(p[i].x, expected[i].x, 1e-6) << i;
    EXPECT_NEAR(p[i].y, expected[i].y, 1e-6) << i;
  }
}

TEST(ColorUtils, HexAndBlends) {
  // The digits are read in pairs as red, green, blue and alpha: FF is 255, 80 is 128, 00 is 0 and
  // 40 is 64, each divided by 255.
  auto c = game::ColorUtils::ParseHtml("FF800040");
  EXPECT_FLOAT_EQ(c.r, 1);
  EXPECT_NEAR(c.g, 128 / 255.f, 1e-6);
  EXPECT_FLOAT_EQ(c.b, 0);
  EXPECT_NEAR(c.a, 64 / 255.f, 1e-6);
  // ConvertInt takes a colour without alpha and makes it opaque, which equals Convert with FF as
  // the lowest byte.
  EXPECT_EQ(game::ColorUtils::ConvertInt(0x336699), game::ColorUtils::Convert(0x336699FF));
  EXPECT_TRUE(game::ColorUtils::Same(game::ColorUtils::ParseHtml("12345678"), game::ColorUtils::Convert(0x12345678)));
  // The mean of 0.3, 0.6 and 0.9 is 0.6, and alpha passes through unchanged.
  auto g = game::ColorUtils::Gray({0.3f, 0.6f, 0.9f, 0.5f});
  EXPECT_FLOAT_EQ(g.r, 0.6f);
  EXPECT_FLOAT_EQ(g.a, 0.5f);
  // Red without saturation but with its full brightness is white, so green rises from 0 to 1.
  auto desat = game::ColorUtils::UpdateS(0, {1, 0, 0, 1});
  EXPECT_FLOAT_EQ(desat.g, 1);
}

TEST(ScaleControl, RatiosFromTheScreen) {
  engine::World world;
  world.SetScreenSize({1080, 2340});  // a tall phone
  game::ScaleControl::Reset();
  // The reference shape is 1080 / 1920 = 0.5625 and this screen's is about 0.4615. The quotient is
  // about 1.22, which currentRatio limits to 1 while currentRatioReal returns it whole.
  EXPECT_NEAR(game::ScaleControl::currentRatio(), 1.0, 1e-6);
  EXPECT_NEAR(game::ScaleControl::currentRatioReal(), (1080.f / 1920.f) / (1080.f / 2340.f), 1e-5);
  world.SetScreenSize({1536, 2048});  // a tablet: wider than the reference
  // 0.5625 / 0.75 = 0.75. There is no Reset after the resize, so a ratio kept from the tall screen
  // would fail here.
  EXPECT_NEAR(game::ScaleControl::currentRatio(), (1080.f / 1920.f) / (1536.f / 2048.f), 1e-5)
      << "a resize is measured again";
  game::ScaleControl::Reset();
  EXPECT_NEAR(game::ScaleControl::currentRatio(), (1080.f / 1920.f) / (1536.f / 2048.f), 1e-5);
  game::ScaleControl::Reset();
}

TEST(ScaleControl, TheFittedCanvasNotTheWindowSetsTheRatio) {
  // The reference canvas is fitted into the window with bars on the longer side: inside it the
  // layout is never narrower than the reference, however wide the window.
  for (engine::Vec2 window :
       {engine::Vec2{1600, 1920}, engine::Vec2{540, 960}, engine::Vec2{1080, 2400}, engine::Vec2{2560, 1080}}) {
    SCOPED_TRACE(std::to_string(window.x) + "x" + std::to_string(window.y));
    engine::World world;
    world.SetScreenSize(window);
    game::ScaleControl::Reset();
    engine::View* canvas = scenes::MakeReferenceCanvas(world, "Canvas");
    platform::FitReferenceCanvas(canvas, window);
    EXPECT_NEAR(game::ScaleControl::currentRatio(), 1.0, 1e-6);
    // 1920 * 182 / 192 is 1820, so the expected value is 1820 / 1920, about 0.948, which is below
    // the limit of 1. It is the same for all four windows because the fitted canvas keeps its
    // shape.
    EXPECT_NEAR(game::ScaleControl::currentADRatio(),
                std::min(1.f, (1080.f / 1920.f) / (1080.f / (1920.f * 182 / 192))), 1e-5);
    game::ScaleControl::Reset();
  }
}

TEST(ObjectPoolSimple, NamesAndLastReturnedFirst) {
  engine::World world;
  engine::Resources::RegisterPrefab("Test/Coin",
                                    [](engine::View* parent) { return engine::View::Create("Coin", parent); });
  auto* host = world.CreateRoot("Pool");
  // The host stays inactive until the template and the capacity are set, so the pool has both when
  // it is activated. A capacity of 0 means that nothing is made ahead and the first New creates
  // "id0".
  host->SetActive(false);
  auto* pool = host->AddComponent<game::ObjectPoolSimple>();
  pool->viewTemplate = "Test/Coin";
  pool->initialCapacity = 0;
  host->SetActive(true);
  EXPECT_EQ(pool->IdleCount(), 0u);
  auto* a = pool->New();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Name(), "id0");
  auto* b = pool->New();
  EXPECT_EQ(b->Name(), "id1");
  pool->Return(a);
  EXPECT_FALSE(a->ActiveSelf());
  pool->Return(b);
  EXPECT_EQ(pool->New(), b) << "handed out last-returned first";
  auto* other = world.CreateRoot("Other");
  // With b in use again, a is the idle one left. It is moved under another parent to show that
  // Return brings a view back under the pool's own view.
  a = pool->New();
  a->SetParent(other);
  pool->Return(a);
  EXPECT_EQ(a->Parent(), host);
  // One view is idle and one is still in use here, and Clear has to drop both.
  pool->Clear();
  EXPECT_EQ(pool->IdleCount() + pool->UsedCount(), 0u);
  engine::Resources::ClearPrefabs();
}

}  // namespace
