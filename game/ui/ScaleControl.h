#pragma once
// Screen-ratio factors against the 1080 x 1920 reference layout, measured on the fitted canvas and
// cached until its size changes.

#include "engine/core/Math.h"
#include "game/ui/ScreenLayout.h"

namespace game {

class ScaleControl {
 public:
  static constexpr engine::Vec2 defaultRatiio{layout::kReferenceWidth, layout::kReferenceHeight};
  // R / (W / H), at most 1: how much narrower than the reference the screen is.
  static float currentRatio();
  // The same with a banner taking 10/192 of the height.
  static float currentADRatio();
  static float currentRatioReal();
  // Forget the cached values (the window was resized, or a test builds a new world).
  static void Reset();

 private:
  static void ForgetIfResized();
  static inline float _cr = -1, _adcr = -1, _rcr = -1;
  static inline engine::Vec2 _measured{-1, -1};
};

}  // namespace game
