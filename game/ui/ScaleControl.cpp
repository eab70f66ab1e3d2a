#include "game/ui/ScaleControl.h"

#include <algorithm>

#include "engine/scene/World.h"

namespace game {
namespace {
engine::Vec2 Screen() {
  auto* w = engine::World::Current();
  engine::Vec2 s = w ? w->ScreenSize() : ScaleControl::defaultRatiio;
  if (s.x <= 0 || s.y <= 0) s = ScaleControl::defaultRatiio;
  return s;
}
constexpr float R = layout::kReferenceWidth / layout::kReferenceHeight;
}  // namespace

float ScaleControl::currentRatio() {
  if (_cr < 0) {
    auto s = Screen();
    _cr = std::min(1.f, R / (s.x / s.y));
  }
  return _cr;
}

float ScaleControl::currentADRatio() {
  if (_adcr < 0) {
    auto s = Screen();
    _adcr = std::min(1.f, R / (s.x / (s.y * 182.f / 192.f)));
  }
  return _adcr;
}

float ScaleControl::currentRatioReal() {
  if (_rcr < 0) {
    auto s = Screen();
    _rcr = R / (s.x / s.y);
  }
  return _rcr;
}

void ScaleControl::Reset() { _cr = _adcr = _rcr = -1; }

}  // namespace game
