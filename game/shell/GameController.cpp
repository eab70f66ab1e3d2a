#include "game/shell/GameController.h"

#include "game/play/MatchedWordHandler.h"
#include "game/shell/GameEventController.h"
#include "game/shell/ScreenHooks.h"

namespace game {

void GameController::Start() {
  if (auto* hub = GameEventController::Instance())
    hub->afterAddWordAnimation.Add(this, &GameController::checkCompletedWord);
}

void GameController::checkCompletedWord() {
  auto* matched = MatchedWordHandler::Instance();
  if (!matched || !matched->levelCompleted() || matched->completionAnnounced) return;
  // Raised on the list itself, as the hub's own raise would.
  if (auto* hub = GameEventController::Instance()) hub->onLevelCompleted.Raise();
  ScreenHooks::SwitchToCompleteGameScene().Raise(kSwitchDelay);
}

}  // namespace game
