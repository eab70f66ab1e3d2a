/*
 * Assembles the common pieces of the screens out of engine views and components. Node and Fill
 * make bare views, the small makers such as Shape and Label attach one component to a view and
 * return it, and the pill, round button, bar and screen root are put together from those. No state
 * is kept between calls: callers get plain pointers into the view tree and set handlers, texts and
 * amounts through them.
 */
#include "scenes/Theme.h"

#include <algorithm>

#include "game/screens/ButtonPress.h"

namespace scenes::theme {

using engine::Color;
using engine::Vec2;
using engine::View;

// Scales each colour channel by 1 - t and keeps alpha: with t = 0.25, a channel of 0.8 becomes
// 0.6.
Color Deeper(Color c, float t) { return Color{c.r * (1 - t), c.g * (1 - t), c.b * (1 - t), c.a}; }

View* Node(const std::string& name, View* parent, Vec2 anchor, Vec2 position, Vec2 size) {
  View* v = View::Create(name, parent);
  v->SetAnchors(anchor, anchor);
  v->SetSize(size);
  v->SetAnchoredPosition(position);
  return v;
}

View* Fill(const std::string& name, View* parent, float left, float bottom, float right, float top) {
  View* v = View::Create(name, parent);
  v->Stretch(left, bottom, right, top);
  return v;
}

engine::Image* Picture(View* v, const std::string& sprite, Color color, bool raycast) {
  auto* image = v->AddComponent<engine::Image>();
  image->SetPicture(sprite);
  image->SetColor(color);
  image->SetRaycastTarget(raycast);
  return image;
}

engine::Image* Shape(View* v, engine::ImageShape shape, Color color, bool raycast) {
  auto* image = v->AddComponent<engine::Image>();
  image->SetShape(shape);
  image->SetColor(color);
  image->SetRaycastTarget(raycast);
  return image;
}

engine::Image* RoundedPanel(View* v, Color color, float radius, bool raycast) {
  auto* image = Shape(v, engine::ImageShape::RoundedRect, color, raycast);
  image->SetCornerRadius(radius);
  return image;
}

// The shadow is a sibling that copies the view's anchors, pivot, size and position once, so place
// and size the view before calling this; later moves of the view don't carry the shadow along.
View* DropShadow(View* v, float radius, float drop, Color color) {
  View* shadow = View::Create(v->Name() + "Shadow", v->Parent());
  shadow->SetAnchors(v->AnchorMin(), v->AnchorMax());
  shadow->SetPivot(v->Pivot());
  shadow->SetSizeDelta(v->SizeDelta());
  shadow->SetAnchoredPosition(v->AnchoredPosition() + Vec2{0, -drop});
  shadow->SetSiblingIndex(v->SiblingIndex());  // just below the view
  RoundedPanel(shadow, color, radius);
  return shadow;
}

engine::Text* Label(View* v, int size, Color color, bool bold, Color outline) {
  auto* text = v->AddComponent<engine::Text>();
  text->SetFontSize(size);
  text->SetBold(bold);
  text->SetColor(color);
  text->SetOutlineColor(outline);
  text->SetBestFit(true);
  // Best fit may shrink the text to a third of its size, but not below 12: size 64 gives 21, size
  // 30 gives 12.
  text->SetMinFontSize(std::max(12, size / 3));
  return text;
}

engine::Canvas* OwnLayer(View* v, int order) {
  auto* canvas = v->AddComponent<engine::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(order);
  return canvas;
}

Pill MakePill(View* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, Color bodyColor,
              Color textColor, const std::string& icon, Color iconColor, int fontSize) {
  Pill pill;
  // Half the height turns the ends into half circles: a height of 170 gives a radius of 85.
  const float radius = size.y / 2;
  // The pill is a frame holding its shadow and body, so that pressing it sinks both together.
  View* v = Node(name, parent, anchor, position, size);
  pill.view = v;
  // Both edges move down by 12, so the shadow keeps the body's size and shows as a strip beneath
  // it.
  View* shadow = Fill("Shadow", v, 0, -12, 0, 12);
  RoundedPanel(shadow, kDropShadow, radius);
  View* body = Fill("Body", v);
  // The body takes the raycast for the button, which sits on its parent frame; shadow, badge and
  // glyph leave theirs off.
  pill.body = RoundedPanel(body, bodyColor, radius, true);
  pill.button = v->AddComponent<engine::Button>();
  v->AddComponent<game::ButtonPress>();
  float left = size.y * 0.45f;
  if (!icon.empty()) {
    // The badge keeps 14 units clear above, below and at the left. At height 170 it is 142 wide
    // and centred at x = 85, the centre of the rounded end.
    const float disc = size.y - 28;
    View* badge = Node("Icon", body, {0, 0.5f}, {14 + disc / 2, 0}, {disc, disc});
    pill.icon = badge;
    pill.iconDisc = Shape(badge, engine::ImageShape::Circle, iconColor);
    View* glyph = Node("Glyph", badge, {0.5f, 0.5f}, {disc * 0.03f, 0}, {disc * 0.56f, disc * 0.56f});
    Picture(glyph, icon);
    // The label starts 18 units after the badge: 14 + 142 + 18 = 174 at height 170.
    left = 14 + disc + 18;
  }
  View* labelView = Fill("Label", body, left, 0, size.y * 0.45f, 0);
  pill.labelView = labelView;
  pill.label = Label(labelView, fontSize, textColor, true, Color::Clear());
  return pill;
}

RoundButton MakeRoundButton(View* parent, const std::string& name, Vec2 anchor, Vec2 position, float size,
                            const std::string& icon, Color disc) {
  RoundButton b;
  View* v = Node(name, parent, anchor, position, {size, size});
  b.view = v;
  b.disc = Shape(v, engine::ImageShape::Circle, disc, true);
  b.button = v->AddComponent<engine::Button>();
  v->AddComponent<game::ButtonPress>();
  View* glyph = Node("Icon", v, {0.5f, 0.5f}, {0, 0}, {size * 0.6f, size * 0.6f});
  b.icon = Picture(glyph, icon);
  return b;
}

engine::Image* MakeBar(View* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, Color track,
                       Color fill) {
  View* bar = Node(name, parent, anchor, position, size);
  RoundedPanel(bar, track, size.y / 2);
  View* fillView = Fill("Fill", bar);
  auto* image = RoundedPanel(fillView, fill, size.y / 2);
  image->SetFillMethod(engine::FillMethod::Horizontal);
  // Bars start empty; the caller moves them through the returned image's fill amount.
  image->SetFillAmount(0);
  return image;
}

ScreenRoot MakeScreenRoot(View* canvas, const std::string& name) {
  ScreenRoot root;
  root.view = View::Create(name, canvas);
  root.view->Stretch();
  root.canvas = OwnLayer(root.view, 0);
  root.group = root.view->AddComponent<engine::CanvasGroup>();
  root.group->SetAlpha(0);
  return root;
}

}  // namespace scenes::theme
