// The window's frame loop sleeps through the pauses of looping animations for as long as the world
// says nothing will change. These tests hold the world to that promise: over the whole run, no
// frame inside a promised quiet time moves a view or calls back.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

using engine::Ease;
using engine::Tweens;

constexpr double kFrame = 1.0 / 60.0;

// One row of a recording, read right after a step. `calls` is the running total, not the calls of
// that frame, so two rows with equal totals mean no callback came between them.
struct Frame {
  double time = 0;
  double quiet = 0;  // promised after this frame
  float x = 0, scale = 0;
  int calls = 0;
};

class QuietTimeTest : public ::testing::Test {
 protected:
  // The tweens and the time scale are reached through static calls and not through the fixture.
  // Killing the tweens here, while `calls` still exists, keeps callbacks that hold `this` from
  // outliving it.
  void TearDown() override {
    engine::TweenManager::KillAll();
    engine::Time::SetTimeScale(1);
  }
  engine::Tween X(float to, float seconds) { return Tweens::AnchorPosX(view, to, seconds).SetEase(Ease::Linear); }
  engine::Tween S(float to, float seconds) { return Tweens::Scale(view, to, seconds).SetEase(Ease::Linear); }
  std::function<void()> Call() {
    return [this] { ++calls; };
  }

  // Frames of `seconds`, each with what the world promised after it.
  std::vector<Frame> Run(double seconds) {
    std::vector<Frame> frames;
    // `t` is the time before the step and the row is stamped `t + kFrame`, the time after it. The
    // clock starts at 0 with each Run, so start the timeline just before calling it.
    for (double t = 0; t < seconds; t += kFrame) {
      world.Step(kFrame);
      frames.push_back(
          {t + kFrame, world.SecondsUntilNextChange(), view->AnchoredPosition().x, view->LocalScale().x, calls});
    }
    return frames;
  }

  // Every frame that ends before a promised quiet time runs out shows what the promising frame did.
  static void ExpectPromisesKept(const std::vector<Frame>& frames, const std::string& what) {
    // Compares each frame with the later ones its promise covers. A promise of 0.5 s given at 1.0
    // s covers the frames that end before 1.5 s; the margin of 1e-6 leaves out the frame that ends
    // right on 1.5, where a change is due. A quiet time of 0 covers no frame, and an infinite one
    // covers the rest of the run.
    for (std::size_t i = 0; i < frames.size(); ++i)
      for (std::size_t j = i + 1; j < frames.size() && frames[j].time < frames[i].time + frames[i].quiet - 1e-6; ++j) {
        ASSERT_EQ(frames[j].x, frames[i].x)
            << what << ": moved at " << frames[j].time << " s in a quiet time promised at " << frames[i].time
            << " s for " << frames[i].quiet << " s";
        ASSERT_EQ(frames[j].scale, frames[i].scale) << what << " at " << frames[j].time << " s";
        ASSERT_EQ(frames[j].calls, frames[i].calls) << what << ": a callback at " << frames[j].time << " s";
      }
  }
  static double QuietAt(const std::vector<Frame>& frames, double time) {
    for (const Frame& f : frames)
      if (f.time >= time - 1e-6) return f.quiet;
    // Reached when the run was shorter than `time`; -1 cannot pass for one of the expected quiet
    // times.
    return -1;
  }

  engine::World world;
  engine::View* view = world.CreateRoot("view");
  int calls = 0;
};

TEST_F(QuietTimeTest, ABreathingLoopPromisesItsPauseAndKeepsThePromise) {
  // As the play button breathes: up, down, then a pause before the next breath.
  auto breath = Tweens::Sequence();
  // One breath lasts 0.45 + 0.45 + 0.6 = 1.5 s and moves until 0.9. At 1.0 s that leaves 0.5 s of
  // pause, at 2.5 s the second breath is at the same point, and 3.1 s is 0.1 s into the third.
  breath.Append(S(1.04f, 0.45f)).Append(S(1.f, 0.45f)).AppendInterval(0.6f).SetLoops(-1);
  const auto frames = Run(5);
  ExpectPromisesKept(frames, "breathing");
  EXPECT_EQ(QuietAt(frames, 0.5), 0) << "while it moves";
  EXPECT_NEAR(QuietAt(frames, 1.0), 0.5, 1e-3) << "the rest of the pause";
  EXPECT_NEAR(QuietAt(frames, 2.5), 0.5, 1e-3) << "the next loop's pause";
  EXPECT_EQ(QuietAt(frames, 3.1), 0);
}

