/*
 * Presents popup views, runs scale and alpha sequences and presses a button, then reads scale,
 * alpha, active state and tween counts back from the views. Time moves just when a test steps its
 * world, so the checks are placed at chosen moments inside or after a tween. Views presented by
 * path are remembered in a static registry under their prefab path and handed out again on the
 * next request. That registry and the prefab table outlive a single world, so both are cleared
 * around the tests.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/res/Resources.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "game/ui/GUISequenceAnimations.h"
#include "game/ui/GUIView.h"
#include "game/ui/UIViewButton.h"

namespace {

class GUIViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::RegisterPrefab("Test/Popup", [](engine::View* parent) {
      auto* v = engine::View::Create("Popup", parent);
      v->SetSizeDelta({400, 300});
      return v;
    });
    canvas = world.CreateRoot("Canvas");
    canvas->Stretch();
    engine::View::Create("Layer", canvas);
    // Starts from an empty registry, so that a popup left by an earlier test is not taken for one
    // of this world's views.
    game::GUIView::CleanSubviews();
  }
  // gtest calls this before the fixture's members are destroyed, so the registry is emptied while
  // the world and its views still exist.
  void TearDown() override {
    engine::Resources::ClearPrefabs();
    game::GUIView::CleanSubviews();
  }
  engine::World world;
  engine::View* canvas = nullptr;
};

TEST_F(GUIViewTest, SamePathTwiceIsOneViewAndGrowsIn) {
  auto* first =
      game::GUIView::PresentPopoverViewFormPath("Canvas/Layer", "Test/Popup", {1, 1, 1}, {10, 20, 0},
                                                game::presentType::animation, 0.5f, engine::Ease::Linear, true, true);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Parent(), world.Find("Canvas/Layer"));
  EXPECT_EQ(first->LocalScale(), engine::Vec3(0, 0, 0)) << "grows in from nothing";
  // Half of the 0.5 second linear growth has run, so the scale is near 0.5. The tolerance leaves
  // room for the length of a step.
  world.RunFor(0.25);
  EXPECT_NEAR(first->LocalScale().x, 0.5f, 0.05f);
  world.RunFor(0.3);
  EXPECT_EQ(first->LocalScale(), engine::Vec3(1, 1, 1));
  EXPECT_NEAR(first->LocalPosition().x, 10, 1e-4);
  // The second request must find this hidden view, show it again and return the same pointer
  // instead of building another popup.
  first->SetActive(false);
  auto* again =
      game::GUIView::PresentPopoverViewFormPath("Canvas/Layer", "Test/Popup", {1, 1, 1}, {0, 0, 0},
                                                game::presentType::directly, 0.5f, engine::Ease::Linear, true, true);
  EXPECT_EQ(again, first);
  EXPECT_TRUE(first->ActiveSelf());
  EXPECT_TRUE(game::GUIView::ContainView("Test/Popup"));
  // The view is destroyed without telling GUIView, which must still stop reporting it as
  // contained.
  first->Destroy();
  world.Step();
  EXPECT_FALSE(game::GUIView::ContainView("Test/Popup")) << "a destroyed view is not contained";
}

TEST_F(GUIViewTest, DirectlyAndErrors) {
  auto* v = game::GUIView::PresentPopoverViewFormNode(canvas, "Test/Popup", {2, 2, 1}, {}, game::presentType::directly);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->LocalScale(), engine::Vec3(2, 2, 1)) << "shown at its final scale at once";
  engine::Log::StartCapture();
  // Neither a missing parent nor a null view is fatal: each call logs one line and returns. The
  // size is asserted below before the lines are indexed.
  EXPECT_EQ(game::GUIView::PresentPopoverViewFormPath("Canvas/Missing", "Test/Popup", {1, 1, 1}, {}), nullptr);
  game::GUIView::HideTargetView(nullptr);
  auto lines = engine::Log::StopCapture();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "targetTransformParent is null.");
  EXPECT_EQ(lines[1].text, "gameobject cann't be null");

  // Destroy wins over deactivate.
  game::GUIView::ScaleViewToZero(v, 0.2f, true, false, true);
  world.RunFor(0.3);
  EXPECT_EQ(canvas->Find("Popup"), nullptr);
}

TEST_F(GUIViewTest, ScaleSequenceReplaysAfterHideAndShow) {
  auto* v = engine::View::Create("Pulse", canvas);
  // The view is inactive while the component is added and filled in. Playing begins on activation,
  // so the flag and the steps must be in place before SetActive(true).
  v->SetActive(false);
  auto* anim = v->AddComponent<game::GUIScaleSequenceAnimation>();
  anim->PlayOnEnable = true;
  anim->allSequence = {{{1.2f, 1.2f, 1}, 0.2f}, {{1, 1, 1}, 0.2f}};
  v->SetActive(true);
  // The largest scale over the steps is kept, because the top at 1.2 is passed in a moment,
  // between the growing and the shrinking step.
  float peak = 0;
  for (int i = 0; i < 14; ++i) {
    world.Step();
    peak = std::max(peak, v->LocalScale().x);
  }
  EXPECT_NEAR(peak, 1.2f, 1e-3);
  const float atHide = v->LocalScale().x;
  v->SetActive(false);
  world.RunFor(0.1);
  EXPECT_FLOAT_EQ(v->LocalScale().x, atHide) << "hidden: the sequence only pauses";
  v->SetActive(true);
  // No step runs between showing the view and this check, so the reset has to happen in the
  // activation itself. Without it the new sequence would start from the scale left at hiding.
  EXPECT_EQ(v->LocalScale(), engine::Vec3(1, 1, 1)) << "shown again: the scale is reset to its origin";
  peak = 0;
  for (int i = 0; i < 14; ++i) {
    world.Step();
    peak = std::max(peak, v->LocalScale().x);
  }
  EXPECT_NEAR(peak, 1.2f, 1e-3) << "and a new sequence plays";
}

// Showing a view again must cancel a shrink that is still running and also undo one that has
// finished. The target scale is 0.8 so that a plain reset to 1 would fail.
TEST_F(GUIViewTest, ARegisteredViewShownAgainAfterScalingToZeroComesBackAtItsScale) {
  struct Case {
    const char* what;
    game::presentType type;
    double shrinkFor;  // how long the scale-to-zero ran before the view is asked for again
  };
  // The shrink lasts 0.3 seconds: 0.4 is past its end, when the view is already hidden, and 0.1 is
  // in the middle of it.
  for (const Case& c : {Case{"directly, after the shrink", game::presentType::directly, 0.4},
                        Case{"grown in, after the shrink", game::presentType::animation, 0.4},
                        Case{"directly, in the middle of the shrink", game::presentType::directly, 0.1}}) {
    SCOPED_TRACE(c.what);
    game::GUIView::CleanSubviews();
    auto* v =
        game::GUIView::PresentPopoverViewFormPath("Canvas/Layer", "Test/Popup", {0.8f, 0.8f, 1}, {},
                                                  game::presentType::directly, 0.5f, engine::Ease::Linear, true, true);
    ASSERT_NE(v, nullptr);
    game::GUIView::ScaleViewToZero(v, 0.3f, true);
    world.RunFor(c.shrinkFor);
    auto* again = game::GUIView::PresentPopoverViewFormPath("Canvas/Layer", "Test/Popup", {0.8f, 0.8f, 1}, {}, c.type,
                                                            0.2f, engine::Ease::Linear, true, true);
    ASSERT_EQ(again, v);
    // Long enough for the 0.2 second growth and also for the 0.2 seconds that the interrupted
    // shrink still had to run, so a late hide from it would be caught.
    world.RunFor(0.5);
    EXPECT_TRUE(v->ActiveSelf()) << "the old shrink's hide does not follow";
    EXPECT_NEAR(v->LocalScale().x, 0.8f, 1e-4);
    v->Destroy();
    world.Step();
  }
}

TEST_F(GUIViewTest, AnEndlessScaleSequenceShownManyTimesLeavesOneSequence) {
  auto* v = engine::View::Create("Breath", canvas);
  v->SetActive(false);
  auto* anim = v->AddComponent<game::GUIScaleSequenceAnimation>();
  anim->PlayOnEnable = true;
  anim->isLoop = true;
  anim->allSequence = {{{1.04f, 1.04f, 1}, 0.45f}, {{1, 1, 1}, 0.45f}};
  v->SetActive(true);
  world.RunFor(0.3);
  // The tween count after a single showing is the baseline. Each of the ten visits hides and shows
  // the view and then waits the same 0.3 seconds; if the old looping sequence were left behind,
  // the total would grow with each visit.
  const std::size_t once = engine::TweenManager::TotalCount();
  for (int visit = 0; visit < 10; ++visit) {
    v->SetActive(false);
    world.RunFor(0.2);
    v->SetActive(true);
    world.RunFor(0.3);
  }
  EXPECT_EQ(engine::TweenManager::TotalCount(), once);
}

TEST_F(GUIViewTest, AlphaSequenceLoopsAndStops) {
  auto* v = engine::View::Create("Glow", canvas);
  v->SetActive(false);
  auto* img = v->AddComponent<engine::Image>();
  img->SetAlpha(0.2f);
  auto* anim = v->AddComponent<game::GUIAlphaSeqenceAnimation>();
  // One step from the origin alpha 0.2 up to 1 in 0.5 seconds, then a 0.5 second pause. The second
  // loop therefore starts about 1 second after activation.
  anim->allSequence = {{1.f, 0.5f}};
  anim->isLoop = true;
  anim->interval = 0.5f;
  anim->loops = 2;
  v->SetActive(true);
  world.RunFor(0.25);
  EXPECT_GT(img->color().a, 0.3f);
  // 0.75 seconds in total, which is inside the pause between 0.5 and 1.0.
  world.RunFor(0.5);
  EXPECT_FLOAT_EQ(img->color().a, 1.f) << "waiting in the interval";
  // About 1.1 seconds in total, so the second loop has run for 0.1. On a straight line that is 0.2
  // + 0.8 * 0.2 = 0.36; without the return to the origin, alpha would still be 1.
  world.RunFor(0.35);
  EXPECT_LT(img->color().a, 0.5f) << "second loop restarts from the origin alpha";
  bool stopped = false;
  // The callback runs inside the call, with no step in between, and alpha jumps from the middle of
  // the loop to its end value.
  anim->Stop([&] { stopped = true; });
  EXPECT_TRUE(stopped);
  EXPECT_FLOAT_EQ(img->color().a, 1.f) << "stopped at its end state";
}

TEST_F(GUIViewTest, PressedPictureWaitsAndClickBounces) {
  auto* v = engine::View::Create("Btn", canvas);
  v->SetSizeDelta({200, 100});
  v->AddComponent<engine::Image>();
  auto* pressed = engine::View::Create("Pressed", v);
  pressed->SetActive(false);
  auto* button = v->AddComponent<game::UIViewButton>();
  button->pointerDownImage = pressed;
  const engine::Vec2 centre{540, 960};
  // The pressed picture must still be hidden after 0.2 seconds of holding and be visible after
  // 0.35.
  engine::Input::PointerDown(centre);
  world.RunFor(0.2);
  EXPECT_FALSE(pressed->ActiveSelf());
  world.RunFor(0.15);
  EXPECT_TRUE(pressed->ActiveSelf());
  // Release hides the picture within one step and starts the bounce: up to 1.25 after about 0.3
  // seconds and back to 1 after about 0.6.
  engine::Input::PointerUp(centre);
  world.Step();
  EXPECT_FALSE(pressed->ActiveSelf());
  world.RunFor(0.3);
  EXPECT_NEAR(v->LocalScale().x, 1.25f, 1e-3);
  world.RunFor(0.3);
  EXPECT_NEAR(v->LocalScale().x, 1.f, 1e-3);

  // A quick tap never shows the pressed picture.
  engine::Input::PointerDown(centre);
  // The release comes before the delay is over. The wait that follows is longer than the delay, so
  // a show that was still pending would be noticed.
  world.RunFor(0.1);
  engine::Input::PointerUp(centre);
  world.RunFor(0.5);
  EXPECT_FALSE(pressed->ActiveSelf());
}

}  // namespace
