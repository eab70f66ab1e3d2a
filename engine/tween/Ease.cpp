/*
 * Computes ease curves from closed formulas and gives each ease its name. EaseValue settles the
 * two ends first, then resolves the optional parameters, then picks a formula, so the helpers only
 * see times strictly between 0 and 1. Nothing is stored between calls.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDefaultOvershoot = 1.70158f;

// Four parabolas of the same steepness, each shifted to its own centre and raised so that
// neighbours meet at 1. The first ends at t = 1/2.75, where 7.5625 * t * t is 1; the second is
// lowest at 1.5/2.75 with 0.75 and is back at 1 by 2/2.75.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// The elastic wave of the classic formulation: amplitude a (at least 1) and period p.
float ElasticPhase(float a, float p) { return a <= 1 ? p / 4 : p / (2 * kPi) * std::asin(1 / a); }

float InElastic(float t, float a, float p) {
  if (a < 1) a = 1;
  // The phase makes the sine equal -1/a at the shifted time 0, so the wave lands on 1 whatever the
  // amplitude. For a = 2 and p = 0.3, s is 0.025, the sine is -0.5, and -(2 * -0.5) gives 1.
  const float s = ElasticPhase(a, p);
  t -= 1;
  return -(a * std::pow(2.f, 10 * t) * std::sin((t - s) * (2 * kPi) / p));
}

float OutElastic(float t, float a, float p) {
  if (a < 1) a = 1;
  const float s = ElasticPhase(a, p);
  return a * std::pow(2.f, -10 * t) * std::sin((t - s) * (2 * kPi) / p) + 1;
}

float InOutElastic(float t, float a, float p) {
  if (a < 1) a = 1;
  const float s = ElasticPhase(a, p);
  // Time becomes -1..1, with the growing wave before 0 and the fading one after it. Both give 0.5
  // at the middle.
  t = t * 2 - 1;
  if (t < 0) return -0.5f * (a * std::pow(2.f, 10 * t) * std::sin((t - s) * (2 * kPi) / p));
  return a * std::pow(2.f, -10 * t) * std::sin((t - s) * (2 * kPi) / p) * 0.5f + 1;
}

float InOutPower(float t, float n) {
  // The second half is the first turned about (0.5, 0.5). For n = 2, t = 0.25 gives 0.125 and t =
  // 0.75 gives 0.875.
  return t < 0.5f ? std::pow(2.f, n - 1) * std::pow(t, n) : 1 - std::pow(-2 * t + 2, n) / 2;
}

}  // namespace

float EaseValue(Ease ease, float t, float overshootOrAmplitude, float period) {
  if (!(t > 0)) return 0;  // also NaN
  // The ends are fixed here because some formulas miss them: OutExpo would give 1 - 1/1024 at t =
  // 1, and InExpo 1/1024 at t = 0.
  if (t >= 1) return 1;
  // One parameter is read in two ways. Only a negative value selects the default overshoot, so 0
  // is a real setting that turns InBack into a plain cubic.
  const float back = overshootOrAmplitude < 0 ? kDefaultOvershoot : overshootOrAmplitude;
  const float amplitude = overshootOrAmplitude < 1 ? 1 : overshootOrAmplitude;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      return InOutPower(t, 2);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - std::pow(1 - t, 3.f);
    case Ease::InOutCubic:
      return InOutPower(t, 3);
    case Ease::InQuart:
      return std::pow(t, 4.f);
    case Ease::OutQuart:
      return 1 - std::pow(1 - t, 4.f);
    case Ease::InOutQuart:
      return InOutPower(t, 4);
    case Ease::InQuint:
      return std::pow(t, 5.f);
    case Ease::OutQuint:
      return 1 - std::pow(1 - t, 5.f);
    case Ease::InOutQuint:
      return InOutPower(t, 5);
    case Ease::InExpo:
      return std::pow(2.f, 10 * t - 10);
    case Ease::OutExpo:
      return 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InBack:
      // Dips below 0 before rising: with the default overshoot, t = 0.5 gives about -0.088.
      return (back + 1) * t * t * t - back * t * t;
    case Ease::OutBack: {
      const float u = t - 1;
      return 1 + (back + 1) * u * u * u + back * u * u;
    }
    case Ease::InOutBack: {
      // Each half is drawn at half height, which would halve the overshoot too. The larger factor
      // makes up for it: with the default, the dip stays near 0.1, as in InBack.
      const float c = back * 1.525f;
      return t < 0.5f ? (4 * t * t * ((c + 1) * 2 * t - c)) / 2
                      : ((2 * t - 2) * (2 * t - 2) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
    }
    case Ease::InElastic:
      // A period of 0 or less takes the default, which also keeps the division by the period
      // valid.
      return InElastic(t, amplitude, period > 0 ? period : 0.3f);
    case Ease::OutElastic:
      return OutElastic(t, amplitude, period > 0 ? period : 0.3f);
    case Ease::InOutElastic:
      return InOutElastic(t, amplitude, period > 0 ? period : 0.45f);
    case Ease::InBounce:
      // The same bounce run backwards and upside down, so the small bounces come first.
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      // Each half squeezes a whole bounce into half the time and height. At t = 0.25,
      // OutBounce(0.5) is 0.765625, giving about 0.117.
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached only by a value outside the enumerators, which then eases linearly.
  return t;
}

// The views point at string literals, so they stay valid for the whole run. A new enumerator needs
// a case here and in EaseValue, or it reads as "Unknown" and moves linearly.
std::string_view EaseName(Ease ease) {
  switch (ease) {
    case Ease::Linear:
      return "Linear";
    case Ease::InSine:
      return "InSine";
    case Ease::OutSine:
      return "OutSine";
    case Ease::InOutSine:
      return "InOutSine";
    case Ease::InQuad:
      return "InQuad";
    case Ease::OutQuad:
      return "OutQuad";
    case Ease::InOutQuad:
      return "InOutQuad";
    case Ease::InCubic:
      return "InCubic";
    case Ease::OutCubic:
      return "OutCubic";
    case Ease::InOutCubic:
      return "InOutCubic";
    case Ease::InQuart:
      return "InQuart";
    case Ease::OutQuart:
      return "OutQuart";
    case Ease::InOutQuart:
      return "InOutQuart";
    case Ease::InQuint:
      return "InQuint";
    case Ease::OutQuint:
      return "OutQuint";
    case Ease::InOutQuint:
      return "InOutQuint";
    case Ease::InExpo:
      return "InExpo";
    case Ease::OutExpo:
      return "OutExpo";
    case Ease::InOutExpo:
      return "InOutExpo";
    case Ease::InCirc:
      return "InCirc";
    case Ease::OutCirc:
      return "OutCirc";
    case Ease::InOutCirc:
      return "InOutCirc";
    case Ease::InBack:
      return "InBack";
    case Ease::OutBack:
      return "OutBack";
    case Ease::InOutBack:
      return "InOutBack";
    case Ease::InElastic:
      return "InElastic";
    case Ease::OutElastic:
      return "OutElastic";
    case Ease::InOutElastic:
      return "InOutElastic";
    case Ease::InBounce:
      return "InBounce";
    case Ease::OutBounce:
      return "OutBounce";
    case Ease::InOutBounce:
      return "InOutBounce";
  }
  return "Unknown";
}

}  // namespace engine
