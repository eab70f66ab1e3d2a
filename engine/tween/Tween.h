#pragma once
// Handles to running tweens and sequences. Start them with the factories in engine/tween/Tweens.h.
//
// A handle is a cheap value (it shares the tween's state); copy it, keep it in a field, compare it.
// It stays safe after the tween ended: every call on a dead or empty handle does nothing.
// Setters return the handle so that settings chain:
//   Tweens::Fade(image, 0, 0.3f).SetDelay(0.2f).SetEase(Ease::InQuad).OnComplete([this] { Hide(); });

#include <memory>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class View;

namespace detail {
class TweenCore;
class SequenceCore;
}  // namespace detail

class TweenHandle {
 public:
  // A tween that has not been killed and has not finished (paused and waiting ones included).
  bool IsActive() const;
  // Active and not paused.
  bool IsPlaying() const;
  // Part of a sequence: it follows the sequence and ignores Kill, Complete, Pause and Play.
  bool IsNested() const;
  // Seconds without the delay; with includeLoops, all loops (infinity for endless ones).
  float Duration(bool includeLoops = true) const;
  float Delay() const;
  // Seconds played after the delay; without includeLoops, within the current loop.
  float Elapsed(bool includeLoops = true) const;
  int CompletedLoops() const;

  // Stops the tween where it is (OnKill runs), or with complete at its end (OnComplete, then OnKill).
  void Kill(bool complete = false);
  // Jumps to the end (an endless tween: to the end of its current loop), runs the callbacks it
  // passes on the way, then dies.
  void Complete();
  void Pause();
  void Play();
  void TogglePause();

  bool operator==(const TweenHandle& other) const { return core_ == other.core_; }
  // The shared state, for the engine's own use.
  const std::shared_ptr<detail::TweenCore>& Core() const { return core_; }

 protected:
  TweenHandle() = default;
  explicit TweenHandle(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

  void SetDelayImpl(float seconds);
  void SetEaseImpl(Ease ease, float overshootOrAmplitude, float period);
  void SetEaseImpl(EaseFunction ease);
  void SetEaseImpl(const AnimationCurve& curve);
  void SetLoopsImpl(int loops, LoopType type);
  void SetRelativeImpl(bool relative);
  void FromImpl(bool from);
  void SetUpdateImpl(bool ignoreTimeScale);
  void SetTargetImpl(const void* target);
  void SetLinkImpl(View* view);
  enum class Slot { Start, Update, StepComplete, Complete, Kill };
  void SetCallback(Slot slot, TweenCallback callback);

  std::shared_ptr<detail::TweenCore> core_;
};

// The settings every tween and sequence has. Self is the handle type the setters return.
template <class Self>
class TweenSettings : public TweenHandle {
 public:
  // Seconds to wait before starting (the target is left alone until then).
  Self& SetDelay(float seconds) {
    SetDelayImpl(seconds);
    return self();
  }
  // Sequences ease their whole timeline (linear by default); tweens their own value.
  Self& SetEase(Ease ease) {
    SetEaseImpl(ease, -1, 0);
    return self();
  }
  Self& SetEase(Ease ease, float overshootOrAmplitude, float period = 0) {
    SetEaseImpl(ease, overshootOrAmplitude, period);
    return self();
  }
  Self& SetEase(EaseFunction ease) {
    SetEaseImpl(std::move(ease));
    return self();
  }
  // The curve's time is stretched to the tween: its last key marks the end.
  Self& SetEase(const AnimationCurve& curve) {
    SetEaseImpl(curve);
    return self();
  }
  // loops: the number of plays (-1 forever; 0 counts as 1).
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    SetLoopsImpl(loops, type);
    return self();
  }
  // The end value is an offset from the start value.
  Self& SetRelative(bool relative = true) {
    SetRelativeImpl(relative);
    return self();
  }
  // Plays backwards: from the given end value to the value the target has when the tween starts.
  Self& From(bool from = true) {
    FromImpl(from);
    return self();
  }
  // true: runs on unscaled time, so a time scale of 0 does not stop it.
  Self& SetUpdate(bool ignoreTimeScale) {
    SetUpdateImpl(ignoreTimeScale);
    return self();
  }
  // What Tweens::Kill(target) and friends find it by (views and drawables are set already).
  Self& SetTarget(const void* target) {
    SetTargetImpl(target);
    return self();
  }
  // Dies quietly, without callbacks, once this view is destroyed.
  Self& SetLink(View* view) {
    SetLinkImpl(view);
    return self();
  }

  // Callbacks replace the previous one of the same kind.
  Self& OnStart(TweenCallback callback) {
    SetCallback(Slot::Start, std::move(callback));
    return self();
  }
  Self& OnUpdate(TweenCallback callback) {
    SetCallback(Slot::Update, std::move(callback));
    return self();
  }
  Self& OnStepComplete(TweenCallback callback) {
    SetCallback(Slot::StepComplete, std::move(callback));
    return self();
  }
  Self& OnComplete(TweenCallback callback) {
    SetCallback(Slot::Complete, std::move(callback));
    return self();
  }
  Self& OnKill(TweenCallback callback) {
    SetCallback(Slot::Kill, std::move(callback));
    return self();
  }

 protected:
  using TweenHandle::TweenHandle;

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

class Tween final : public TweenSettings<Tween> {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : TweenSettings(std::move(core)) {}
};

// Tweens and callbacks on one timeline, played, looped, eased and killed as one tween. Fill it in
// the frame it is made: once it runs it no longer changes. Nested tweens read their start values
// when the timeline reaches them, so moves appended one after another continue from each other.
// A nested tween's delay counts as part of its place on the timeline; endless loops play once.
class Sequence final : public TweenSettings<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<detail::SequenceCore> core);
  // The same sequence as a plain handle, to keep with other tweens or nest in another sequence.
  operator Tween() const;  // NOLINT(google-explicit-constructor)

  // At the end of the timeline.
  Sequence& Append(const Tween& tween);
  // At the same time as the tween appended, inserted or joined last.
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float atSeconds, const Tween& tween);
  // At the start, moving everything else later by the tween's length.
  Sequence& Prepend(const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(TweenCallback callback);
  Sequence& InsertCallback(float atSeconds, TweenCallback callback);
  Sequence& PrependCallback(TweenCallback callback);

 private:
  detail::SequenceCore* Seq() const;
};

}  // namespace engine
