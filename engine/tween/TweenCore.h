#pragma once
// The state and timing of one tween or sequence, shared by every handle to it. Engine-internal:
// game code uses engine/tween/Tweens.h.
//
// Time after the delay ("elapsed") runs from 0 to duration x loops. Goto(elapsed) puts the target
// where it belongs at that moment; a forward move fires the callbacks it passes (start, loop ends,
// completion). Sequences drive their nested tweens through Goto, forwards and backwards.

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine {
class Component;
class View;
}  // namespace engine

namespace engine::detail {

class SequenceCore;

// Times closer than this count as equal: frames of 1/60 s add up to 0.3 s without rounding doubt.
inline constexpr double kTimeEpsilon = 1e-5;

// The ease new tweens get (sequences always start linear).
Ease& DefaultEase();

class TweenCore {
 public:
  TweenCore();
  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // Settings.
  double duration = 0;
  double delay = 0;
  int loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  Ease ease;
  float easeOvershoot = -1;
  float easePeriod = 0;
  EaseFunction customEase;
  bool ignoreTimeScale = false;
  bool relative = false;
  bool from = false;
  const void* target = nullptr;
  TweenCallback onStart, onUpdate, onStepComplete, onComplete, onKill;

  // State.
  double delayElapsed = 0;
  double elapsed = 0;
  int completedLoops = 0;
  bool started = false;
  bool playing = true;
  bool completed = false;
  bool killed = false;
  bool skipFirstDelta = false;  // made during a frame, before that frame's tween pass
  SequenceCore* parent = nullptr;

  bool Infinite() const { return loops < 0; }
  // duration x loops; infinite for endless loops.
  double FullDuration() const;
  TweenCore& Root();

  // A view (and maybe one of its components) a tween lives on.
  struct Link {
    std::weak_ptr<View> weak;
    View* view = nullptr;
    const Component* component = nullptr;
    bool Alive() const;
  };

  // Ties the tween's life to a view (and one of its components): once that is destroyed the tween
  // dies without calling anything.
  void SetLink(View* view, const Component* component = nullptr);
  virtual bool Alive() const;
  // Adds the links of this tween (and what it nests) that out does not hold yet.
  virtual void CollectLinks(std::vector<Link>& out) const;
  virtual bool HasTarget(const void* t) const { return target != nullptr && target == t; }

  // One frame of a free-standing tween: the delay first, then the tween; dies once complete.
  void Advance(double dt);
  void Goto(double to, bool callbacks);
  // Free-standing tweens only (nested ones follow their sequence).
  void Complete();
  void Kill(bool complete);
  // Ends the tween (its whole sequence when nested) without any callback.
  void DieQuietly();
  // Marks the tween (and what it nests) dead; no callback runs.
  virtual void MarkKilled() { killed = true; }
  // Drops callbacks and captured state once dead, so that closures holding handles free.
  virtual void Release();

  float EaseAt(float t) const;

  // How long, in this tween's own time, it can go on without moving anything or calling back: the
  // rest of its delay, or of a gap in a sequence. 0 when it changes something every frame; never
  // more than is sure, so a frame loop may sleep that long.
  double QuietFor() const;

 protected:
  // Reads the start values when the tween first runs; false when the target is gone.
  virtual bool Startup() = 0;
  // Puts the target at loopPosition (0..duration, yoyo already folded in) of loop loopIndex.
  virtual void Apply(double loopPosition, int loopIndex, bool callbacks) = 0;
  // Between two Restart / Incremental loops.
  virtual void RewindForNextLoop() {}
  // QuietFor once started and past the delay.
  virtual double RunningQuietFor() const { return 0; }

  // Calls a callback stored in the tween so that it may replace itself or kill the tween.
  void Fire(TweenCallback& callback);

 private:
  double LoopPosition(double position, int loopIndex) const;
  void FinishKill();

  Link link_;
  bool linked_ = false;
};

}  // namespace engine::detail
