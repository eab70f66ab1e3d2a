#pragma once
// A smooth curve through anchor points: every coin, word and letter flight follows it,
// one equal step per point.

#include <vector>

#include "engine/core/Math.h"

namespace game {

class GUIBezierPathTool {
 public:
  static constexpr float kCtrlPointToLine = 1.0f;
  static constexpr float kCtrlPointToNearPoint = 1.0f;
  // (m - 1) * segmentCnt points; the first anchor is left out, the last point is the last anchor.
  static std::vector<engine::Vec3> bezierPathForPoints(const std::vector<engine::Vec3>& points, int segmentCnt);
};

}  // namespace game
