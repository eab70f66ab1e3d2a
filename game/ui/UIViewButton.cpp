/*
 * Shows press feedback from pointer events, and replays keyframe views for the toolbar button. A
 * press either shows the picture at once or schedules it by name, and a release cancels what is
 * pending.
 */
#include "game/ui/UIViewButton.h"

#include "engine/tween/Tweens.h"

namespace game {

void UIViewButton::Awake() {
  // The name must match the one given to Invoke and CancelInvoke.
  RegisterInvoke("ShowPointerDownImage", [this] { ShowPointerDownImage(); });
}

void UIViewButton::ShowPointerDownImage() {
  // Checked again here because a delayed call runs after the press that scheduled it.
  if (pointerDown && pointerDownImage) pointerDownImage->SetActive(true);
}

void UIViewButton::OnPointerDown(const engine::PointerEventData&) {
  pointerDown = true;
  if (DelayShowPointerDownImage)
    Invoke("ShowPointerDownImage", 0.3f);
  else
    ShowPointerDownImage();
}

void UIViewButton::OnPointerUp(const engine::PointerEventData&) {
  pointerDown = false;
  CancelInvoke("ShowPointerDownImage");
  if (pointerDownImage) pointerDownImage->SetActive(false);
}

void UIViewButton::OnPointerClick(const engine::PointerEventData&) {
  if (!ScaleWhenPointerClick) return;
  auto* v = GetView();
  auto s = engine::Tweens::Sequence();
  s.Append(engine::Tweens::Scale(v, 1.25f, 0.3f)).Append(engine::Tweens::Scale(v, 1.f, 0.25f));
}

void UIViewAnimatableButton::Restart(const std::vector<engine::View*>& views) {
  for (auto* v : views) {
    if (!v) continue;
    // An active view is switched off first, so that switching it on is a real change and its
    // animation restarts.
    if (v->ActiveSelf()) v->SetActive(false);
    v->SetActive(true);
  }
}

void UIViewAnimatableButton::Enter() {
  Restart(EnterAnimationControlObject);
  didEnter = true;
}

void UIViewAnimatableButton::Evacuate() {
  Restart(EvacuateAnimationControlObject);
  didEnter = false;
}

}  // namespace game
