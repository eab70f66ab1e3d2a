/*
 * Start hooks the check to the hub; a level already marked as announced is passed over.
 */
#include "game/shell/GameController.h"

#include "game/play/MatchedWordHandler.h"
#include "game/shell/GameEventController.h"

namespace game {

void GameController::Start() {
  if (auto* hub = GameEventController::Instance())
    hub->afterAddWordAnimation.Add(this, &GameController::checkCompletedWord);
}

void GameController::checkCompletedWord() {
  auto* matched = MatchedWordHandler::Instance();
  if (!matched || !matched->levelCompleted() || matched->completionAnnounced) return;
  if (auto* hub = GameEventController::Instance()) {
    // Handlers finish inside this call, so the level is recorded before the switch is requested.
    hub->LevelCompleted();
    hub->SwitchToCompleteGameScene(kSwitchDelay);
  }
}

}  // namespace game
