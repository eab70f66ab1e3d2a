#pragma once
// Tweens of one value read and written through a getter and a setter. Engine-internal.

#include <functional>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine::detail {

// Arithmetic on the values a tween can carry.
inline float Plus(float a, float b) { return a + b; }
inline Vec2 Plus(Vec2 a, Vec2 b) { return a + b; }
inline Vec3 Plus(Vec3 a, Vec3 b) { return a + b; }
inline Color Plus(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline float Minus(float a, float b) { return a - b; }
inline Vec2 Minus(Vec2 a, Vec2 b) { return a - b; }
inline Vec3 Minus(Vec3 a, Vec3 b) { return a - b; }
inline Color Minus(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline float Times(float a, float s) { return a * s; }
inline Vec2 Times(Vec2 a, float s) { return a * s; }
inline Vec3 Times(Vec3 a, float s) { return a * s; }
inline Color Times(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }

// Unclamped, so overshooting eases overshoot; the ends are exact.
template <class T>
T Interpolate(const T& a, const T& b, float t) {
  if (t == 0) return a;
  if (t == 1) return b;
  return Plus(a, Times(Minus(b, a), t));
}

template <class T>
class ValueTween : public TweenCore {
 public:
  ValueTween(std::function<T()> getter, std::function<void(T)> setter, T endValue, double seconds)
      : getter_(std::move(getter)), setter_(std::move(setter)), given_(endValue) {
    duration = seconds > 0 ? seconds : 0;
  }

  const T& StartValue() const { return start_; }
  const T& EndValue() const { return end_; }

  void Release() override {
    getter_ = nullptr;
    setter_ = nullptr;
    TweenCore::Release();
  }

 protected:
  bool Startup() override {
    if (!getter_ || !setter_) return false;
    const T current = getter_();
    const T given = relative ? Plus(current, given_) : given_;
    if (from) {
      start_ = given;
      end_ = current;
    } else {
      start_ = current;
      end_ = given;
    }
    AdjustEnds();
    return true;
  }

  void Apply(double loopPosition, int loopIndex, bool) override {
    const float t = duration > 0 ? static_cast<float>(loopPosition / duration) : 1.f;
    const float eased = EaseAt(t);
    if (loopType == LoopType::Incremental && loopIndex > 0) {
      const T step = Times(Minus(end_, start_), static_cast<float>(loopIndex));
      setter_(Interpolate(Plus(start_, step), Plus(end_, step), eased));
    } else {
      setter_(Interpolate(start_, end_, eased));
    }
  }

  // A chance to change the ends once they are known (rotations take the short way round).
  virtual void AdjustEnds() {}

  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T given_;
  T start_{};
  T end_{};
};

// Shakes and punches: the value leaves its resting point and comes back to it exactly.
template <class T>
class WaveTween final : public TweenCore {
 public:
  // offset(progress) must be the zero value at progress 1.
  WaveTween(std::function<T()> getter, std::function<void(T)> setter, std::function<T(float)> offset, double seconds)
      : getter_(std::move(getter)), setter_(std::move(setter)), offset_(std::move(offset)) {
    duration = seconds > 0 ? seconds : 0;
  }

  void Release() override {
    getter_ = nullptr;
    setter_ = nullptr;
    offset_ = nullptr;
    TweenCore::Release();
  }

 protected:
  bool Startup() override {
    if (!getter_ || !setter_ || !offset_) return false;
    rest_ = getter_();
    return true;
  }
  void Apply(double loopPosition, int, bool) override {
    const float t = duration > 0 ? static_cast<float>(loopPosition / duration) : 1.f;
    const float eased = EaseAt(t);
    setter_(eased >= 1 ? rest_ : Plus(rest_, offset_(eased)));
  }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  std::function<T(float)> offset_;
  T rest_{};
};

}  // namespace engine::detail
