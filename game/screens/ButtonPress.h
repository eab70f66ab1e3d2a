#pragma once
// Press feedback for the screens' buttons: the view sinks a little while pressed and springs back
// on release.

#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"

namespace game {

class ButtonPress : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  float pressedScale = 0.94f;

  void OnPointerDown(const engine::PointerEventData&) override;
  void OnPointerUp(const engine::PointerEventData&) override;
  void OnDisable() override;
};

}  // namespace game
