#include "game/shell/DisableApplicationEscape.h"

#include "game/shell/ApplicationController.h"

namespace game {

void DisableApplicationEscape::OnEnable() {
  auto* controller = ApplicationController::Instance();
  if (!controller) return;
  controller->SetDisableEscape(true);
  controller->onDisableEscapeValueChanged.Add(this, &DisableApplicationEscape::OnDisableEscapeValueChanged);
  subscribed_ = true;
}

void DisableApplicationEscape::OnDisable() {
  auto* controller = ApplicationController::Instance();
  if (!controller || !subscribed_) return;
  controller->onDisableEscapeValueChanged.Remove(this, &DisableApplicationEscape::OnDisableEscapeValueChanged);
  subscribed_ = false;
  controller->SetDisableEscape(false);
}

void DisableApplicationEscape::OnDisableEscapeValueChanged() {
  if (auto* controller = ApplicationController::Instance(); controller && !controller->disableEscape())
    controller->SetDisableEscape(true);
}

}  // namespace game
