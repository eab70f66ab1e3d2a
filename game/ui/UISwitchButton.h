#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/View.h"

namespace game {

// A two-state switch: the knob slides between two positions and the matching label shows.
class UISwitchButton : public engine::Component {
 public:
  engine::View* xiaobaidian = nullptr;  // the knob
  engine::Vec2 onPosition, offPosition;
  engine::View* onText = nullptr;
  engine::View* offText = nullptr;

  void SetButtonState(bool isOn) {
    if (xiaobaidian) xiaobaidian->SetAnchoredPosition(isOn ? onPosition : offPosition);
    if (onText) onText->SetActive(isOn);
    if (offText) offText->SetActive(!isOn);
  }
};

}  // namespace game
