/*
 * Anchors the view to its parent's corners at Start; margins of -1 become offsets (-1, -1) and (1,
 * 1).
 */
#include "game/ui/ExpandView.h"

namespace game {

void ExpandView::Start() {
  auto* v = GetView();
  v->SetAnchors({0, 0}, {1, 1});
  SetRect(v, -1, -1, -1, -1);
}

void ExpandView::SetRect(engine::View* view, float left, float top, float right, float bottom) {
  if (!view) return;
  view->SetOffsetMin({left, bottom});
  view->SetOffsetMax({-right, -top});
}

}  // namespace game
