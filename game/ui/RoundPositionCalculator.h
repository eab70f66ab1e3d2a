#pragma once
// Points on a unit circle: item 0 straight up, the rest counter-clockwise.

#include <cmath>
#include <vector>

#include "engine/core/Math.h"

namespace game {

class RoundPositionCalculator {
 public:
  static std::vector<engine::Vec2> positionForItemCount(int n) {
    std::vector<engine::Vec2> out;
    if (n <= 0) return out;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      const double theta = static_cast<double>(i) * 360.0 / n * 3.14159265358979323846 / 180.0;
      out.push_back({static_cast<float>(-std::sin(theta)), static_cast<float>(std::cos(theta))});
    }
    return out;
  }
};

}  // namespace game
