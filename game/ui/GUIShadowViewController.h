#pragma once
// The dimmed backdrop behind a pop-up page: it fades in when the page shows and out when it closes.

#include "engine/draw/Drawables.h"
#include "engine/scene/Component.h"
#include "engine/scene/View.h"

namespace game {

class ICloseView {
 public:
  virtual ~ICloseView() = default;
  virtual void CloseView() = 0;
};

class GUIShadowViewController : public engine::Component, public ICloseView {
 public:
  engine::Image* BackgroundShadow = nullptr;
  engine::View* settingViewAppearAnimationObject = nullptr;
  engine::View* settingViewDisppearAnimationObject = nullptr;

  void OnEnable() override;
  void CloseView() override;
};

}  // namespace game
