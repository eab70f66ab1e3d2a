/*
 * Runs the settings pop-up from enabling to hiding. OnEnable starts the appear fade and pushes the
 * view on the pop-up stack; CloseView pops it and starts the fade out, whose end deactivates the
 * view. Both directions share shadowFade_, and didCloseSetting blocks CloseView while either is
 * running.
 */
#include "game/screens/SettingViewController.h"

#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "engine/tween/Tweens.h"
#include "game/shell/UIViewController.h"

namespace game {

void SettingViewController::OnEnable() {
  Appear();
  if (auto* main = UIViewController::Instance()) main->PushViewToPresendingStack(GetView());
}

void SettingViewController::OnDisable() {
  // An appear fade cut short never clears the block itself.
  shadowFade_.Kill();
  didCloseSetting = false;
}

void SettingViewController::Animate(engine::View* play) {
  if (settingViewAppearAnimationObject) settingViewAppearAnimationObject->SetActive(false);
  if (settingViewDisppearAnimationObject) settingViewDisppearAnimationObject->SetActive(false);
  if (play) play->SetActive(true);
}

void SettingViewController::Appear() {
  // Disappear leaves the group at alpha 0, so a reopened page has to be made opaque again.
  if (viewCanvas) viewCanvas->SetAlpha(1);
  didCloseSetting = true;
  // A leftover close fade must not finish now, since its completion would deactivate the page that
  // is just opening.
  shadowFade_.Kill();
  if (BackgroundShadow) {
    engine::Color clear = BackgroundShadow->color();
    clear.a = 0;
    BackgroundShadow->SetColor(clear);
    shadowFade_ = engine::Tweens::Fade(BackgroundShadow, kShadowAlpha, kFadeSeconds).OnComplete([this] {
      didCloseSetting = false;
      if (settingViewAppearAnimationObject) settingViewAppearAnimationObject->SetActive(false);
    });
  } else {
    didCloseSetting = false;
  }
  Animate(settingViewAppearAnimationObject);
}

void SettingViewController::CloseView() {
  // Set during the appear fade and from the first close on, so a second tap cannot pop the stack
  // twice. OnDisable clears it for the next opening.
  if (didCloseSetting) return;
  didCloseSetting = true;
  if (auto* main = UIViewController::Instance()) main->PopPresendingViewMatchView(GetView());
  Disappear();
}

void SettingViewController::Disappear() {
  shadowFade_.Kill();
  engine::View* self = GetView();
  if (BackgroundShadow)
    shadowFade_ = engine::Tweens::Fade(BackgroundShadow, 0, kFadeSeconds).OnComplete([this, self] {
      if (settingViewDisppearAnimationObject) settingViewDisppearAnimationObject->SetActive(false);
      self->SetActive(false);
    });
  else
    self->SetActive(false);
  if (viewCanvas) engine::Tweens::Fade(viewCanvas, 0, kFadeSeconds);
  Animate(settingViewDisppearAnimationObject);
}

}  // namespace game
