#include "game/screens/LevelReplay.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "game/content/GameInfoHolder.h"
#include "game/content/LevelData.h"
#include "game/state/GameData.h"

namespace game {

int LevelReplay::Frontier() {
  const int unlock = engine::PlayerPrefs::GetInt(GameData::currentUnlockLevelKey, 1);
  return std::max(unlock, engine::PlayerPrefs::GetInt(FrontierKey, 0));
}

bool LevelReplay::Replaying() {
  return engine::PlayerPrefs::HasKey(FrontierKey) &&
         GameData::TryGetLastPlayingLevelOrder() < engine::PlayerPrefs::GetInt(FrontierKey, 0);
}

void LevelReplay::RestoreFrontier() {
  if (!engine::PlayerPrefs::HasKey(FrontierKey)) return;
  const int kept = engine::PlayerPrefs::GetInt(FrontierKey, 0);
  const int unlock = engine::PlayerPrefs::GetInt(GameData::currentUnlockLevelKey, 1);
  const int playing = GameData::TryGetLastPlayingLevelOrder();
  if (playing >= kept || kept > GameInfoHolder::LevelCount()) {
    // The replay has reached the frontier (or the kept number is not a level of this list).
    engine::PlayerPrefs::DeleteKey(FrontierKey);
    return;
  }
  if (unlock < kept) engine::PlayerPrefs::SetInt(GameData::currentUnlockLevelKey, kept);
}

bool LevelReplay::StartLevel(int level) {
  auto* levels = LevelData::Instance();
  auto* holder = GameInfoHolder::Instance();
  auto* data = GameData::Instance();
  if (!levels || !holder || !data) {
    engine::Log::Error("LevelReplay: the level list, current level or player state is missing");
    return false;
  }
  RestoreFrontier();
  const int frontier = Frontier();
  if (level < 1 || level > frontier || !GameInfoHolder::IsPlayableLevel(level)) {
    engine::Log::Warning("LevelReplay: level " + std::to_string(level) + " cannot be played now");
    return false;
  }
  if (level < frontier) engine::PlayerPrefs::SetInt(FrontierKey, frontier);
  const WordLevel* chosen = levels->Level(level);
  if (!chosen) {
    engine::Log::Warning("LevelReplay: level " + std::to_string(level) + " is missing from the level list");
    return false;
  }
  // The holder moves the level number and the saved progress with the level (the newest level's
  // progress is set aside during a replay and comes back with it).
  holder->SetCurrentLevel(*chosen);
  RestoreFrontier();
  return true;
}

}  // namespace game
