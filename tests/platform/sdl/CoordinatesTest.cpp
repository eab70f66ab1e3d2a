/*
 * Checks how window and touch positions become canvas pixels, and how a 1080 x 1920 layout, with
 * its origin in the middle, is fitted into screens of other shapes. The first two tests call the
 * conversion and fitting functions directly with tables of cases. The last one leaves the fitting
 * to a component, so a new screen size takes effect only after the world has been stepped.
 */
#include <gtest/gtest.h>

#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "platform/sdl/ReferenceCanvas.h"
#include "platform/sdl/WindowCoordinates.h"

namespace {

using engine::Vec2;

void ExpectNear(Vec2 a, Vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST(WindowCoordinates, WindowPointsToCanvasPixelsWithYUp) {
  struct Case {
    Vec2 point, window, drawable, canvas;
  };
  // Points are scaled by drawable over window, then y is flipped: {10, 20} at two pixels per point
  // becomes x = 20, y = 1920 - 40 = 1880. A zero-sized window counts as scale 1, giving y = 100 -
  // 20 = 80.
  const Case cases[] = {
      {{0, 0}, {540, 960}, {540, 960}, {0, 960}},  // top-left corner is the canvas' top
      {{540, 960}, {540, 960}, {540, 960}, {540, 0}},
      {{100, 900}, {540, 960}, {540, 960}, {100, 60}},
      {{270, 480}, {540, 960}, {1080, 1920}, {540, 960}},  // high DPI: two pixels per point
      {{10, 20}, {540, 960}, {1080, 1920}, {20, 1880}},
      {{10, 20}, {0, 0}, {100, 100}, {10, 80}},  // a zero-sized window does not divide by zero
  };
  for (const Case& c : cases) ExpectNear(platform::WindowToCanvas(c.point, c.window, c.drawable), c.canvas);
  // Touches are fractions of the drawable: 0.25 * 1080 = 270 and 1920 - 0.75 * 1920 = 480.
  ExpectNear(platform::TouchToCanvas({0.25f, 0.75f}, {1080, 1920}), {270, 480});
}

TEST(ReferenceCanvas, FitsCentresAndLetterboxes) {
  struct Case {
    Vec2 screen;
    float scale;
    Vec2 lowerLeft;  // where the layout's lower-left corner lands on the canvas
  };
  // The scale is the smaller of width / 1080 and height / 1920. For 1080 x 1080 that is 0.5625, so
  // the layout is 607.5 wide and the rest is split between two bars.
  const Case cases[] = {
      {{1080, 1920}, 1, {0, 0}},
      {{540, 960}, 0.5f, {0, 0}},
      {{1080, 1080}, 0.5625f, {(1080 - 607.5f) / 2, 0}},  // wide: bars left and right
      {{1080, 2400}, 1, {0, 240}},                        // tall: bars above and below
  };
  for (const Case& c : cases) {
    engine::World world;
    world.SetScreenSize(c.screen);
    auto* root = world.CreateRoot("Canvas");
    platform::FitReferenceCanvas(root, c.screen);
    EXPECT_FLOAT_EQ(platform::ReferenceScale(c.screen), c.scale);
    ExpectNear(root->LocalToWorld({-540, -960}), c.lowerLeft);
    ExpectNear(root->WorldToLocal(c.lowerLeft), {-540, -960});
    ExpectNear(root->LocalToWorld({0, 0}), c.screen / 2);
  }
}

TEST(ReferenceCanvas, FitterFollowsTheScreenAndLeavesIdleFramesClean) {
  engine::World world;
  world.SetScreenSize({540, 960});
  auto* root = world.CreateRoot("Canvas");
  root->AddComponent<platform::ReferenceCanvasFitter>();
  world.Step();
  EXPECT_FLOAT_EQ(root->LocalScale().x, 0.5f);
  // Reading the dirty state also clears it, so the next check sees only what the second step did.
  world.ConsumeDirty();
  world.Step();
  EXPECT_FALSE(world.ConsumeDirty());  // nothing changed: nothing to redraw
  world.SetScreenSize({1080, 960});
  world.Step();
  EXPECT_FLOAT_EQ(root->LocalScale().x, 0.5f);
  // The height still limits the scale to 0.5: the layout is 540 wide, which leaves (1080 - 540) /
  // 2 = 270 on each side.
  ExpectNear(root->LocalToWorld({-540, -960}), {270, 0});
  world.SetScreenSize({2160, 3840});
  world.Step();
  EXPECT_FLOAT_EQ(root->LocalScale().x, 2.f);
}

}  // namespace
