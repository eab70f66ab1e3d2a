#pragma once
// Window events arrive in window points with y down; the engine wants canvas pixels with y up.
// The canvas is the window's drawable (on high-DPI screens larger than the window in points).

#include "engine/core/Math.h"

namespace platform {

// A point in window points (origin top-left) to canvas pixels (origin bottom-left).
inline engine::Vec2 WindowToCanvas(engine::Vec2 point, engine::Vec2 windowSize, engine::Vec2 drawableSize) {
  const float sx = windowSize.x > 0 ? drawableSize.x / windowSize.x : 1.f;
  const float sy = windowSize.y > 0 ? drawableSize.y / windowSize.y : 1.f;
  return {point.x * sx, drawableSize.y - point.y * sy};
}

// A touch point in normalised window coordinates (0..1, origin top-left) to canvas pixels.
inline engine::Vec2 TouchToCanvas(engine::Vec2 normalised, engine::Vec2 drawableSize) {
  return {normalised.x * drawableSize.x, drawableSize.y - normalised.y * drawableSize.y};
}

}  // namespace platform
