/*
 * Sizes a view to cover the screen without changing its proportions. Apply measures the ratio once
 * and picks the controlling side; Fit then derives the other side from it, at once and again on
 * each LateUpdate.
 */
#include "game/ui/RatioFitters.h"

#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "game/ui/ExpandView.h"

namespace game {

void AspectScaleRect::Apply() {
  auto* v = GetView();
  auto* w = engine::World::Current();
  if (!v || !w) return;
  const engine::Vec2 screen = w->ScreenSize();
  // Read before the anchors change, since stretching the view would lose the proportions to keep.
  const engine::Vec2 size = v->Size();
  if (screen.y <= 0 || size.y <= 0) return;
  const float S = screen.x / screen.y;
  const float V = size.x / size.y;
  v->SetPivot({0.5f, 0.5f});
  // On a 1080 x 1920 screen S is 0.5625; a square view has V = 1, so height controls and the width
  // becomes about 1920, which covers 1080.
  widthControls = S >= V;
  if (widthControls)
    v->SetAnchors({0, 0.5f}, {1, 0.5f});
  else
    v->SetAnchors({0.5f, 0}, {0.5f, 1});
  ExpandView::SetRect(v, -2, -2, -2, -2);
  ratio = V;
  applied = true;
  Fit();
}

void AspectScaleRect::Fit() {
  if (!applied || ratio <= 0) return;
  auto* v = GetView();
  engine::Vec2 s = v->Size();
  // The fitter: the controlling side stays as anchored, the other follows the ratio.
  if (widthControls) {
    const float h = s.x / ratio;
    if (std::abs(h - s.y) > 0.01f) v->SetSizeDelta({v->SizeDelta().x, h});
  } else {
    const float wdt = s.y * ratio;
    if (std::abs(wdt - s.x) > 0.01f) v->SetSizeDelta({wdt, v->SizeDelta().y});
  }
}

void AspectRatioFillView::Start() {
  auto* img = GetView()->GetComponent<engine::Image>();
  if (img && !img->sprite().empty()) Apply();
}

}  // namespace game
