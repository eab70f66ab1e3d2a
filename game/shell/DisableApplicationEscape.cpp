#include "game/shell/DisableApplicationEscape.h"

#include "game/shell/ApplicationController.h"

namespace game {

void DisableApplicationEscape::OnEnable() {
  auto* controller = ApplicationController::Instance();
  if (!controller || holding_) return;
  controller->HoldEscape();
  holding_ = controller;
}

void DisableApplicationEscape::OnDisable() {
  // Given back to the controller that took it, if it is still the one running.
  if (holding_ && holding_ == ApplicationController::Instance()) holding_->ReleaseEscape();
  holding_ = nullptr;
}

}  // namespace game
