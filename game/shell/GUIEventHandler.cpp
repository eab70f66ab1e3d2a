/*
 * At start, subscribes the player state, if present, to the rating notice.
 */
#include "game/shell/GUIEventHandler.h"

#include "game/state/GameData.h"

namespace game {

void GUIEventHandler::Start() {
  if (auto* data = GameData::Instance()) onRateCompleted.Add(data, &GameData::RateCompleted);
}

}  // namespace game
