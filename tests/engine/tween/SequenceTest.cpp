/*
 * Plays tween sequences frame by frame and checks where the views end up and on which frame the
 * callbacks fire. A test chains steps onto a `Tweens::Sequence`, runs `world`, then reads the view
 * and the `events` list that `Note` fills. RunFrames advances a sixtieth of a second per frame, so
 * 0.1 s is 6 frames and the expected frame numbers come from adding up the steps. The order of
 * entries matters too, since several steps may meet on one frame. A sequence has to be built
 * before its first frame: once it runs, further steps are refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

using engine::Ease;
using engine::Sequence;
using engine::Tween;
using engine::Tweens;
using engine::Vec2;

class SequenceTest : public ::testing::Test {
 protected:
  // Writes "what@frame" to the event list.
  engine::TweenCallback Note(const std::string& what) {
    // `what` is copied because the callback runs long after Note returns, and the frame number is
    // read when it fires.
    return [this, what] { events.push_back(what + "@" + std::to_string(engine::Time::frameCount())); };
  }
  Tween X(float to, float seconds) { return Tweens::AnchorPosX(view, to, seconds).SetEase(Ease::Linear); }
  Tween Y(float to, float seconds) { return Tweens::AnchorPosY(view, to, seconds).SetEase(Ease::Linear); }

  engine::World world;
  engine::View* view = world.CreateRoot("view");
  std::vector<std::string> events;
};

TEST_F(SequenceTest, AppendedStepsRunOneAfterAnother) {
  auto s = Tweens::Sequence();
  // X takes frames 1 to 6, Y 7 to 18 and the pause 19 to 24. Y's start is noted on frame 6 because
  // the timeline reaches its beginning there, right after X's completion.
  s.Append(X(100, 0.1f).OnComplete(Note("x done")))
      .Append(Y(50, 0.2f).OnStart(Note("y start")))
      .AppendCallback(Note("callback"))
      .AppendInterval(0.1f)
      .AppendCallback(Note("after the pause"))
      .OnComplete(Note("complete"));
  EXPECT_FLOAT_EQ(s.Duration(), 0.4f);
  EXPECT_EQ(view->AnchoredPosition(), (Vec2{})) << "nothing moves before the first frame";
  world.RunFrames(3);
  EXPECT_NEAR(view->AnchoredPosition().x, 50, 0.01f) << "a sequence's own timeline is linear";
  world.RunFrames(9);
  EXPECT_EQ(view->AnchoredPosition().x, 100);
  EXPECT_NEAR(view->AnchoredPosition().y, 25, 0.01f);
  world.RunFrames(12);
  EXPECT_EQ(view->AnchoredPosition(), (Vec2{100, 50}));
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(events,
            (std::vector<std::string>{"x done@6", "y start@6", "callback@18", "after the pause@24", "complete@24"}));
}

TEST_F(SequenceTest, JoinAndInsertPlaceTweensInParallel) {
  auto* other = world.CreateRoot("other");
  auto s = Tweens::Sequence();
  // Join starts a tween together with the one placed last: at 0 after the Append, at 0.05 after
  // the Insert. The next Append goes to the end of the whole timeline, 0.2 s, and not behind the
  // inserted tweens, which gives 0.2 + 0.1 = 0.3 s.
  s.Append(X(100, 0.2f).OnStart(Note("a")))
      .Join(Tweens::Scale(view, 2, 0.1f).OnStart(Note("joined a")))
      .Insert(0.05f, Tweens::Rotate(view, 45, 0.1f).OnStart(Note("inserted")))
      .Join(Tweens::Scale(other, 3, 0.05f).OnStart(Note("joined the insert")))
      .Append(Y(10, 0.1f).OnStart(Note("appended")))
      .InsertCallback(0.1f, Note("callback at 0.1"))
      .OnComplete(Note("complete"));
  EXPECT_FLOAT_EQ(s.Duration(), 0.3f);
  world.RunFrames(20);
  EXPECT_EQ(events, (std::vector<std::string>{"a@1", "joined a@1", "inserted@3", "joined the insert@3",
                                              "callback at 0.1@6", "appended@12", "complete@18"}));
  EXPECT_EQ(view->LocalScale().x, 2);
  EXPECT_EQ(other->LocalScale().x, 3);
  EXPECT_EQ(view->LocalRotation(), 45);
  EXPECT_EQ(view->AnchoredPosition(), (Vec2{100, 10}));
}

TEST_F(SequenceTest, PrependingMovesEverythingLater) {
  auto s = Tweens::Sequence();
  // Each Prepend pushes what is already there: X moves from 0 to 0.1 s and then to 0.15 s, frame
  // 9. At time 0 the inserted callback comes after the prepended tween that was there before it,
  // while PrependCallback goes ahead of both.
  s.Append(X(100, 0.1f).OnStart(Note("a")))
      .PrependInterval(0.1f)
      .Prepend(Y(10, 0.05f).OnStart(Note("prepended")))
      .InsertCallback(0, Note("callback at 0"))
      .PrependCallback(Note("first"))
      .OnComplete(Note("complete"));
  EXPECT_FLOAT_EQ(s.Duration(), 0.25f);
  world.RunFrames(20);
  EXPECT_EQ(events, (std::vector<std::string>{"first@1", "prepended@1", "callback at 0@1", "a@9", "complete@15"}));
}

TEST_F(SequenceTest, ChainedMovesPickUpWhereThePreviousEnded) {
  // A flight through path points, one equal step per point.
  const Vec2 points[] = {{30, 0}, {30, 60}, {90, 60}};
  auto fly = [&] {
    auto s = Tweens::Sequence();
    // All three tweens are made before the view moves, so each has to read its start when its turn
    // comes. Reading it at once would make each leg set off from the origin.
    for (Vec2 p : points) s.Append(Tweens::AnchorPos(view, p, 0.1f).SetEase(Ease::Linear));
    return s.OnComplete(Note("arrived"));
  };
  fly();
  world.RunFrames(6);
  EXPECT_EQ(view->AnchoredPosition(), points[0]);
  world.RunFrames(3);
  EXPECT_NEAR(view->AnchoredPosition().y, 30, 0.01f);
  EXPECT_NEAR(view->AnchoredPosition().x, 30, 0.01f);
  world.RunFrames(9);
  EXPECT_EQ(view->AnchoredPosition(), points[2]);
  EXPECT_EQ(events, (std::vector<std::string>{"arrived@18"}));

  // One long frame plays every step in order and lands exactly.
  view->SetAnchoredPosition({});
  events.clear();
  fly();
  world.Step(1.0);
  EXPECT_EQ(view->AnchoredPosition(), points[2]);
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(SequenceTest, LoopsRestartFromTheBeginningOrPlayBack) {
  int callbacks = 0, nestedCompletes = 0, steps = 0;
  auto s = Tweens::Sequence();
  s.Append(X(100, 0.1f).OnComplete([&] { ++nestedCompletes; }))
      .Append(Y(100, 0.1f))
      .AppendCallback([&] { ++callbacks; })
      .SetLoops(3)
      .OnStepComplete([&] { ++steps; });
  // Frame 12 is both the end of the first 0.2 s loop and time 0 of the second, so X and Y are
  // already back at 0. At frame 15 X is halfway again and Y still waits at 0.
  world.RunFrames(12);
  EXPECT_EQ(view->AnchoredPosition(), (Vec2{0, 0})) << "a new loop starts from the first values";
  EXPECT_EQ(callbacks, 1);
  world.RunFrames(3);
  EXPECT_NEAR(view->AnchoredPosition().x, 50, 0.01f);
  EXPECT_EQ(view->AnchoredPosition().y, 0);
  world.RunFrames(30);
  EXPECT_EQ(view->AnchoredPosition(), (Vec2{100, 100}));
  EXPECT_EQ(callbacks, 3);
  EXPECT_EQ(nestedCompletes, 3);
  EXPECT_EQ(steps, 3);
  EXPECT_FALSE(s.IsActive());

  // Yoyo: the second loop plays the timeline backwards, passing the callback again.
  view->SetAnchoredPosition({});
  callbacks = 0;
  auto yoyo = Tweens::Sequence();
  yoyo.Append(X(100, 0.1f))
      .Append(Y(100, 0.1f))
      .AppendCallback([&] { ++callbacks; })
      .SetLoops(2, engine::LoopType::Yoyo);
  // Frame 12 turns the timeline round. Frame 15 is 3 frames back into Y, at 50; frame 21 is 9
  // frames back, with Y at 0 and X at 50; frame 24 is the start again. The callback sits at the
  // turning point and is passed once in each direction.
  world.RunFrames(15);
  EXPECT_EQ(view->AnchoredPosition().x, 100);
  EXPECT_NEAR(view->AnchoredPosition().y, 50, 0.01f);
  world.RunFrames(6);
  EXPECT_NEAR(view->AnchoredPosition().x, 50, 0.01f);
  EXPECT_EQ(view->AnchoredPosition().y, 0);
  world.RunFrames(10);
  EXPECT_EQ(view->AnchoredPosition(), (Vec2{0, 0}));
  EXPECT_EQ(callbacks, 2);
}

TEST_F(SequenceTest, AnEmptySequenceWithAPauseLoopsThePause) {
  auto s = Tweens::Sequence();
  s.AppendInterval(0.2f).SetLoops(3).OnStepComplete(Note("loop")).OnComplete(Note("complete"));
  // Three loops of 12 frames end on 36; the four frames after that would show a loop too many. The
  // last loop reports its own end before the sequence reports completion.
  world.RunFrames(40);
  EXPECT_EQ(events, (std::vector<std::string>{"loop@12", "loop@24", "loop@36", "complete@36"}));
}

TEST_F(SequenceTest, CompleteAndKill) {
  auto* other = world.CreateRoot("other");
  auto build = [&] {
    auto s = Tweens::Sequence();
    s.Append(X(100, 0.1f))
        .AppendCallback(Note("callback"))
        .Append(Tweens::AnchorPosX(other, 100, 0.1f).OnStart(Note("second start")))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    return s;
  };
  auto completed = build();
  world.RunFrames(3);
  // Complete runs the rest of the timeline on the spot, with no frame in between, so the entries
  // all carry frame 3 and stand in timeline order. The second tween starts only now and still
  // notes its start.
  completed.Complete();
  EXPECT_EQ(view->AnchoredPosition().x, 100);
  EXPECT_EQ(other->AnchoredPosition().x, 100);
  EXPECT_EQ(events, (std::vector<std::string>{"callback@3", "second start@3", "complete@3", "kill@3"}));

  view->SetAnchoredPosition({});
  other->SetAnchoredPosition({});
  events.clear();
  auto killed = build();
  world.RunFrames(3);
  killed.Kill();
  const auto killedOn = engine::Time::frameCount();
  world.RunFrames(20);
  EXPECT_NEAR(view->AnchoredPosition().x, 50, 0.01f);
  EXPECT_EQ(other->AnchoredPosition().x, 0);
  EXPECT_EQ(events, (std::vector<std::string>{"kill@" + std::to_string(killedOn)}));

  // Killing by the target of a nested tween stops the sequence around it.
  events.clear();
  auto byTarget = build();
  world.Step();
  // The tween on `other` is still waiting for its turn, yet it counts as tweening, and killing it
  // reports one: the sequence around it.
  EXPECT_TRUE(Tweens::IsTweening(other));
  EXPECT_EQ(Tweens::Kill(other), 1);
  EXPECT_FALSE(byTarget.IsActive());
  EXPECT_EQ(events, (std::vector<std::string>{"kill@" + std::to_string(engine::Time::frameCount())}));
}

TEST_F(SequenceTest, ACallbackMayKillOrCompleteItsOwnSequence) {
  struct Case {
    const char* name;
    bool complete;
    Vec2 end;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"kill", false, {100, 0}, {"kill@6"}},
      {"complete", true, {100, 100}, {"y start@6", "complete@6", "kill@6"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::World fresh;  // frame numbers from 0 again
    // X and Y work on the fixture's `view`, so it has to point into the world that is being
    // stepped. That world goes at the end of the pass, and the pointer is set anew in the next.
    view = fresh.CreateRoot("view");
    events.clear();
    Sequence s = Tweens::Sequence();
    s.Append(X(100, 0.1f))
        .AppendCallback([&] { s.Kill(c.complete); })
        .Append(Y(100, 0.1f).OnStart(Note("y start")))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    fresh.RunFrames(20);
    EXPECT_EQ(view->AnchoredPosition(), c.end);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(engine::TweenManager::TotalCount(), 0u);
  }
}

TEST_F(SequenceTest, ADestroyedTargetEndsTheSequenceQuietly) {
  auto* coin = world.CreateRoot("coin");
  auto* image = coin->AddComponent<engine::Image>();
  auto flight = Tweens::Sequence();
  flight.Append(Tweens::AnchorPos(coin, {10, 10}, 0.1f))
      .Append(Tweens::AnchorPos(coin, {20, 0}, 0.1f))
      .OnComplete(Note("landed"))
      .OnKill(Note("kill"));
  auto fade = Tweens::Sequence();
  fade.Append(Tweens::Fade(image, 1, 0.1f)).Append(Tweens::Fade(image, 0, 0.1f)).OnComplete(Note("faded"));
  world.RunFrames(8);
  // Frame 8 is in the second step of both sequences. `fade` has the image as its target, not the
  // coin, and ends with it because the image is a component of the coin.
  coin->Destroy();
  world.RunFrames(20);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(flight.IsActive());
  EXPECT_FALSE(fade.IsActive());
  EXPECT_EQ(engine::TweenManager::TotalCount(), 0u);
}

TEST_F(SequenceTest, EaseDelayAndUnscaledTime) {
  auto eased = Tweens::Sequence();
  eased.Append(X(100, 0.2f)).SetEase(Ease::InQuad);
  // Halfway in time is 0.5 * 0.5 = 0.25 of the way along the timeline, which puts the linear tween
  // at 25.
  world.RunFrames(6);
  EXPECT_NEAR(view->AnchoredPosition().x, 25, 0.01f) << "the ease bends the whole timeline";
  world.RunFrames(6);

  // Paused game time does not stop a sequence on unscaled time; its delay counts unscaled too.
  engine::Time::SetTimeScale(0);
  auto unscaled = Tweens::Sequence();
  // Begun on frame 12: 6 frames of delay and 6 of movement make 24.
  unscaled.Append(Y(60, 0.1f)).SetDelay(0.1f).SetUpdate(true).OnComplete(Note("done"));
  world.RunFrames(20);
  EXPECT_EQ(events, (std::vector<std::string>{"done@24"}));

  // A nested tween's delay is part of its place on the timeline.
  auto delayed = Tweens::Sequence();
  // Begun on frame 32, so the nested delay of 6 frames gives 38.
  delayed.Append(Tweens::Scale(view, 2, 0.1f).SetDelay(0.1f).OnStart(Note("delayed start"))).SetUpdate(true);
  EXPECT_FLOAT_EQ(delayed.Duration(), 0.2f);
  world.RunFrames(12);
  EXPECT_EQ(events.back(), "delayed start@38");
  EXPECT_EQ(view->LocalScale().x, 2);
}

TEST_F(SequenceTest, SequencesNest) {
  auto inner = Tweens::Sequence();
  inner.Append(X(100, 0.1f)).Append(Y(100, 0.1f)).AppendCallback(Note("inner end"));
  auto outer = Tweens::Sequence();
  outer.Append(Tweens::Scale(view, 2, 0.1f))
      .Append(inner)
      .AppendCallback(Note("outer end"))
      .OnComplete(Note("complete"));
  EXPECT_FLOAT_EQ(outer.Duration(), 0.3f);
  EXPECT_TRUE(inner.IsNested());
  world.RunFrames(12);
  EXPECT_EQ(view->AnchoredPosition(), (Vec2{100, 0}));
  world.RunFrames(6);
  EXPECT_EQ(view->AnchoredPosition(), (Vec2{100, 100}));
  EXPECT_EQ(events, (std::vector<std::string>{"inner end@18", "outer end@18", "complete@18"}));
}

TEST_F(SequenceTest, WhatCannotBeNestedOrChangedIsRefusedWithAWarning) {
  engine::Log::StartCapture();
  auto s = Tweens::Sequence();
  auto nested = Tweens::Scale(view, 2, 0.1f);
  s.Append(nested).Append(s);  // a sequence inside itself is refused
  nested.Kill();               // nested tweens follow their sequence
  EXPECT_TRUE(nested.IsActive());
  EXPECT_TRUE(nested.IsNested());
  s.Append(Tweens::AnchorPosX(view, 10, 0.1f).SetLoops(-1));  // endless inside a sequence: once
  EXPECT_FLOAT_EQ(s.Duration(), 0.2f);

  auto running = Tweens::Rotate(view, 90, 0.2f);
  world.Step();
  s.Append(Tweens::Fade(view->AddComponent<engine::Image>(), 0, 0.1f));  // too late: s runs
  auto other = Tweens::Sequence();
  other.Append(running);  // already running on its own
  auto lines = engine::Log::StopCapture();
  EXPECT_FLOAT_EQ(s.Duration(), 0.2f);
  EXPECT_TRUE(running.IsActive());
  EXPECT_FALSE(running.IsNested());
  // ASSERT stops the test here if a warning is missing, before the lines are read by index. The
  // first comes from the sequence appended to itself and the last from the running tween.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].text, "Tween: Append ignored: the tween is missing, running, killed or already nested");
  EXPECT_EQ(lines[1].text, "Tween: Kill ignored on a tween inside a sequence; control the sequence");
  EXPECT_EQ(lines[2].text, "Tween: a nested tween cannot loop forever; it plays once");
  EXPECT_EQ(lines[3].text, "Tween: Append ignored: the sequence is already running, nested or killed");
  EXPECT_EQ(lines[4].text, "Tween: Append ignored: the tween is missing, running, killed or already nested");
  world.RunFrames(12);
  EXPECT_EQ(view->LocalRotation(), 90);
  EXPECT_EQ(view->AnchoredPosition().x, 10);
}

}  // namespace
