/*
 * Scales the view on press and release, killing the running tween first so that two never compete.
 * OnDisable restores full scale at once, so a button hidden while pressed doesn't come back small.
 */
#include "game/screens/ButtonPress.h"

#include "engine/scene/View.h"
#include "engine/tween/Tweens.h"

namespace game {

void ButtonPress::OnPointerDown(const engine::PointerEventData&) {
  engine::Tweens::Kill(GetView());
  engine::Tweens::Scale(GetView(), pressedScale, 0.08f);
}

void ButtonPress::OnPointerUp(const engine::PointerEventData&) {
  engine::Tweens::Kill(GetView());
  engine::Tweens::Scale(GetView(), 1.f, 0.25f).SetEase(engine::Ease::OutBack);
}

void ButtonPress::OnDisable() {
  engine::Tweens::Kill(GetView());
  GetView()->SetLocalScale({1, 1, 1});
}

}  // namespace game
