/*
 * Flattens the view tree into a list sorted for drawing, and positions the children of layout
 * groups. BuildDrawList walks each root depth-first, passing inherited alpha, pointer flags and
 * sorting order down, then sorts by order. LayoutGroup::Arrange is separate from that walk and
 * only moves views.
 */
#include "engine/draw/DrawList.h"

#include <algorithm>
#include <type_traits>

#include "engine/draw/Drawables.h"
#include "engine/scene/World.h"

namespace engine {

DrawParts FindDrawParts(const View& view) {
  DrawParts parts;
  // The slot's own type picks the cast, and a filled slot is kept, so the first live component
  // wins. The cast is unchecked: a class must return the drawRole that matches its type.
  auto first = [](auto*& slot, Component* c) {
    if (!slot) slot = static_cast<std::remove_reference_t<decltype(slot)>>(c);
  };
  for (const auto& owned : view.Components()) {
    Component* c = owned.get();
    if (c->IsDestroyed()) continue;
    switch (c->drawRole()) {
      case DrawRole::None:
        break;
      case DrawRole::Canvas:
        first(parts.canvas, c);
        break;
      case DrawRole::Image:
        first(parts.image, c);
        break;
      case DrawRole::Text:
        first(parts.text, c);
        break;
      case DrawRole::CanvasGroup:
        first(parts.group, c);
        break;
      case DrawRole::LineRenderer:
        first(parts.line, c);
        break;
    }
  }
  return parts;
}

namespace {

// The inherited values are passed by copy, so a change reaches this view and its subtree but not
// its siblings. seq is a reference because numbering runs on across the whole tree. An early
// return drops the entire subtree.
void Walk(View* v, float alpha, bool blocks, bool interactable, int order, int& seq, std::vector<DrawItem>& out) {
  if (!v->ActiveInHierarchy() || v->IsDestroyed() || v->Layer() == kInvisibleLayer) return;
  const DrawParts parts = FindDrawParts(*v);
  if (auto* canvas = parts.canvas; canvas && canvas->enabled()) {
    // A nested canvas without overrideSorting keeps the inherited order; a canvas on a root view
    // sets its own regardless.
    if (canvas->overrideSorting() || !v->Parent()) order = canvas->sortingOrder();
  }
  // Zero means the line has no order of its own. Any other value beats the canvas and is also
  // inherited by the children.
  if (auto* line = parts.line; line && line->sortingOrder() != 0) order = line->sortingOrder();
  if (auto* group = parts.group; group && group->enabled()) {
    alpha *= group->alpha();
    // Once an ancestor has turned a flag off, no group further down can turn it on again.
    blocks = blocks && group->blocksRaycasts();
    interactable = interactable && group->interactable();
  }
  out.push_back({v, alpha, blocks, interactable, order, seq++, parts.image, parts.text, parts.line});
  for (std::size_t i = 0; i < v->ChildCount(); ++i) Walk(v->Child(i), alpha, blocks, interactable, order, seq, out);
}

}  // namespace

std::vector<DrawItem> BuildDrawList(const World& world) {
  std::vector<DrawItem> out;
  int seq = 0;
  for (View* root : world.Roots()) Walk(root, 1.f, true, true, 0, seq, out);
  // Stability matters: items with equal order must stay in depth-first order, so children draw
  // over their parents.
  std::stable_sort(out.begin(), out.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.sortingOrder < b.sortingOrder; });
  return out;
}

void LayoutGroup::Arrange() {
  View* v = GetView();
  if (!v) return;
  std::vector<View*> kids;
  for (View* c : v->Children())
    if (c->ActiveSelf()) kids.push_back(c);
  // Also protects the size() - 1 below, which would wrap round for an empty list.
  if (kids.empty()) return;
  const bool horizontal = axis_ == LayoutAxis::Horizontal;
  float total = 0;
  for (View* c : kids) total += horizontal ? c->Size().x : c->Size().y;
  total += spacing_ * static_cast<float>(kids.size() - 1);
  // Example for a centred row: centre x 0, widths 100 and 50, spacing 10. The total is 160 and the
  // cursor starts at -80. With pivots at 0.5 the first child lands at -30, the cursor moves to 30
  // and the second lands at 55.
  Rect r = v->LocalRect();
  float cursor;
  if (horizontal)
    cursor = centered_ ? r.center().x - total / 2 : r.xMin() + paddingLeft_;
  else
    cursor = centered_ ? r.center().y + total / 2 : r.yMax() - paddingTop_;
  for (View* c : kids) {
    Vec2 s = c->Size();
    Vec3 p = c->LocalPosition();
    if (horizontal) {
      float x = cursor + s.x * c->Pivot().x;
      // The pivot term puts the child's middle, not its pivot, on the centre line. Uncentred, the
      // cross position is left as it was.
      float y = centered_ ? r.center().y + (c->Pivot().y - 0.5f) * s.y : p.y;
      c->SetLocalPosition({x, y, p.z});
      cursor += s.x + spacing_;
    } else {
      // A column runs downwards from its top edge, so the cursor is the child's top and falls
      // after each one.
      float y = cursor - s.y * (1 - c->Pivot().y);
      float x = centered_ ? r.center().x + (c->Pivot().x - 0.5f) * s.x : p.x;
      c->SetLocalPosition({x, y, p.z});
      cursor -= s.y + spacing_;
    }
  }
}

}  // namespace engine