TEST_F(QuietTimeTest, EachKindOfTimelineKeepsItsPromise) {
  struct Case {
    std::string what;
    std::function<void()> make;
    double at, quiet;  // what the world promises at that time; -1: anything
  };
  const std::vector<Case> cases = {
      {"a delayed tween waits out its delay", [&] { X(100, 0.3f).SetDelay(0.5f); }, 0.2, 0.3},
      {"a callback in a gap ends the quiet time",
       [&] {
         auto s = Tweens::Sequence();
         // The callback sits at 0.2 + 0.3 = 0.5 s, so at 0.3 s the promise may reach 0.2 s ahead
         // although the gap itself goes on until 0.7.
         s.Append(X(100, 0.2f)).AppendInterval(0.3f).AppendCallback(Call()).AppendInterval(0.2f).SetLoops(3);
       },
       0.3, 0.2},
      {"the loop's end calls back",
       [&] {
         auto s = Tweens::Sequence();
         s.Append(X(50, 0.1f)).AppendInterval(0.4f).SetLoops(4).OnStepComplete(Call());
       },
       0.3, 0.2},
      {"a nested tween's own delay is no promise",
       [&] {
         auto s = Tweens::Sequence();
         s.Append(X(100, 0.2f).SetDelay(0.3f)).AppendInterval(0.3f).SetLoops(2);
       },
       0.1, 0},
      {"an eased timeline promises nothing",
       [&] {
         auto s = Tweens::Sequence();
         s.Append(X(100, 0.2f)).AppendInterval(0.5f).SetEase(Ease::InQuad).SetLoops(3);
       },
       0.5, 0},
      {"back and forth promises nothing",
       [&] {
         auto s = Tweens::Sequence();
         s.Append(X(100, 0.2f)).AppendInterval(0.5f).SetLoops(4, engine::LoopType::Yoyo);
       },
       0.5, 0},
      {"an update callback runs every frame",
       [&] {
         auto s = Tweens::Sequence();
         s.Append(X(100, 0.2f)).AppendInterval(0.5f).OnUpdate(Call());
       },
       0.5, 0},
      {"two loops: the nearer change counts",
       [&] {
         auto a = Tweens::Sequence();
         // At 0.3 s this loop rests until 1.0 but the one below starts again at 0.5, so the
         // promise is the smaller of 0.7 and 0.2.
         a.Append(X(100, 0.2f)).AppendInterval(0.8f).SetLoops(3);
         auto b = Tweens::Sequence();
         b.Append(S(2, 0.1f)).AppendInterval(0.4f).SetLoops(6);
       },
       0.3, 0.2},
      {"a paused tween is no change", [&] { X(100, 0.2f).Pause(); }, 0.3, std::numeric_limits<double>::infinity()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one view and one counter, so the last case's tweens have to go before the
    // values are put back.
    engine::TweenManager::KillAll();
    view->SetAnchoredPosition({0, 0});
    view->SetLocalScale({1, 1, 1});
    calls = 0;
    c.make();
    const auto frames = Run(3);
    ExpectPromisesKept(frames, c.what);
    const double quiet = QuietAt(frames, c.at);
    if (std::isinf(c.quiet))
      EXPECT_GE(quiet, 1e6);
    else
      EXPECT_NEAR(quiet, c.quiet, 1e-3);
  }
}

TEST_F(QuietTimeTest, TheTimeScaleStretchesThePromiseExceptForUnscaledTweens) {
  engine::Time::SetTimeScale(0.5f);
  auto scaled = Tweens::Sequence();
  scaled.Append(X(100, 0.1f)).AppendInterval(0.4f).SetLoops(-1);
  auto frames = Run(3);
  ExpectPromisesKept(frames, "half speed");
  EXPECT_NEAR(QuietAt(frames, 0.4), 0.6, 1e-3) << "0.3 s of the gap left, at half speed";

  engine::TweenManager::KillAll();
  auto unscaled = Tweens::Sequence();
  // The time scale is still 0.5, yet at 0.2 s the 0.5 s loop has 0.3 s left and the promise is
  // 0.3, not 0.6.
  unscaled.Append(S(2, 0.1f)).AppendInterval(0.4f).SetLoops(-1).SetUpdate(true);
  frames = Run(3);
  ExpectPromisesKept(frames, "unscaled");
  EXPECT_NEAR(QuietAt(frames, 0.2), 0.3, 1e-3);

  engine::Time::SetTimeScale(0);
  engine::TweenManager::KillAll();
  auto stopped = Tweens::Sequence();
  stopped.Append(X(100, 0.1f)).SetLoops(-1);
  EXPECT_GE(world.SecondsUntilNextChange(), 1e6) << "stopped game time moves nothing";
}

}  // namespace
