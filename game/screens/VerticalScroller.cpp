/*
 * Scrolls a content view vertically inside a viewport by dragging, with a glide after release and
 * a spring back at the ends. Update runs one of three phases per frame: following the held
 * pointer, returning from beyond an end, or gliding on velocity_. All work on offset_, which Apply
 * writes to the content; 0 is one end and MaxOffset the other.
 */
#include "game/screens/VerticalScroller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"

namespace game {

float VerticalScroller::MaxOffset() const {
  const float visible = viewport ? viewport->Size().y : 0;
  // Content of 1000 in a viewport of 800 can move by 200; content that fits gives 0 and has
  // nowhere to scroll.
  return std::max(0.f, contentHeight - visible);
}

void VerticalScroller::SetOffset(float offset) {
  offset_ = std::clamp(offset, 0.f, MaxOffset());
  velocity_ = 0;
  Apply();
}

void VerticalScroller::Apply() {
  if (content) content->SetAnchoredPosition({content->AnchoredPosition().x, offset_});
}

bool VerticalScroller::PressStartsHere() const {
  auto* world = engine::World::Current();
  if (!world || !viewport) return false;
  // Only a press that lands on the list itself, not on a page or guide above it.
  engine::View* hit = engine::PointerEvents::Raycast(*world, engine::Input::mousePosition());
  return hit && (hit == viewport || hit->IsChildOf(viewport));
}

bool VerticalScroller::SuppressTap() const {
  // True only in the frame of a release. The distance is checked again because Update does not
  // follow movement made in that last frame.
  if (!engine::Input::GetMouseButtonUp(0) || engine::Input::GetMouseButtonDown(0)) return false;
  return dragged_ || std::fabs(engine::Input::mousePosition().y - pressY_) > kTapSlop;
}

void VerticalScroller::OnDisable() {
  pressed_ = false;
  velocity_ = 0;
}

void VerticalScroller::Update() {
  const float dt = engine::Time::unscaledDeltaTime();
  const float y = engine::Input::mousePosition().y;
  const float top = MaxOffset();
  if (engine::Input::GetMouseButtonDown(0) && PressStartsHere()) {
    pressed_ = true;
    dragged_ = false;
    pressY_ = lastY_ = y;
    velocity_ = 0;
  }
  if (pressed_ && engine::Input::GetMouseButton(0)) {
    const float delta = y - lastY_;
    lastY_ = y;
    if (std::fabs(y - pressY_) > kTapSlop) dragged_ = true;
    if (dragged_) {
      const bool outside = offset_ < 0 || offset_ > top;
      // Only this frame's movement is added, so the list does not jump by the tap tolerance when a
      // drag begins.
      offset_ += outside ? delta * kRubber : delta;
      // Smoothing lets a pause before release fade the glide: a velocity of 1000 drops to 600
      // after one frame without movement.
      if (dt > 0) velocity_ = 0.6f * velocity_ + 0.4f * (delta / dt);
      Apply();
    }
    return;
  }
  if (pressed_) pressed_ = false;  // released (or the press was lost)

  if (offset_ < 0 || offset_ > top) {
    // Spring back to the nearer end.
    const float end = offset_ < 0 ? 0.f : top;
    // The power of dt makes the spring independent of the frame rate: after one second 0.05% of
    // the overshoot is left. The last half unit is snapped.
    offset_ = end + (offset_ - end) * std::pow(0.0005f, dt);
    if (std::fabs(offset_ - end) < 0.5f) offset_ = end;
    velocity_ = 0;
    Apply();
    return;
  }
  if (std::fabs(velocity_) > 5) {
    // A glide may run past an end here; the next Update then springs back and drops the velocity.
    offset_ += velocity_ * dt;
    velocity_ *= std::pow(kDeceleration, dt);
    Apply();
  } else {
    velocity_ = 0;
  }
}

}  // namespace game
