#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/Component.h"
#include "engine/scene/View.h"
#include "engine/tween/SequenceCore.h"

namespace engine::detail {

Ease& DefaultEase() {
  static Ease ease = Ease::OutQuad;
  return ease;
}

TweenCore::TweenCore() : ease(DefaultEase()) {}

double TweenCore::FullDuration() const {
  if (Infinite()) return std::numeric_limits<double>::infinity();
  return duration * loops;
}

double TweenCore::QuietFor() const {
  if (killed || !playing) return std::numeric_limits<double>::infinity();
  if (delayElapsed < delay - kTimeEpsilon) return delay - delayElapsed;
  // The first step fires the start; an update callback runs every frame.
  if (!started || skipFirstDelta || onUpdate) return 0;
  return RunningQuietFor();
}

TweenCore& TweenCore::Root() {
  TweenCore* t = this;
  while (t->parent) t = t->parent;
  return *t;
}

void TweenCore::SetLink(View* view, const Component* component) {
  linked_ = true;
  link_.view = view;
  link_.component = component;
  link_.weak = view ? view->Weak() : std::weak_ptr<View>();
}

bool TweenCore::Link::Alive() const {
  // A view waiting for the end of the frame to go away counts as gone already.
  if (weak.expired() || view->IsDestroyed()) return false;
  if (!component) return true;
  for (const auto& c : view->Components())
    if (c.get() == component) return !c->IsDestroyed();
  return false;
}

bool TweenCore::Alive() const { return !linked_ || link_.Alive(); }

void TweenCore::CollectLinks(std::vector<Link>& out) const {
  if (!linked_) return;
  for (const auto& l : out)
    if (l.view == link_.view && l.component == link_.component) return;
  out.push_back(link_);
}

float TweenCore::EaseAt(float t) const {
  if (customEase) return customEase(std::clamp(t, 0.f, 1.f));
  return EaseValue(ease, t, easeOvershoot, easePeriod);
}

double TweenCore::LoopPosition(double position, int loopIndex) const {
  return loopType == LoopType::Yoyo && loopIndex % 2 == 1 ? duration - position : position;
}

void TweenCore::Fire(TweenCallback& callback) {
  if (!callback) return;
  // Run a moved-out copy: the callback may set a new one on this tween, or kill it.
  TweenCallback call = std::move(callback);
  callback = nullptr;
  call();
  if (!callback) callback = std::move(call);
}

void TweenCore::Advance(double dt) {
  if (killed) return;
  if (delayElapsed < delay - kTimeEpsilon) {
    delayElapsed += dt;
    if (delayElapsed < delay - kTimeEpsilon) return;
    // The part of the frame after the delay already counts for the tween.
    dt = std::max(0.0, delayElapsed - delay);
    delayElapsed = delay;
  }
  Goto(elapsed + dt, true);
  if (completed && !killed) FinishKill();
}

void TweenCore::Goto(double to, bool callbacks) {
  if (killed) return;
  if (!started) {
    started = true;
    if (!Alive() || !Startup()) {
      DieQuietly();
      return;
    }
    if (callbacks) {
      Fire(onStart);
      if (Root().killed) return;
    }
  }
  if (to < 0) to = 0;
  const bool forward = to >= elapsed;

  if (duration <= 0) {
    // No time to take: straight to the end.
    elapsed = 0;
    Apply(0, 0, callbacks);
    if (Root().killed) return;
    if (callbacks) {
      Fire(onUpdate);
      if (Root().killed) return;
    }
    if (!completed && forward) {
      completed = true;
      completedLoops = Infinite() ? 1 : loops;
      if (callbacks) {
        Fire(onStepComplete);
        if (Root().killed) return;
        Fire(onComplete);
      }
    }
    return;
  }

  const bool atEnd = !Infinite() && to >= FullDuration() - kTimeEpsilon;
  int loop;
  double position;
  if (atEnd) {
    to = FullDuration();
    loop = loops - 1;
    position = duration;
  } else {
    const double index = std::floor((to + kTimeEpsilon) / duration);
    constexpr int kMostLoops = std::numeric_limits<int>::max() / 2;
    loop = static_cast<int>(std::min(index, static_cast<double>(kMostLoops)));
    position = std::clamp(to - loop * duration, 0.0, duration);
    // A frame that ends a hair past a loop's start shows the start exactly.
    if (position < kTimeEpsilon) position = 0;
  }

  if (forward) {
    // Finish every loop passed on the way, so each end and restart is seen.
    while (completedLoops < loop) {
      Apply(LoopPosition(duration, completedLoops), completedLoops, callbacks);
      if (Root().killed) return;
      ++completedLoops;
      if (callbacks) {
        Fire(onStepComplete);
        if (Root().killed) return;
      }
      if (loopType != LoopType::Yoyo) RewindForNextLoop();
    }
  } else if (loop < completedLoops) {
    completedLoops = loop;
  }
  if (!atEnd) completed = false;
  elapsed = to;
  Apply(LoopPosition(position, loop), loop, callbacks);
  if (Root().killed) return;
  if (callbacks) {
    Fire(onUpdate);
    if (Root().killed) return;
  }
  if (atEnd && forward && !completed) {
    completed = true;
    completedLoops = loops;
    if (callbacks) {
      Fire(onStepComplete);
      if (Root().killed) return;
      Fire(onComplete);
    }
  }
}

void TweenCore::Complete() {
  if (killed || parent) return;
  if (!Alive()) {
    DieQuietly();
    return;
  }
  if (!completed) {
    // An endless tween finishes the loop it is in.
    if (Infinite()) loops = completedLoops + 1;
    delayElapsed = delay;
    Goto(FullDuration(), true);
  }
  if (!killed) FinishKill();
}

void TweenCore::Kill(bool complete) {
  if (killed || parent) return;
  if (complete)
    Complete();
  else
    FinishKill();
}

void TweenCore::FinishKill() {
  MarkKilled();
  Fire(onKill);
}

void TweenCore::DieQuietly() { Root().MarkKilled(); }

void TweenCore::Release() {
  onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
  customEase = nullptr;
}

}  // namespace engine::detail
