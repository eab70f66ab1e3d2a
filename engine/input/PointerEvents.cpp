/*
 * Turns this frame's pointer state from Input into calls on components and buttons. Process
 * raycasts once, sends exit and enter callbacks by comparing the views under the pointer with
 * those of the last frame, and then handles press and release. The pressed and hovered views live
 * in one static PointerState between frames, so a release can be matched to an earlier press.
 * Down, up and click go through Send, which climbs from the view to the nearest ancestor with a
 * usable handler; enter and exit go to the views of the chain themselves.
 */
#include "engine/input/PointerEvents.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/draw/DrawList.h"
#include "engine/draw/Drawables.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Weak references, because a view may be gone by the next frame; a lock that fails simply skips
// it.
struct PointerState {
  std::weak_ptr<View> pressed;
  std::vector<std::weak_ptr<View>> hovered;  // the hovered target and its ancestors
};
PointerState& S() {
  static PointerState s;
  return s;
}

// A disabled HitShape does not end the search: an enabled raycast-target Image or Text on the same
// view still makes it a target.
bool TakesPointer(const View& v) {
  if (auto* hit = v.GetComponent<HitShape>(); hit && hit->enabled()) return true;
  if (auto* img = v.GetComponent<Image>(); img && img->enabled() && img->raycastTarget()) return true;
  if (auto* txt = v.GetComponent<Text>(); txt && txt->enabled() && txt->raycastTarget()) return true;
  return false;
}

// Disabled or inactive components are passed over, so an ancestor can answer in place of a view
// whose own handler is switched off. On success owner is the view where the handler was found.
template <typename H>
H* FindHandler(View* v, View** owner) {
  for (; v; v = v->Parent()) {
    for (auto& c : v->Components())
      if (c->isActiveAndEnabled())
        if (auto* h = dynamic_cast<H*>(c.get())) {
          *owner = v;
          return h;
        }
  }
  return nullptr;
}

template <typename H, typename F>
void Send(View* target, F&& call) {
  View* owner = nullptr;
  H* handler = FindHandler<H>(target, &owner);
  if (!handler) return;
  // Every component on that view with the interface gets the event.
  for (auto* h : owner->GetComponents<H>()) {
    auto* c = dynamic_cast<Component*>(h);
    // Checked again per handler, since an earlier one in this loop may have disabled this
    // component.
    if (c && c->isActiveAndEnabled()) call(h);
  }
}

}  // namespace

// An enabled HitShape decides the shape and the Image is then not consulted. A ring is tested as a
// full disc, so its hole counts as a hit.
bool PointerEvents::HitTest(const View& view, Vec2 position) {
  Vec2 local = view.WorldToLocal(position);
  Rect r = view.LocalRect();
  bool circle = false;
  float radius = 0;
  if (auto* hit = view.GetComponent<HitShape>(); hit && hit->enabled()) {
    circle = hit->kind() == HitShapeKind::Circle;
    radius = hit->radius();
  } else if (auto* img = view.GetComponent<Image>();
             img && (img->shape() == ImageShape::Circle || img->shape() == ImageShape::Ring)) {
    circle = true;
  }
  if (!circle) return r.Contains(local);
  // Without a positive radius the circle is the largest that fits: an 80 by 60 rect gives 30, so a
  // point 35 from the centre misses.
  if (radius <= 0) radius = std::min(r.width, r.height) / 2;
  return Vec2::Distance(local, r.center()) <= radius;
}

View* PointerEvents::Raycast(const World& world, Vec2 position) {
  auto list = BuildDrawList(world);
  // Backwards, because later items are drawn over earlier ones; the first hit is the topmost.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (!it->blocksPointer) continue;
    if (TakesPointer(*it->view) && HitTest(*it->view, position)) return it->view;
  }
  return nullptr;
}

bool PointerEvents::IsPointerOverUI(const World& world) { return Raycast(world, Input::mousePosition()) != nullptr; }

void PointerEvents::Process(World& world) {
  auto& s = S();
  const bool down = Input::GetMouseButtonDown(0);
  const bool held = Input::GetMouseButton(0);
  const bool up = Input::GetMouseButtonUp(0);
  // Leftover hovered views keep an idle frame going, so they still get their exit after a press
  // and release that fell in one frame.
  if (!down && !held && !up && s.hovered.empty()) return;
  const Vec2 pos = Input::mousePosition();
  View* target = Raycast(world, pos);
  // Enter and exit handlers see the press from before this frame; a new press replaces pressTarget
  // further down.
  PointerEventData data{pos, s.pressed.lock().get()};

  // Enter / exit, as the pointer moves between targets (while pressed, as for a finger).
  std::vector<View*> chain;
  // With nothing held or pressed the chain stays empty, and every view still hovered gets an exit.
  if (held || down)
    for (View* v = target; v; v = v->Parent()) chain.push_back(v);
  std::vector<std::weak_ptr<View>> newHovered;
  for (auto& w : s.hovered) {
    auto v = w.lock();
    if (!v) continue;
    bool still = false;
    for (View* c : chain) still = still || c == v.get();
    if (!still && !v->IsDestroyed()) {
      for (auto* h : v->GetComponents<IPointerExitHandler>())
        if (auto* c = dynamic_cast<Component*>(h); c && c->isActiveAndEnabled()) h->OnPointerExit(data);
    }
  }
  for (View* v : chain) {
    bool was = false;
    for (auto& w : s.hovered) was = was || w.lock().get() == v;
    if (!was) {
      for (auto* h : v->GetComponents<IPointerEnterHandler>())
        if (auto* c = dynamic_cast<Component*>(h); c && c->isActiveAndEnabled()) h->OnPointerEnter(data);
    }
    newHovered.push_back(v->Weak());
  }
  s.hovered = std::move(newHovered);

  if (down) {
    // Stored before the handlers run. A press on empty space clears it, so its release reaches no
    // view.
    s.pressed = target ? target->Weak() : std::weak_ptr<View>{};
    data.pressTarget = target;
    if (target) Send<IPointerDownHandler>(target, [&](IPointerDownHandler* h) { h->OnPointerDown(data); });
  }
  if (up) {
    // Up goes to the view that took the press, even if the pointer has since left it. The lock
    // keeps that view alive during the callbacks.
    auto pressed = s.pressed.lock();
    if (pressed && !pressed->IsDestroyed()) {
      Send<IPointerUpHandler>(pressed.get(), [&](IPointerUpHandler* h) { h->OnPointerUp(data); });
      // A click: released over the pressed view (or one of its children).
      if (target && (target == pressed.get() || target->IsChildOf(pressed.get()))) {
        Send<IPointerClickHandler>(pressed.get(), [&](IPointerClickHandler* h) { h->OnPointerClick(data); });
        View* owner = nullptr;
        for (View* v = pressed.get(); v; v = v->Parent())
          if (v->GetComponent<Button>()) {
            owner = v;
            break;
          }
        if (owner) {
          // A button under a non-interactable group ignores the tap.
          bool interactable = true;
          for (const auto& item : BuildDrawList(world))
            if (item.view == owner) interactable = item.interactable;
          // Runs after the click handlers, with a draw list built after them, so a group they made
          // non-interactable already blocks the button.
          if (interactable) owner->GetComponent<Button>()->Click();
        }
      }
    }
    s.pressed.reset();
  }
}

void PointerEvents::Reset() { S() = PointerState{}; }

}  // namespace engine
