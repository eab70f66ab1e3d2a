#pragma once
// Fitting a layout authored on the 1080 x 1920 reference into any screen: the root view keeps the
// reference size and is scaled uniformly to fit, centred, with bars on the longer side.
// Header-only and free of SDL, so scene builders and headless tests can use it.

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"

namespace platform {

inline constexpr engine::Vec2 kReferenceSize{1080, 1920};

// The uniform scale that fits reference into screen (the smaller of the two ratios).
inline float ReferenceScale(engine::Vec2 screen, engine::Vec2 reference = kReferenceSize) {
  if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.f;
  return std::min(screen.x / reference.x, screen.y / reference.y);
}

// The scale that makes reference cover the whole screen (for backgrounds that fill the bars too).
inline float ReferenceCoverScale(engine::Vec2 screen, engine::Vec2 reference = kReferenceSize) {
  if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.f;
  return std::max(screen.x / reference.x, screen.y / reference.y);
}

// Sizes a root view to the reference, centres it on the screen and scales it to fit.
inline void FitReferenceCanvas(engine::View* root, engine::Vec2 screen, engine::Vec2 reference = kReferenceSize) {
  if (!root) return;
  const float s = ReferenceScale(screen, reference);
  root->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  root->SetPivot({0.5f, 0.5f});
  root->SetSizeDelta(reference);
  root->SetAnchoredPosition({0, 0});
  root->SetLocalScale({s, s, 1});
}

// Keeps its (root) view fitted to the world's screen, refitting only when the screen size changes
// so an idle frame stays clean.
class ReferenceCanvasFitter : public engine::Component {
 public:
  explicit ReferenceCanvasFitter(engine::Vec2 reference = kReferenceSize) : reference_(reference) {}
  void Awake() override { Refit(); }
  void LateUpdate() override { Refit(); }
  void Refit() {
    auto* world = engine::World::Current();
    if (!world || !GetView()) return;
    const engine::Vec2 screen = world->ScreenSize();
    if (screen == fitted_) return;
    fitted_ = screen;
    FitReferenceCanvas(GetView(), screen, reference_);
  }

 private:
  engine::Vec2 reference_;
  engine::Vec2 fitted_{-1, -1};
};

}  // namespace platform
