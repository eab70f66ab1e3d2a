#pragma once
// Theme colours made readable: some themes are light (mint, cyan, yellow-orange), and white text
// on them, or their colour as text on white, would barely show. Readable darkens such a colour
// until it keeps a contrast of at least 3:1 with white (bold display text); darker colours pass
// unchanged.

#include "engine/core/Math.h"

namespace game {

class ThemeColors {
 public:
  static constexpr float kMaxLuminance = 0.30f;  // contrast 3:1 with white

  // Relative luminance (0 black, 1 white) of the colour's sRGB values.
  static float Luminance(engine::Color c);
  static engine::Color Readable(engine::Color c);
};

}  // namespace game
