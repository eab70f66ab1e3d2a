#pragma once
// The running tweens, stepped by the world once per frame after the routines.

#include <cstddef>

namespace engine {

class TweenManager {
 public:
  static void Update(float deltaTime, float unscaledDeltaTime);
  static void KillAll(bool complete = false);
  static std::size_t ActiveCount();
};

}  // namespace engine
