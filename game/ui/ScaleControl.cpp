#include "game/ui/ScaleControl.h"

#include <algorithm>

#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"

namespace game {
namespace {
// The area the layout is drawn in: the reference canvas (the first root drawing layer) as it is
// fitted to the window, else the window. A window wider than 9:16 puts bars beside the fitted
// canvas, and the layout inside it is not narrower than the reference.
engine::Vec2 Screen() {
  auto* w = engine::World::Current();
  engine::Vec2 s = ScaleControl::defaultRatiio;
  if (w) {
    s = w->ScreenSize();
    for (auto* root : w->Roots())
      if (root->ActiveSelf() && root->GetComponent<engine::Canvas>()) {
        const engine::Vec2 size = root->Size();
        if (size.x > 0 && size.y > 0) s = size;
        break;
      }
  }
  if (s.x <= 0 || s.y <= 0) s = ScaleControl::defaultRatiio;
  return s;
}
constexpr float R = layout::kReferenceWidth / layout::kReferenceHeight;
}  // namespace

void ScaleControl::ForgetIfResized() {
  const engine::Vec2 s = Screen();
  if (s == _measured) return;
  _measured = s;
  _cr = _adcr = _rcr = -1;
}

float ScaleControl::currentRatio() {
  ForgetIfResized();
  if (_cr < 0) {
    auto s = Screen();
    _cr = std::min(1.f, R / (s.x / s.y));
  }
  return _cr;
}

float ScaleControl::currentADRatio() {
  ForgetIfResized();
  if (_adcr < 0) {
    auto s = Screen();
    _adcr = std::min(1.f, R / (s.x / (s.y * 182.f / 192.f)));
  }
  return _adcr;
}

float ScaleControl::currentRatioReal() {
  ForgetIfResized();
  if (_rcr < 0) {
    auto s = Screen();
    _rcr = R / (s.x / s.y);
  }
  return _rcr;
}

void ScaleControl::Reset() {
  _cr = _adcr = _rcr = -1;
  _measured = {-1, -1};
}

}  // namespace game
