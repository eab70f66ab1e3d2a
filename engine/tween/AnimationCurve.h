#pragma once
// A designer-drawn curve through keyframes (cubic Hermite between keys, flat outside them),
// used as a tween's ease when a preset ease does not fit.

#include <cstddef>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key
  float outTangent = 0;  // slope leaving the key
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line, and an S-curve with flat ends, between two keys.
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

  void AddKey(Keyframe key);
  const std::vector<Keyframe>& Keys() const { return keys_; }
  std::size_t length() const { return keys_.size(); }

  // 0 for an empty curve; the first / last value before / after the keys.
  float Evaluate(float time) const;

 private:
  std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace engine
