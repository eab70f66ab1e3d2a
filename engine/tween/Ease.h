#pragma once
// Ease curves: how a tween's progress (0..1 of its time) maps to progress along its value.

#include <functional>
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// A hand-made ease: normalised time in, progress out (may leave 0..1 to overshoot).
using EaseFunction = std::function<float(float)>;

// Progress at time t (clamped to 0..1). overshootOrAmplitude: the Back overshoot (1.70158 when
// negative) or the Elastic amplitude (1 when below 1); period: the Elastic period (0.3, or 0.45 for
// InOut, when 0). Every ease gives exactly 0 at t = 0 and 1 at t = 1.
float EaseValue(Ease ease, float t, float overshootOrAmplitude = -1, float period = 0);

std::string_view EaseName(Ease ease);

}  // namespace engine
