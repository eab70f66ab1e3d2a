/*
 * Turns calls on handles into changes to the shared core behind them. Setters and controls first
 * pass one of three gates, Editable, TimingEditable or Controllable, which yield null when the
 * call must be ignored; queries read the core directly. The Sequence methods hand their arguments
 * to SequenceCore, which does its own checks, and return the handle for chaining.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// Settings can change until the tween is dead; timing settings only while it stands alone.
detail::TweenCore* Editable(const std::shared_ptr<detail::TweenCore>& core) {
  return core && !core->killed ? core.get() : nullptr;
}

// A sequence works out its duration and the places of later items from a tween's delay and loops
// at the moment it is nested, so changing them afterwards would put the timeline out of step.
// Settings such as the ease do not affect length and stay open.
detail::TweenCore* TimingEditable(const std::shared_ptr<detail::TweenCore>& core, const char* what) {
  auto* t = Editable(core);
  if (t && t->parent) {
    Log::Warning(std::string("Tween: ") + what + " ignored on a tween inside a sequence");
    return nullptr;
  }
  return t;
}

// Kill, Complete, Pause and Play act on free-standing tweens only.
detail::TweenCore* Controllable(const std::shared_ptr<detail::TweenCore>& core, const char* what) {
  if (!core || core->killed) return nullptr;
  if (core->parent) {
    Log::Warning(std::string("Tween: ") + what + " ignored on a tween inside a sequence; control the sequence");
    return nullptr;
  }
  return core.get();
}

}  // namespace

// A nested tween that has played to its end still counts as active while its sequence lives,
// because Goto marks it completed but not killed.
bool TweenHandle::IsActive() const { return core_ && !core_->killed && !core_->Root().killed; }

// The root's flag decides, since Pause and Play do not touch nested tweens.
bool TweenHandle::IsPlaying() const { return IsActive() && core_->Root().playing; }

bool TweenHandle::IsNested() const { return core_ && core_->parent; }

float TweenHandle::Duration(bool includeLoops) const {
  if (!core_) return 0;
  return static_cast<float>(includeLoops ? core_->FullDuration() : core_->duration);
}

float TweenHandle::Delay() const { return core_ ? static_cast<float>(core_->delay) : 0; }

float TweenHandle::Elapsed(bool includeLoops) const {
  if (!core_) return 0;
  if (includeLoops || core_->duration <= 0) return static_cast<float>(core_->elapsed);
  // completedLoops equals loops once the tween is complete, so it is capped to report the end of
  // the last loop and not 0. With a duration of 2 and 3 loops, 5 s elapsed gives 1 and 6 s gives
  // 2. A yoyo's way back counts upwards too.
  const int loop =
      std::max(0, std::min(core_->completedLoops, core_->Infinite() ? core_->completedLoops : core_->loops - 1));
  return static_cast<float>(std::clamp(core_->elapsed - loop * core_->duration, 0.0, core_->duration));
}

int TweenHandle::CompletedLoops() const { return core_ ? core_->completedLoops : 0; }

void TweenHandle::Kill(bool complete) {
  if (auto* t = Controllable(core_, "Kill")) {
    auto keep = core_;  // the callbacks may drop the last other handle
    TweenManager::Busy busy;
    t->Kill(complete);
  }
}

void TweenHandle::Complete() {
  if (auto* t = Controllable(core_, "Complete")) {
    // t is a raw pointer, and the callbacks may reset this very handle while Complete still has
    // work to do on the core.
    auto keep = core_;
    TweenManager::Busy busy;
    t->Complete();
  }
}

void TweenHandle::Pause() {
  // Only the flag changes: elapsed and delayElapsed stay, so Play carries on from the same point.
  if (auto* t = Controllable(core_, "Pause")) t->playing = false;
}

void TweenHandle::Play() {
  if (auto* t = Controllable(core_, "Play")) t->playing = true;
}

void TweenHandle::TogglePause() {
  if (auto* t = Controllable(core_, "TogglePause")) t->playing = !t->playing;
}

void TweenHandle::SetDelayImpl(float seconds) {
  // Negative delays become 0. Raising the delay of a tween that has already waited makes Advance
  // wait out the difference: from 1 to 1.5 holds it for another 0.5 s.
  if (auto* t = TimingEditable(core_, "SetDelay")) t->delay = std::max(0.f, seconds);
}

void TweenHandle::SetEaseImpl(Ease ease, float overshootOrAmplitude, float period) {
  if (auto* t = Editable(core_)) {
    t->ease = ease;
    t->easeOvershoot = overshootOrAmplitude;
    t->easePeriod = period;
    // EaseAt prefers customEase, so one set earlier would otherwise hide the new ease.
    t->customEase = nullptr;
  }
}

void TweenHandle::SetEaseImpl(EaseFunction ease) {
  // An empty function brings back the Ease value set before.
  if (auto* t = Editable(core_)) t->customEase = std::move(ease);
}

void TweenHandle::SetEaseImpl(const AnimationCurve& curve) {
  auto* t = Editable(core_);
  if (!t) return;
  // Keys().back() below needs at least one key.
  if (curve.length() == 0) {
    Log::Warning("Tween: SetEase ignored: the curve has no keys");
    return;
  }
  const float last = curve.Keys().back().time;
  // The curve is captured by value, so the caller's may go away. With the last key at 2, progress
  // 0.5 reads the curve at 1; if the last key is not after 0, progress is used unscaled.
  t->customEase = [curve, last](float progress) { return curve.Evaluate(last > 0 ? progress * last : progress); };
}

void TweenHandle::SetLoopsImpl(int loops, LoopType type) {
  if (auto* t = TimingEditable(core_, "SetLoops")) {
    // Infinite tests for any negative count, and FullDuration multiplies by loops, so 0 would
    // leave the tween without length.
    t->loops = loops < 0 ? -1 : std::max(1, loops);
    t->loopType = type;
  }
}

void TweenHandle::SetRelativeImpl(bool relative) {
  if (auto* t = Editable(core_)) t->relative = relative;
}

void TweenHandle::FromImpl(bool from) {
  if (auto* t = Editable(core_)) t->from = from;
}

void TweenHandle::SetUpdateImpl(bool ignoreTimeScale) {
  if (auto* t = Editable(core_)) t->ignoreTimeScale = ignoreTimeScale;
}

void TweenHandle::SetTargetImpl(const void* target) {
  if (auto* t = Editable(core_)) t->target = target;
}

void TweenHandle::SetLinkImpl(View* view) {
  if (auto* t = Editable(core_)) {
    t->SetLink(view);
    // A target set explicitly wins, whether SetTarget comes before or after SetLink.
    if (!t->target) t->target = view;
  }
}

// A callback may replace itself: Fire empties the slot before the call and restores the old one
// only if the slot is still empty. Not so for Kill, as the tween is already marked killed when
// onKill runs and Editable refuses.
void TweenHandle::SetCallback(Slot slot, TweenCallback callback) {
  auto* t = Editable(core_);
  if (!t) return;
  switch (slot) {
    case Slot::Start:
      t->onStart = std::move(callback);
      break;
    case Slot::Update:
      t->onUpdate = std::move(callback);
      break;
    case Slot::StepComplete:
      t->onStepComplete = std::move(callback);
      break;
    case Slot::Complete:
      t->onComplete = std::move(callback);
      break;
    case Slot::Kill:
      t->onKill = std::move(callback);
      break;
  }
}

Sequence::Sequence(std::shared_ptr<detail::SequenceCore> core) : TweenSettings(std::move(core)) {}

// Both handles share one core, so they compare equal and control the same sequence.
Sequence::operator Tween() const { return Tween(core_); }

// The cast holds because a Sequence is only built from a SequenceCore or empty; an empty one gives
// null and the methods below do nothing.
detail::SequenceCore* Sequence::Seq() const { return static_cast<detail::SequenceCore*>(core_.get()); }

Sequence& Sequence::Append(const Tween& tween) {
  // An empty tween handle passes null on, which the core answers with a warning. Once nested, the
  // tween's own handles can no longer kill or pause it.
  if (auto* s = Seq()) s->Append(tween.Core());
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  // In a sequence without tweens this is time 0; after Prepend it is the start of the prepended
  // tween.
  if (auto* s = Seq()) s->Join(tween.Core());
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
  if (auto* s = Seq()) s->Insert(atSeconds, tween.Core());
  return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
  if (auto* s = Seq()) s->Prepend(tween.Core());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto* s = Seq()) s->AppendInterval(seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (auto* s = Seq()) s->PrependInterval(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
  // Placed at the current end, ahead of whatever is appended next at that same time.
  if (auto* s = Seq()) s->AppendCallback(std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, TweenCallback callback) {
  // A time past the end lengthens the sequence: a callback at 3 makes a 2 s sequence last 3 s.
  if (auto* s = Seq()) s->InsertCallback(atSeconds, std::move(callback));
  return *this;
}

Sequence& Sequence::PrependCallback(TweenCallback callback) {
  if (auto* s = Seq()) s->PrependCallback(std::move(callback));
  return *this;
}

}  // namespace engine
