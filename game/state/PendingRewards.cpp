#include "game/state/PendingRewards.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "game/state/GameData.h"

namespace game {
namespace {

using engine::PlayerPrefs;

// Adds coins to the balance; through GameData when it runs, so the counter and the sync follow.
void Credit(float coins) {
  if (auto* data = GameData::Instance()) {
    data->GetCoin(coins);
    return;
  }
  PlayerPrefs::SetFloat(GameData::playerCointKey, PlayerPrefs::GetFloat(GameData::playerCointKey, 200) + coins);
}

}  // namespace

void PendingRewards::Clear() {
  PlayerPrefs::DeleteKey(BonusWordsKey);
  PlayerPrefs::DeleteKey(BonusCoinsKey);
  PlayerPrefs::DeleteKey(ChapterCoinsKey);
  PlayerPrefs::DeleteKey(LevelKey);
}

void PendingRewards::Record(int level, int bonusWords, float bonusCoins, float chapterCoins) {
  // A record left by an earlier level (its flight cut short) is paid, not overwritten.
  if (Any()) PayAll();
  if (bonusCoins <= 0 && chapterCoins <= 0) return;
  PlayerPrefs::SetInt(LevelKey, level);
  if (bonusCoins > 0) {
    PlayerPrefs::SetInt(BonusWordsKey, bonusWords);
    PlayerPrefs::SetFloat(BonusCoinsKey, bonusCoins);
  }
  if (chapterCoins > 0) PlayerPrefs::SetFloat(ChapterCoinsKey, chapterCoins);
}

int PendingRewards::Level() { return PlayerPrefs::GetInt(LevelKey, 0); }
int PendingRewards::BonusWords() { return PlayerPrefs::GetInt(BonusWordsKey, 0); }
float PendingRewards::BonusCoins() { return PlayerPrefs::GetFloat(BonusCoinsKey, 0); }
float PendingRewards::ChapterCoins() { return PlayerPrefs::GetFloat(ChapterCoinsKey, 0); }
bool PendingRewards::Any() { return PlayerPrefs::HasKey(LevelKey); }

void PendingRewards::ClearIfEmpty() {
  if (!PlayerPrefs::HasKey(BonusCoinsKey) && !PlayerPrefs::HasKey(ChapterCoinsKey)) PlayerPrefs::DeleteKey(LevelKey);
}

// Credit first, then clear: the two writes follow each other at once, and the order keeps the
// coins if the game dies between them.
float PendingRewards::PayBonus() {
  const float coins = BonusCoins();
  if (coins > 0) Credit(coins);
  PlayerPrefs::DeleteKey(BonusCoinsKey);
  PlayerPrefs::DeleteKey(BonusWordsKey);
  ClearIfEmpty();
  return std::max(coins, 0.f);
}

float PendingRewards::PayChapter() {
  const float coins = ChapterCoins();
  if (coins > 0) Credit(coins);
  PlayerPrefs::DeleteKey(ChapterCoinsKey);
  ClearIfEmpty();
  return std::max(coins, 0.f);
}

float PendingRewards::PayAll() {
  if (!Any()) return 0;
  const int level = Level();
  const int reached = std::max(PlayerPrefs::GetInt(GameData::currentUnlockLevelKey, 1),
                               PlayerPrefs::GetInt(GameData::replayFrontierLevelKey, 0));
  if (reached <= level) {
    engine::Log::Warning("PendingRewards: the reward of level " + std::to_string(level) +
                         " came without its level advance; it is dropped");
    Clear();
    return 0;
  }
  const float coins = std::max(BonusCoins(), 0.f) + std::max(ChapterCoins(), 0.f);
  if (coins > 0) {
    engine::Log::Info("PendingRewards: " + std::to_string(static_cast<int>(coins)) + " coins of level " +
                      std::to_string(level) + " paid");
    Credit(coins);
  }
  Clear();
  return coins;
}

}  // namespace game
