#include "game/shell/GameEventController.h"

#include "engine/core/Log.h"
#include "game/content/GameInfoHolder.h"
#include "game/play/BonusWordBtn.h"
#include "game/state/GameData.h"

namespace game {

GameEventController::LaterWiring& GameEventController::Later() {
  static LaterWiring wiring;
  return wiring;
}

void GameEventController::Start() {
  // The order matters: on level completion the completed level is recorded before the saved
  // matched words go, and on a bonus word the button is shown before its counter changes.
  GameData* data = GameData::Instance();
  GameInfoHolder* info = GameInfoHolder::Instance();
  BonusWordBtn* bonusBtn = BonusWordBtn::Instance();
  if (!data) engine::Log::Warning("GameEventController: no GameData to wire");
  if (!info) engine::Log::Warning("GameEventController: no GameInfoHolder to wire");

  if (data) {
    onBeforeGotoNextLevel.Add(data, &GameData::ResetMatchedWord);
    onBeforeGotoNextLevel.Add(data, &GameData::ResetDictionaryBonus);
  }
  if (info) onLevelCompleted.Add(info, &GameInfoHolder::saveCompletedLevelInfo);
  if (data) {
    onLevelCompleted.Add(data, &GameData::ResetMatchedWord);
    onLevelCompleted.Add(data, &GameData::ResetDictionaryBonus);
  }
  Later().showBonusWordBtn.Raise(*this);
  Later().showIAPViewOnCoinNotEnough.Raise(*this);
  if (bonusBtn) onBonusWordReveal.Add(bonusBtn, &BonusWordBtn::FoundNewBonusWord);
  Later().guideOnBonusWordReveal.Raise(*this);
  Later().disableButtonOnGameComplete.Raise(*this);
  if (data) onPlayerUseHint.Add(data, &GameData::OnHintSuccess);
  Later().reportHintUse.Raise(*this);
  Later().sceneManagerOnLevelCompleted.Raise(*this);
}

}  // namespace game
