/*
 * Starts single tweens on views and drawables, steps a world and checks the values on the way, the
 * exact end, the callbacks and the handles. `Tweens` returns a `Tween` handle whose options are
 * chained on before the first frame; the world then moves the tween on with each step, and
 * TweenManager's counts show what it still holds. Frames last a sixtieth of a second, so 0.1 s is
 * 6 frames. The tween does not need its handle: it goes on until it ends, is killed or loses its
 * target.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

using engine::Ease;
using engine::Tween;
using engine::Tweens;
using engine::Vec2;
using engine::Vec3;

class TweenTest : public ::testing::Test {
 protected:
  // The default ease is shared by all tweens and outlives the fixture, so a test that changes it
  // would bend the values the next tests expect.
  void TearDown() override { Tweens::SetDefaultEase(Ease::OutQuad); }

  engine::World world;
  engine::View* view = world.CreateRoot("view");
};

// Every kind of tween: untouched when started, short of the end one frame early, exactly at the
// end after its duration, and gone from the running list after that.
TEST_F(TweenTest, EachKindReachesItsEndValueAfterItsDuration) {
  auto* image = view->AddComponent<engine::Image>();
  auto* text = view->AddComponent<engine::Text>();
  auto* group = view->AddComponent<engine::CanvasGroup>();
  struct Case {
    const char* name;
    std::function<Tween()> start;
    std::function<float()> read;  // one number that shows the tween's progress
    float begin, end;
  };
  const Case cases[] = {
      {"Move",
       [&] {
         return Tweens::Move(view, {640, 100, 0}, 0.3f);
       },
       [&] { return view->Position().x; }, 540, 640},
      {"MoveY", [&] { return Tweens::MoveY(view, 1000, 0.3f); }, [&] { return view->Position().y; }, 960, 1000},
      {"LocalMove",
       [&] {
         return Tweens::LocalMove(view, {10, 20, 0}, 0.3f);
       },
       [&] { return view->LocalPosition().y; }, 960, 20},
      {"AnchorPos",
       [&] {
         return Tweens::AnchorPos(view, {-50, 30}, 0.3f);
       },
       [&] { return view->AnchoredPosition().x; }, 0, -50},
      {"AnchorPosY", [&] { return Tweens::AnchorPosY(view, 200, 0.3f); }, [&] { return view->AnchoredPosition().y; }, 0,
       200},
      {"SizeDelta",
       [&] {
         return Tweens::SizeDelta(view, {300, 50}, 0.3f);
       },
       [&] { return view->SizeDelta().x; }, 100, 300},
      {"Scale", [&] { return Tweens::Scale(view, 1.2f, 0.3f); }, [&] { return view->LocalScale().z; }, 1, 1.2f},
      {"ScaleX", [&] { return Tweens::ScaleX(view, 0, 0.3f); }, [&] { return view->LocalScale().x; }, 1, 0},
      {"Rotate", [&] { return Tweens::Rotate(view, 90, 0.3f); }, [&] { return view->LocalRotation(); }, 0, 90},
      {"Fade image", [&] { return Tweens::Fade(image, 0.3f, 0.3f); }, [&] { return image->color().a; }, 1, 0.3f},
      {"Fade text", [&] { return Tweens::Fade(text, 0, 0.3f); }, [&] { return text->color().a; }, 1, 0},
      {"Fade group", [&] { return Tweens::Fade(group, 0.8f, 0.3f); }, [&] { return group->alpha(); }, 1, 0.8f},
      {"ColorTo",
       [&] {
         return Tweens::ColorTo(image, {1, 0, 0, 1}, 0.3f);
       },
       [&] { return image->color().g; }, 1, 0},
      {"ColorTo text",
       [&] {
         return Tweens::ColorTo(text, {0, 0.5f, 0, 1}, 0.3f);
       },
       [&] { return text->color().g; }, 0, 0.5f},
      {"Fill", [&] { return Tweens::Fill(image, 0.25f, 0.3f); }, [&] { return image->fillAmount(); }, 1, 0.25f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FLOAT_EQ(c.read(), c.begin);
    Tween t = c.start();
    EXPECT_FLOAT_EQ(c.read(), c.begin) << "starting changes nothing until the first frame";
    EXPECT_TRUE(t.IsActive());
    // 0.3 s is 18 frames. After 17 the default OutQuad has covered 1 - (1/18)^2 = 0.997 of the
    // way, close to the end but not equal, so the exact comparisons tell the two frames apart.
    world.RunFrames(17);
    EXPECT_NE(c.read(), c.end);
    EXPECT_TRUE(t.IsActive());
    world.Step();
    EXPECT_EQ(c.read(), c.end);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(engine::TweenManager::ActiveCount(), 0u);
    // Put everything back for the next case.
    view->SetAnchoredPosition({});
    view->SetSizeDelta({100, 100});
    view->SetLocalScale(Vec3::One());
    view->SetLocalRotation(0);
    image->SetColor(engine::Color::White());
    image->SetFillAmount(1);
    // Text goes back to black, not white: its colour case expects green to begin at 0.
    text->SetColor(engine::Color::Black());
    group->SetAlpha(1);
  }
}

TEST_F(TweenTest, FadeChangesOnlyTheAlpha) {
  auto* image = view->AddComponent<engine::Image>();
  image->SetColor({0.2f, 0.4f, 0.6f, 1});
  // A fade that kept the whole colour from its start would write 0.2, 0.4, 0.6 back after the
  // recolouring on frame 6. The new colour must survive the second half while the alpha still gets
  // to 0.
  Tweens::Fade(image, 0, 0.2f);
  world.RunFrames(6);
  image->SetColor({0.9f, 0.9f, 0.9f, image->color().a});  // someone recolours it mid-fade
  world.RunFrames(6);
  EXPECT_EQ(image->color(), (engine::Color{0.9f, 0.9f, 0.9f, 0}));
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndCanBeChanged) {
  Tweens::AnchorPosX(view, 100, 0.5f);
  world.RunFrames(15);  // half the time
  // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75.
  EXPECT_NEAR(view->AnchoredPosition().x, 75, 0.01f);
  world.RunFrames(15);

  Tweens::SetDefaultEase(Ease::Linear);
  EXPECT_EQ(Tweens::DefaultEase(), Ease::Linear);
  view->SetAnchoredPosition({});
  Tweens::AnchorPosX(view, 100, 0.5f);
  world.RunFrames(15);
  EXPECT_NEAR(view->AnchoredPosition().x, 50, 0.01f);
  world.RunFrames(15);

  // Explicit eases, a hand-made one and a curve.
  view->SetAnchoredPosition({});
  Tweens::AnchorPosX(view, 100, 0.5f).SetEase(Ease::InCubic);
  world.RunFrames(15);
  EXPECT_NEAR(view->AnchoredPosition().x, 12.5f, 0.01f);
  world.RunFrames(15);

  view->SetAnchoredPosition({});
  Tweens::AnchorPosX(view, 100, 0.5f).SetEase([](float t) { return t * t * t * t; });
  world.RunFrames(15);
  EXPECT_NEAR(view->AnchoredPosition().x, 6.25f, 0.01f);
  world.RunFrames(15);

  // The curve's own time runs 0..2 and is stretched to the tween.
  view->SetAnchoredPosition({});
  // Half the tween is time 1 on the curve, where the value is 0.25, so x is 25. The curve ends at
  // 0.5, and the tween stops at 50 instead of its target 100.
  Tweens::AnchorPosX(view, 100, 0.5f).SetEase(engine::AnimationCurve::Linear(0, 0, 2, 0.5f));
  world.RunFrames(15);
  EXPECT_NEAR(view->AnchoredPosition().x, 25, 0.01f);
  world.RunFrames(15);
  EXPECT_NEAR(view->AnchoredPosition().x, 50, 0.01f) << "a curve may end anywhere";
}

TEST_F(TweenTest, DelayLeavesTheTargetAloneAndTheStartIsReadAfterIt) {
  std::vector<std::string> events;
  Tweens::AnchorPosX(view, 100, 0.1f)
      .SetEase(Ease::Linear)
      .SetDelay(0.2f)
      .OnStart([&] { events.push_back("start@" + std::to_string(engine::Time::frameCount())); })
      .OnComplete([&] { events.push_back("complete@" + std::to_string(engine::Time::frameCount())); });
  world.RunFrames(6);
  view->SetAnchoredPosition({40, 0});  // moved by something else while the tween waits
  world.RunFrames(6);
  EXPECT_EQ(view->AnchoredPosition().x, 40) << "nothing moves during the delay";
  EXPECT_TRUE(events.size() == 1 && events[0] == "start@12") << "the delay ends on frame 12";
  // The start value is 40, read on frame 12. Three of six frames later x is 40 + 60 / 2 = 70; a
  // start read when the tween was made would give 50.
  world.RunFrames(3);
  EXPECT_NEAR(view->AnchoredPosition().x, 70, 0.01f) << "starts from where the view was when the delay ended";
  world.RunFrames(3);
  EXPECT_EQ(view->AnchoredPosition().x, 100);
  EXPECT_EQ(events, (std::vector<std::string>{"start@12", "complete@18"}));
}

TEST_F(TweenTest, RelativeAndFrom) {
  view->SetAnchoredPosition({10, 10});
  Tweens::AnchorPos(view, {5, -5}, 0.1f).SetRelative();
  world.RunFrames(6);
  EXPECT_EQ(view->AnchoredPosition(), (Vec2{15, 5}));

  view->SetLocalScale({2, 2, 1});
  // From swaps the ends: the tween runs from zero to the scale the view has, (2, 2, 1). After 1 of
  // 12 frames that is 2 / 12, and the last frame must give the old scale back exactly.
  auto grow = Tweens::Scale(view, Vec3::Zero(), 0.2f).From().SetEase(Ease::Linear);
  EXPECT_EQ(view->LocalScale(), (Vec3{2, 2, 1})) << "From also waits for the first frame";
  world.Step();
  EXPECT_NEAR(view->LocalScale().x, 2.f / 12, 1e-4f);
  world.RunFrames(11);
  EXPECT_EQ(view->LocalScale(), (Vec3{2, 2, 1}));
}

TEST_F(TweenTest, RotationModes) {
  struct Case {
    const char* name;
    float from, to;
    engine::RotateMode mode;
    float middle, end;
  };
  // Fast takes the shorter way round: 350 to 10 is +20, so the middle is 360, and 10 to 300 is
  // -70, so the middle is -25. The last frame then writes the angle asked for, 10 and not 370.
  // FastBeyond360 takes the full difference, and LocalAxisAdd treats the value as an offset, 30 +
  // 90 = 120 by way of 75.
  const Case cases[] = {
      {"short way across zero, landing on the angle asked for", 350, 10, engine::RotateMode::Fast, 360, 10},
      {"short way backwards", 10, 300, engine::RotateMode::Fast, -25, 300},
      {"literally, two turns", 0, 720, engine::RotateMode::FastBeyond360, 360, 720},
      {"add to the current angle", 30, 90, engine::RotateMode::LocalAxisAdd, 75, 120},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    view->SetLocalRotation(c.from);
    Tweens::Rotate(view, c.to, 0.2f, c.mode).SetEase(Ease::Linear);
    world.RunFrames(6);
    EXPECT_NEAR(view->LocalRotation(), c.middle, 1e-3f);
    world.RunFrames(6);
    EXPECT_NEAR(view->LocalRotation(), c.end, 1e-4f);
  }
}

TEST_F(TweenTest, LoopsRestartYoyoIncrementalAndForever) {
  struct Case {
    const char* name;
    int loops;
    engine::LoopType type;
    float atOneAndAHalfLoops, end;
  };
  // At one and a half loops Restart is halfway up again and Yoyo halfway back, both at 50.
  // Incremental starts each loop where the last one ended, so it stands at 100 + 50 and finishes
  // at 3 * 100.
  const Case cases[] = {
      {"restart", 3, engine::LoopType::Restart, 50, 100},
      {"yoyo, even count ends at the start", 2, engine::LoopType::Yoyo, 50, 0},
      {"yoyo, odd count ends at the end", 3, engine::LoopType::Yoyo, 50, 100},
      {"incremental", 3, engine::LoopType::Incremental, 150, 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    view->SetAnchoredPosition({});
    int steps = 0, completes = 0;
    auto t = Tweens::AnchorPosX(view, 100, 0.1f)
                 .SetEase(Ease::Linear)
                 .SetLoops(c.loops, c.type)
                 .OnStepComplete([&] { ++steps; })
                 .OnComplete([&] { ++completes; });
    world.RunFrames(6);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(t.CompletedLoops(), 1);
    world.RunFrames(3);
    EXPECT_NEAR(view->AnchoredPosition().x, c.atOneAndAHalfLoops, 0.01f);
    // Elapsed(false) counts within the current loop: frame 9 is 3 frames into the second.
    EXPECT_NEAR(t.Elapsed(false), 0.05f, 1e-4f);
    world.RunFrames(6 * c.loops);
    EXPECT_EQ(view->AnchoredPosition().x, c.end);
    EXPECT_EQ(steps, c.loops);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
  }

  // Forever: keeps going and counting loops until killed.
  view->SetAnchoredPosition({});
  int steps = 0;
  auto forever =
      Tweens::AnchorPosX(view, 100, 0.1f).SetLoops(-1, engine::LoopType::Yoyo).OnStepComplete([&] { ++steps; });
  // Duration counts the loops, which makes it infinite here; Duration(false) is one loop. 600
  // frames are then 100 loops of 6.
  EXPECT_EQ(forever.Duration(), std::numeric_limits<float>::infinity());
  EXPECT_FLOAT_EQ(forever.Duration(false), 0.1f);
  world.RunFrames(600);
  EXPECT_TRUE(forever.IsPlaying());
  EXPECT_EQ(steps, 100);
  forever.Kill();
  EXPECT_FALSE(forever.IsActive());
}

TEST_F(TweenTest, ALongFrameCrossesSeveralLoopsAndEndsExactly) {
  int steps = 0;
  Tweens::AnchorPosX(view, 10, 0.1f).SetLoops(4, engine::LoopType::Incremental).OnStepComplete([&] { ++steps; });
  // 0.25 s is two and a half loops of 0.1 s. Both finished loops must report their end although no
  // frame stopped there, and x is past the 20 they add up to.
  world.Step(0.25);
  EXPECT_EQ(steps, 2);
  EXPECT_GT(view->AnchoredPosition().x, 20);
  world.Step(5.0);
  EXPECT_EQ(steps, 4);
  EXPECT_EQ(view->AnchoredPosition().x, 40);
}

TEST_F(TweenTest, KillCompleteAndTheirCallbacks) {
  struct Case {
    const char* name;
    // Takes the live handle, so one table covers stopping through the handle, by target and all at
    // once. The calls that return a number must report 1, as an earlier case that left a tween
    // behind would raise KillAll's count.
    std::function<void(Tween&)> stop;
    float x;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"kill where it stands", [](Tween& t) { t.Kill(); }, 50, {"start", "kill"}},
      {"kill at the end", [](Tween& t) { t.Kill(true); }, 100, {"start", "step", "complete", "kill"}},
      {"complete", [](Tween& t) { t.Complete(); }, 100, {"start", "step", "complete", "kill"}},
      {"kill by target", [this](Tween&) { EXPECT_EQ(Tweens::Kill(view), 1); }, 50, {"start", "kill"}},
      {"complete by target",
       [this](Tween&) { EXPECT_EQ(Tweens::Complete(view), 1); },
       100,
       {"start", "step", "complete", "kill"}},
      {"kill every tween", [](Tween&) { EXPECT_EQ(Tweens::KillAll(), 1); }, 50, {"start", "kill"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    view->SetAnchoredPosition({});
    std::vector<std::string> events;
    auto t = Tweens::AnchorPosX(view, 100, 0.2f)
                 .SetEase(Ease::Linear)
                 .OnStart([&] { events.push_back("start"); })
                 .OnStepComplete([&] { events.push_back("step"); })
                 .OnComplete([&] { events.push_back("complete"); })
                 .OnKill([&] { events.push_back("kill"); });
    world.RunFrames(6);
    // Stopping takes effect at once: the handle is dead and the count is 0 with no further step.
    // The 20 frames after it would let a leftover tween move x or call back.
    c.stop(t);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(engine::TweenManager::ActiveCount(), 0u);
    world.RunFrames(20);
    EXPECT_NEAR(view->AnchoredPosition().x, c.x, 0.01f);
    EXPECT_EQ(events, c.events);
    // A dead handle shrugs everything off.
    t.Kill(true);
    t.Complete();
    t.Play();
    EXPECT_EQ(events, c.events);
  }
}

TEST_F(TweenTest, CompleteBeforeTheDelayAndOnEndlessLoops) {
  std::vector<std::string> events;
  auto waiting =
      Tweens::AnchorPosX(view, 100, 0.2f).SetDelay(5).OnStart([&] { events.push_back("start"); }).OnComplete([&] {
        events.push_back("complete");
      });
  world.Step();
  // One frame of a 5 s delay has passed. Complete skips the wait, and OnStart still comes before
  // OnComplete.
  waiting.Complete();
  EXPECT_EQ(view->AnchoredPosition().x, 100);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "complete"}));

  // An endless tween completes the loop it is in.
  int steps = 0;
  auto forever = Tweens::AnchorPosY(view, 10, 0.1f)
                     .SetEase(Ease::Linear)
                     .SetLoops(-1, engine::LoopType::Incremental)
                     .OnStepComplete([&] { ++steps; });
  world.RunFrames(15);  // in the middle of its third loop
  // Two loops are done and the third is at its middle. There is no last loop to jump to, so
  // Complete finishes this one: 3 * 10 = 30 and a third step call.
  forever.Complete();
  EXPECT_EQ(view->AnchoredPosition().y, 30);
  EXPECT_EQ(steps, 3);
  EXPECT_FALSE(forever.IsActive());
}

TEST_F(TweenTest, PauseHoldsThePlaceAndPlayResumes) {
  auto t = Tweens::AnchorPosX(view, 100, 0.2f).SetEase(Ease::Linear);
  world.RunFrames(3);
  t.Pause();
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  // ActiveCount leaves paused tweens out and TotalCount keeps them, and a world with nothing but
  // paused tweens is not animating.
  EXPECT_EQ(engine::TweenManager::ActiveCount(), 0u) << "a paused tween does not animate";
  EXPECT_EQ(engine::TweenManager::TotalCount(), 1u);
  EXPECT_FALSE(world.IsAnimating());
  world.RunFrames(60);
  EXPECT_NEAR(view->AnchoredPosition().x, 25, 0.01f);
  t.TogglePause();
  EXPECT_TRUE(t.IsPlaying());
  world.RunFrames(3);
  EXPECT_NEAR(view->AnchoredPosition().x, 50, 0.01f);

  EXPECT_EQ(Tweens::Pause(view), 1);
  world.RunFrames(3);
  EXPECT_NEAR(view->AnchoredPosition().x, 50, 0.01f);
  EXPECT_EQ(Tweens::Play(view), 1);
  world.RunFrames(6);
  EXPECT_EQ(view->AnchoredPosition().x, 100);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
  auto* other = world.CreateRoot("other");
  engine::Time::SetTimeScale(0);
  Tweens::Scale(view, 0, 0.5f);
  // 6 frames of delay and 30 of movement, 36 in all, counted although the time scale is 0.
  Tweens::Scale(other, 0, 0.5f).SetUpdate(true).SetDelay(0.1f);
  world.RunFrames(36);
  EXPECT_EQ(view->LocalScale().x, 1) << "scaled time stands still";
  EXPECT_EQ(other->LocalScale().x, 0);

  engine::Time::SetTimeScale(0.5f);
  // The scaled tween has used none of its 0.5 s yet. At half speed it needs 60 frames, so after 59
  // it must still be short of 0.
  world.RunFrames(59);
  EXPECT_GT(view->LocalScale().x, 0) << "half speed takes twice as long";
  world.Step();
  EXPECT_EQ(view->LocalScale().x, 0);
}

TEST_F(TweenTest, ADestroyedTargetEndsTheTweenQuietly) {
  auto* child = engine::View::Create("child", view);
  auto* image = child->AddComponent<engine::Image>();
  int calls = 0;
  auto count = [&] { ++calls; };
  auto move = Tweens::Move(child, {0, 0, 0}, 0.5f).OnComplete(count).OnKill(count);
  auto fade = Tweens::Fade(image, 0, 0.5f).OnComplete(count).OnKill(count);
  // Still in its 1 s delay when the parent goes, so the quiet end also covers a tween that has not
  // started.
  auto waiting = Tweens::Scale(child, 2, 0.5f).SetDelay(1).OnStart(count).OnKill(count);
  world.RunFrames(5);
  view->Destroy();  // the parent goes, and the child with it
  world.RunFrames(60);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(fade.IsActive());
  EXPECT_FALSE(waiting.IsActive());
  EXPECT_EQ(engine::TweenManager::TotalCount(), 0u);
  move.Kill(true);  // the handle outlives the view safely
}

TEST_F(TweenTest, APausedTweenOnADestroyedViewNeitherTouchesItNorLingers) {
  int calls = 0;
  auto* a = world.CreateRoot("a");
  auto* b = world.CreateRoot("b");
  auto completedLater = Tweens::Scale(a, 2, 0.5f).OnComplete([&] { ++calls; });
  auto leftBehind = Tweens::Scale(b, 2, 0.5f).OnKill([&] { ++calls; });
  world.RunFrames(3);
  completedLater.Pause();
  leftBehind.Pause();
  a->Destroy();
  b->Destroy();
  completedLater.Complete();  // the view is on its way out: nothing is written to it
  EXPECT_FALSE(completedLater.IsActive());
  // Read before the next step, while the destroyed view can still be looked at. The scale is short
  // of 2, so Complete wrote no end value.
  EXPECT_LT(a->LocalScale().x, 2);
  world.Step();
  EXPECT_FALSE(leftBehind.IsActive());
  EXPECT_EQ(engine::TweenManager::TotalCount(), 0u);
  EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, ARemovedDrawableEndsItsTweensQuietly) {
  auto* image = view->AddComponent<engine::Image>();
  bool called = false;
  auto fade = Tweens::Fade(image, 0, 0.5f).OnComplete([&] { called = true; });
  auto scale = Tweens::Scale(view, 2, 0.5f);
  world.Step();
  // Takes the image off the view but leaves the view, so the two tweens part: the fade ends and
  // the scale has frames enough to reach 2.
  world.QueueDestroy(image);
  world.RunFrames(40);
  EXPECT_FALSE(called);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_EQ(view->LocalScale().x, 2) << "the view's own tween goes on";
}

TEST_F(TweenTest, MissingTargetsAreLoggedAndGiveDeadHandles) {
  engine::Log::StartCapture();
  auto t = Tweens::Move(nullptr, {1, 1, 0}, 0.2f).OnComplete([] { FAIL(); });
  // The cast picks the overload; a bare nullptr would fit Image, Text and CanvasGroup alike.
  auto f = Tweens::Fade(static_cast<engine::Image*>(nullptr), 0, 0.2f);
  auto lines = engine::Log::StopCapture();
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(f.IsActive());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].level, engine::LogLevel::Warning);
  EXPECT_EQ(lines[0].text, "Tween: Move asked for no view");
  world.RunFrames(20);
}

TEST_F(TweenTest, ZeroDurationJumpsToTheEndOnTheNextFrame) {
  int completedOnFrame = -1;
  // Zero seconds still waits for a frame: the view is untouched after the call and stands at the
  // end after one step.
  Tweens::AnchorPos(view, {7, 8}, 0).OnComplete([&] {
    completedOnFrame = static_cast<int>(engine::Time::frameCount());
  });
  EXPECT_EQ(view->AnchoredPosition(), (Vec2{}));
  world.Step();
  EXPECT_EQ(view->AnchoredPosition(), (Vec2{7, 8}));
  EXPECT_EQ(completedOnFrame, 1);

  bool called = false;
  Tweens::DelayedCall(0.25f, [&] { called = true; });
  world.RunFrames(14);
  EXPECT_FALSE(called);
  world.Step();
  EXPECT_TRUE(called);
}

// Reports the frame a tween it starts in its own Update finishes on.
class Starter : public engine::Component {
 public:
  // -1 stands for not yet. `startedOn` also keeps Update from starting a second tween on later
  // frames.
  std::int64_t startedOn = -1, completedOn = -1, chainedOn = -1;
  void Update() override {
    if (startedOn >= 0) return;
    startedOn = engine::Time::frameCount();
    Tweens::Scale(GetView(), 2, 0.3f).OnComplete([this] {
      completedOn = engine::Time::frameCount();
      // A follow-up started in a completion callback gets the whole of the next frame.
      Tweens::Scale(GetView(), 1, 0.2f).OnComplete([this] { chainedOn = engine::Time::frameCount(); });
    });
  }
};

TEST_F(TweenTest, ATweenTakesItsDurationWhereverItIsStarted) {
  auto* starter = view->AddComponent<Starter>();
  world.RunFrames(40);
  // The frame in which Update starts the tween is not counted: begun in frame 1, 18 frames later
  // is 19, and the follow-up takes 12 from there to 31. All of it fits in the 40 frames.
  ASSERT_EQ(starter->startedOn, 1);
  EXPECT_EQ(starter->completedOn, 1 + 18);
  EXPECT_EQ(starter->chainedOn, 1 + 18 + 12);

  // Started between frames (as a test or a platform event does): the same 18 frames.
  auto* other = world.CreateRoot("other");
  std::int64_t start = engine::Time::frameCount(), done = -1;
  Tweens::Scale(other, 2, 0.3f).OnComplete([&] { done = engine::Time::frameCount(); });
  world.RunFrames(20);
  EXPECT_EQ(done, start + 18);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweensMidPass) {
  auto* a = world.CreateRoot("a");
  auto* b = world.CreateRoot("b");
  auto* c = world.CreateRoot("c");
  // Declared first and filled below, because a's callback holds it by reference and a has to be
  // started before b to be updated first.
  Tween tb;
  std::vector<std::string> events;
  // a's first update kills b (later in the list) and itself; it also starts c.
  auto ta =
      Tweens::AnchorPosX(a, 100, 1)
          .OnUpdate([&] {
            events.push_back("a update");
            tb.Kill();
            // Started in the middle of an update pass, so it gets its first time on the next
            // frame: 100 / 6 after that one.
            Tweens::AnchorPosX(c, 100, 0.1f).SetEase(Ease::Linear).OnComplete([&] { events.push_back("c complete"); });
            Tweens::Kill(a);
          })
          .OnKill([&] { events.push_back("a kill"); });
  tb = Tweens::AnchorPosX(b, 100, 1).OnUpdate([&] { events.push_back("b update"); }).OnKill([&] {
    events.push_back("b kill");
  });
  world.Step();
  EXPECT_EQ(events, (std::vector<std::string>{"a update", "b kill", "a kill"}));
  EXPECT_EQ(b->AnchoredPosition().x, 0) << "b was killed before its turn";
  EXPECT_EQ(c->AnchoredPosition().x, 0) << "c starts on the next frame";
  EXPECT_FALSE(ta.IsActive());
  world.Step();
  EXPECT_NEAR(c->AnchoredPosition().x, 100.f / 6, 0.01f);
  world.RunFrames(5);
  EXPECT_EQ(events.back(), "c complete");

  // A completion callback that replaces itself, kills everything or restarts the same motion.
  int restarts = 0;
  // A std::function so that the lambda can name itself. The first completion starts a move to 10,
  // the second one to 20, and the third starts nothing, so x stays at 20.
  std::function<void()> again = [&] {
    if (++restarts < 3) Tweens::AnchorPosX(a, restarts * 10.f, 0.05f).OnComplete(again);
  };
  Tweens::AnchorPosX(a, 0, 0.05f).OnComplete(again);
  world.RunFrames(30);
  EXPECT_EQ(restarts, 3);
  EXPECT_EQ(a->AnchoredPosition().x, 20);

  int kills = 0;
  // On frame 6 this callback kills all tweens while the world is still updating them; b's OnKill
  // must come once and nothing may be left.
  Tweens::Scale(a, 2, 0.1f).OnComplete([&] { Tweens::KillAll(); });
  Tweens::Scale(b, 2, 1).OnKill([&] { ++kills; });
  world.RunFrames(10);
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(engine::TweenManager::TotalCount(), 0u);
}

TEST_F(TweenTest, KillByTargetOnlyTouchesThatTarget) {
  auto* image = view->AddComponent<engine::Image>();
  auto* other = world.CreateRoot("other");
  auto move = Tweens::AnchorPosX(view, 100, 1);
  auto fade = Tweens::Fade(image, 0, 1);
  auto elsewhere = Tweens::AnchorPosX(other, 100, 1);
  int marker = 0;
  // A virtual tween has no view to belong to. SetTarget takes the address of a plain int as a tag,
  // and the value of `marker` is not used.
  auto tagged = Tweens::Virtual(0, 1, 1, [](float) {}).SetTarget(&marker);
  EXPECT_TRUE(Tweens::IsTweening(view));
  EXPECT_TRUE(Tweens::IsTweening(image));
  EXPECT_TRUE(Tweens::IsTweening(&marker));
  EXPECT_EQ(Tweens::Kill(view), 1);
  EXPECT_FALSE(move.IsActive());
  EXPECT_TRUE(fade.IsActive()) << "the view's drawables are targets of their own";
  EXPECT_EQ(Tweens::Kill(image), 1);
  EXPECT_EQ(Tweens::Kill(&marker), 1);
  EXPECT_EQ(Tweens::Kill(nullptr), 0);
  EXPECT_TRUE(elsewhere.IsActive());
  EXPECT_FALSE(Tweens::IsTweening(view));
}

TEST_F(TweenTest, GenericVirtualAndLinkedTweens) {
  float number = 2;
  Tweens::To<float>([&] { return number; }, [&](float v) { number = v; }, 4, 0.1f).SetEase(Ease::Linear);
  engine::Color colour = engine::Color::Black();
  Tweens::To<engine::Color>([&] { return colour; }, [&](engine::Color c) { colour = c; }, engine::Color::White(), 0.1f);
  std::vector<float> seen;
  Tweens::Virtual(120, 157, 0.1f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
  world.RunFrames(3);
  EXPECT_NEAR(number, 3, 1e-4f);
  world.RunFrames(3);
  EXPECT_EQ(number, 4);
  EXPECT_EQ(colour, engine::Color::White());
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_EQ(seen.back(), 157);

  // Linked to a view, a getter/setter tween dies with it.
  bool touched = false;
  auto* holder = world.CreateRoot("holder");
  // The getter and setter do not mention the holder; SetLink ties the tween to it and makes it
  // count as a target. It is destroyed before the first frame, so the setter must not run once.
  auto linked = Tweens::To<Vec2>([] { return Vec2{}; }, [&](Vec2) { touched = true; }, {1, 1}, 0.5f).SetLink(holder);
  EXPECT_TRUE(Tweens::IsTweening(holder));
  holder->Destroy();
  world.RunFrames(5);
  EXPECT_FALSE(touched);
  EXPECT_FALSE(linked.IsActive());
}

TEST_F(TweenTest, PunchesAndShakesComeBackToRest) {
  // A fixed seed gives the shakes the same path on each run, which keeps the bounds on `widest`
  // from depending on luck.
  engine::Random::Seed(7);
  view->SetAnchoredPosition({10, 10});
  view->SetLocalRotation(5);
  float furthest = 0, widest = 0;
  Tweens::PunchScale(view, {0.5f, 0.5f, 0}, 0.5f, 4).SetEase(Ease::Linear).OnUpdate([&] {
    furthest = std::max(furthest, view->LocalScale().x);
  });
  // Measures the distance from the rest position 10. It must get beyond 5 to count as a shake and
  // stay within the strength of 20.
  Tweens::ShakeAnchorPos(view, 0.5f, {20, 20}).OnUpdate([&] {
    widest = std::max(widest, std::abs(view->AnchoredPosition().x - 10));
  });
  Tweens::ShakeRotation(view, 0.5f, 15);
  world.RunFrames(30);
  EXPECT_NEAR(furthest, 1.5f, 0.01f) << "the first swing reaches the punch";
  EXPECT_GT(widest, 5);
  EXPECT_LE(widest, 20);
  EXPECT_EQ(view->LocalScale(), Vec3::One());
  EXPECT_EQ(view->AnchoredPosition(), (Vec2{10, 10}));
  EXPECT_EQ(view->LocalRotation(), 5);
}

TEST_F(TweenTest, HandlesAreSafeValues) {
  // A handle made by itself holds no tween. Calls on it do nothing, setters can still be chained,
  // and Duration is 0.
  Tween empty;
  EXPECT_FALSE(empty.IsActive());
  empty.Kill();
  empty.Complete();
  empty.Pause();
  empty.SetDelay(1).SetEase(Ease::InBack).OnComplete([] {});
  EXPECT_EQ(empty.Duration(), 0);

  auto t = Tweens::Scale(view, 2, 0.2f);
  Tween copy = t;
  EXPECT_TRUE(copy == t);
  copy.Pause();
  EXPECT_FALSE(t.IsPlaying()) << "copies share one tween";
  copy.Play();
  world.RunFrames(12);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FLOAT_EQ(t.Elapsed(), 0.2f);
}

TEST_F(TweenTest, TheWorldStartsAndEndsWithNoTweens) {
  // Declared outside the block so that it can be read after `inner` and its tween are gone. 3 of
  // 60 frames have run by then, so the tween is cut off midway.
  bool called = false;
  {
    engine::World inner;
    auto* v = inner.CreateRoot("v");
    Tweens::Scale(v, 2, 1).OnKill([&] { called = true; });
    inner.RunFrames(3);
    EXPECT_TRUE(inner.IsAnimating());
  }
  EXPECT_FALSE(called) << "teardown calls nothing: the views are gone";
  EXPECT_EQ(engine::TweenManager::TotalCount(), 0u);
}

}  // namespace
