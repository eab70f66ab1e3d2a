#include "game/shell/DisableApplicationEscape.h"

#include "game/shell/ApplicationController.h"

namespace game {

void DisableApplicationEscape::OnEnable() {
  auto* controller = ApplicationController::Instance();
  if (!controller) return;
  controller->SetDisableEscape(true);
  valueWatch_ = WhileEnabled(
      controller->onDisableEscapeValueChanged.Add(this, &DisableApplicationEscape::OnDisableEscapeValueChanged));
  raised_ = true;
}

void DisableApplicationEscape::OnDisable() {
  auto* controller = ApplicationController::Instance();
  if (!controller || !raised_) return;
  raised_ = false;
  valueWatch_.Disconnect();  // before the flag goes off, or the watch would set it again
  controller->SetDisableEscape(false);
}

void DisableApplicationEscape::OnDisableEscapeValueChanged() {
  if (auto* controller = ApplicationController::Instance(); controller && !controller->disableEscape())
    controller->SetDisableEscape(true);
}

}  // namespace game
