#pragma once
// Keeps the device back key off while its view is shown: whatever clears the flag meanwhile (the
// end of the pause after a screen switch), it sets it again.

#include "engine/scene/Component.h"

namespace game {

class DisableApplicationEscape : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnDisableEscapeValueChanged();
  bool raised_ = false;
  engine::Connection valueWatch_;  // this one switched the escape off
};

}  // namespace game
