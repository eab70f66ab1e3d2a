#include "game/content/GameInfoHolder.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "game/content/Chapters.h"
#include "game/content/LevelData.h"
#include "game/content/WordDictionary.h"
#include "game/services/GameConfig.h"
#include "game/shell/GameEventController.h"
#include "game/state/GameData.h"
#include "game/state/KeptLevelProgress.h"
#include "game/state/PendingRewards.h"

namespace game {

int GameInfoHolder::LevelCount() {
  auto* levels = LevelData::Instance();
  return levels ? static_cast<int>(levels->allLevelsData.size()) : 0;
}

bool GameInfoHolder::IsPlayableLevel(int levelOrder) {
  return levelOrder >= 1 && static_cast<long long>(levelOrder) + 2 < LevelCount();
}

void GameInfoHolder::Awake() { RestorePlayingLevel(); }

void GameInfoHolder::SetCurrentLevel(const WordLevel& level) {
  auto* data = GameData::Instance();
  // The first level of a run is the stored one and moves nothing, so progress survives a restart.
  const bool moves =
      (_currentLevel && _currentLevel->order != level.order) || (data && data->LastPlayingLevelOrder() != level.order);
  if (moves) {
    if (data) {
      // The saved rows, hints and bonus words belong to the level to play; leaving the newest
      // level for an earlier one sets them aside until the player is back.
      const int leaving = data->LastPlayingLevelOrder();
      const int newest =
          std::max(data->UnlockLevel(), engine::PlayerPrefs::GetInt(GameData::replayFrontierLevelKey, 0));
      if (level.order < leaving && leaving >= newest) KeptLevelProgress::Keep(leaving);
      data->SetLastPlayingLevelOrder(level.order);
      data->ResetMatchedWord();
      data->ResetDictionaryBonus();
    } else {
      engine::Log::Error("GameInfoHolder: no GameData; the level number cannot follow the level");
    }
  }
  _currentLevel = level;
  KeptLevelProgress::Return(level.order);
}

void GameInfoHolder::RestorePlayingLevel() {
  auto* levels = LevelData::Instance();
  const int count = LevelCount();
  GameData::RepairStoredLevels(count);
  const int n =
      GameData::Instance() ? GameData::Instance()->LastPlayingLevelOrder() : GameData::TryGetLastPlayingLevelOrder();
  // A stored number at or past the end (a language with fewer levels) keeps no current level;
  // one below 1 can only come from a damaged store and is refused the same way.
  if (n < 1 || n >= count) {
    engine::Log::Warning("GameInfoHolder: level " + std::to_string(n) + " is not in the level list of " +
                         std::to_string(count) + " levels; no current level");
    return;
  }
  // A broken line leaves no level with its number: play on from the next one.
  const WordLevel* level = levels->LevelFrom(n);
  if (!level) {
    engine::Log::Warning("GameInfoHolder: no level at or after " + std::to_string(n) + "; no current level");
    return;
  }
  if (level->order != n) {
    engine::Log::Warning("GameInfoHolder: level " + std::to_string(n) + " is missing from the level list; level " +
                         std::to_string(level->order) + " follows");
    // The stored number follows, so that finishing this level leads past it.
    if (auto* data = GameData::Instance()) data->SetLastPlayingLevelOrder(level->order);
  }
  SetCurrentLevel(*level);
}

void GameInfoHolder::saveCompletedLevelInfo() {
  _completedLevel = _currentLevel;
  auto* data = GameData::Instance();
  if (!data) {
    engine::Log::Error("GameInfoHolder: no GameData; the completed level is not recorded");
    return;
  }
  lastUnlockLevel = data->UnlockLevel();
  RecordEarnedRewards();
  // Past the last level the write is ignored and the number stays.
  data->SetLastPlayingLevelOrder(data->LastPlayingLevelOrder() + 1);
}

void GameInfoHolder::RecordEarnedRewards() const {
  // Only a first completion earns: bonus words found in a replay pay nothing, and a replayed
  // chapter end has no reward.
  const int order = _completedLevel ? _completedLevel->order : 0;
  if (order <= 0 || order != lastUnlockLevel) return;
  auto* config = GameConfig::Instance();
  if (!config) engine::Log::Error("GameInfoHolder: no game configuration; the level's rewards are not known");
  auto* dictionary = WordDictionary::Instance();
  const int words = dictionary ? static_cast<int>(dictionary->playerDiscoveredBonusWord.size()) : 0;
  const float bonusCoins = config ? config->BonusWordRewardCoins * static_cast<float>(words) : 0;
  const float chapterCoins = config && Chapters::IsChapterLastLevel(order) ? config->ChapterRewardCoins : 0;
  PendingRewards::Record(order, words, bonusCoins, chapterCoins);
}

void GameInfoHolder::GoToNextLevel() {
  if (auto* hub = GameEventController::Instance()) hub->BeforeGoToNextLevel();
  RestorePlayingLevel();
}

}  // namespace game
