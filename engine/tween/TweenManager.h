#pragma once
// The running tweens, stepped by the world once per frame after the routines.
//
// A tween made before a frame's tween pass but inside that frame (in an Update, a delayed call or a
// routine) gets no time from that frame; one made between frames or after the pass gets all of the
// next frame. Either way a 0.3 s tween ends 0.3 s of game time after it was made.

#include <cstddef>
#include <functional>
#include <memory>

namespace engine {

namespace detail {
class TweenCore;
}

class TweenManager {
 public:
  static void Update(float deltaTime, float unscaledDeltaTime);
  // complete = false: drops every tween without calling anything (the world is being set up or
  // torn down, and callbacks could reach views that are gone). complete = true: each tween jumps
  // to its end with its callbacks, as Tween::Complete.
  static void KillAll(bool complete = false);
  // Free-standing tweens and sequences that are alive and not paused: something animates.
  static std::size_t ActiveCount();
  // Free-standing tweens and sequences that are alive, paused ones included.
  static std::size_t TotalCount();
  // Seconds of real time until a playing tween next moves something or calls back (0 when one
  // does so every frame; infinity when none plays), as its time runs at the current time scale.
  static double QuietSeconds();

  // Engine-internal.
  static void Add(std::shared_ptr<detail::TweenCore> tween);
  // Calls fn on every live free-standing tween present when the call starts.
  static void ForEach(const std::function<void(detail::TweenCore&)>& fn);
  // While one exists, dead tweens stay in the list (tween code is running on them).
  class Busy {
   public:
    Busy();
    ~Busy();
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
  };
};

}  // namespace engine
