/*
 * Fades the backdrop and switches between an appear and a disappear object. OnEnable starts the
 * opening; CloseView starts the closing and deactivates the view when the fade ends, or at once
 * without a backdrop.
 */
#include "game/ui/GUIShadowViewController.h"

#include "engine/tween/Tweens.h"

namespace game {

void GUIShadowViewController::OnEnable() {
  if (BackgroundShadow) engine::Tweens::Fade(BackgroundShadow, 0.8f, 0.5f);
  // Off and then on again, so the object's enable callbacks run even if it was already active.
  if (settingViewAppearAnimationObject) settingViewAppearAnimationObject->SetActive(false);
  if (settingViewDisppearAnimationObject) settingViewDisppearAnimationObject->SetActive(false);
  if (settingViewAppearAnimationObject) settingViewAppearAnimationObject->SetActive(true);
}

void GUIShadowViewController::CloseView() {
  // The view may be destroyed during the half-second fade, so the callback holds it weakly.
  auto weak = GetView()->Weak();
  if (BackgroundShadow) {
    engine::Tweens::Fade(BackgroundShadow, 0.f, 0.5f).OnComplete([weak] {
      if (auto v = weak.lock()) v->SetActive(false);
    });
  } else {
    GetView()->SetActive(false);
  }
  if (settingViewAppearAnimationObject) settingViewAppearAnimationObject->SetActive(false);
  if (settingViewDisppearAnimationObject) {
    // The same off-and-on restart as in OnEnable.
    settingViewDisppearAnimationObject->SetActive(false);
    settingViewDisppearAnimationObject->SetActive(true);
  }
}

}  // namespace game
