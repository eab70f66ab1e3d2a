#pragma once
// The settings page as a pop-up: it fades its shade in and plays its open animation (closing is
// blocked meanwhile), registers on the pop-up stack, and on close fades out and hides itself.
// A page hidden in the middle of its appear fade (a guide, a scene switch) clears the block, so it
// can always close again.
//
// Scene data: BackgroundShadow, settingViewAppearAnimationObject, settingViewDisppearAnimationObject,
// viewCanvas.

#include "engine/scene/SingleInstance.h"
#include "engine/tween/Tween.h"
#include "game/shell/ToolbarInterfaces.h"

namespace engine {
class CanvasGroup;
class Image;
class View;
}  // namespace engine

namespace game {

class SettingViewController : public engine::SingleInstance<SettingViewController>, public IPopupView {
 public:
  static constexpr float kFadeSeconds = 0.3f;
  static constexpr float kShadowAlpha = 0.8f;

  engine::Image* BackgroundShadow = nullptr;
  engine::View* settingViewAppearAnimationObject = nullptr;
  engine::View* settingViewDisppearAnimationObject = nullptr;
  engine::CanvasGroup* viewCanvas = nullptr;
  bool didCloseSetting = false;

  void OnEnable() override;
  void OnDisable() override;
  void CloseView() override;

 private:
  void Appear();
  void Disappear();
  void Animate(engine::View* play);

  engine::Tween shadowFade_;
};

}  // namespace game
