/*
 * Turns play events into changes of the balance held by GameData: a hint spends coins, while bonus
 * words, star words, chapters and reward videos add amounts taken from GameConfig. A reward needs
 * both objects; without either one a line is logged and the balance stays as it is. The reward
 * video is the one event this component subscribes to itself, and the one that also starts the
 * coin shower.
 */
#include "game/play/PlayerCoinManager.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/res/Resources.h"
#include "engine/scene/View.h"
#include "game/play/FlightPath.h"
#include "game/play/PlaySounds.h"
#include "game/services/GameConfig.h"
#include "game/shell/GUIEventHandler.h"
#include "game/state/GameData.h"
#include "game/ui/GUIBezierPathTool.h"

namespace game {
namespace {

// Callers must check the result for null; the log line is already written here.
GameData* Data() {
  auto* data = GameData::Instance();
  if (!data) engine::Log::Error("PlayerCoinManager: no GameData; the coin balance is not changed");
  return data;
}

GameConfig* Config() {
  auto* config = GameConfig::Instance();
  if (!config) engine::Log::Error("PlayerCoinManager: no game configuration; no coin amount is known");
  return config;
}

}  // namespace

void PlayerCoinManager::Start() {
  // Subscribed for the whole run, so a video that ends while no reward view shows still pays.
  if (auto* relay = GUIEventHandler::Instance())
    ForLife(relay->onRewardVideoCompleted.Add(this, &PlayerCoinManager::PlayerWatchRewardVideo));
}

// The price is the base hint price times the current multiplier, both from GameData, so a hint can
// be charged without a GameConfig.
void PlayerCoinManager::PlayerUseAHint() {
  if (auto* data = Data()) data->SpendCoin(GameData::priceForHint() * data->HintCostMultiply());
}

// The reward is per word: with a configured 2 coins, three bonus words pay 6.
void PlayerCoinManager::PlayerFindBonusWord(int bonusWordCnt) {
  auto* data = Data();
  auto* config = Config();
  if (data && config) data->GetCoin(config->BonusWordRewardCoins * static_cast<float>(bonusWordCnt));
}

void PlayerCoinManager::PlayerRevealStarWord(int starWordLength) {
  auto* data = Data();
  auto* config = Config();
  if (data && config) data->GetCoin(config->StarWordLetterRewardCoins * static_cast<float>(starWordLength));
}

void PlayerCoinManager::PlayerFinishChapter() {
  auto* data = Data();
  auto* config = Config();
  if (data && config) data->GetCoin(config->ChapterRewardCoins);
}

// The balance grows before the shower starts, so the flying coins are only a picture of the
// payment. A claimed video returns before both, with neither coins nor shower.
void PlayerCoinManager::PlayerWatchRewardVideo() {
  // A video the daily gift asked for is paid by the gift alone.
  if (auto* relay = GUIEventHandler::Instance(); relay && relay->RewardVideoClaimed()) return;
  auto* data = Data();
  auto* config = Config();
  if (data && config) data->GetCoin(config->VideoRewardCoins);
  PlayCoinAnimation();
}

void PlayerCoinManager::PlayCoinAnimation() {
  FlightPath::CoinShower(playViewPlace, coinGeneratePlace, coinTarget, coinTemplate, kShowerCoins, 0.5f);
}

}  // namespace game
