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
    relay->onRewardVideoCompleted.Add(this, &PlayerCoinManager::PlayerWatchRewardVideo);
}

void PlayerCoinManager::OnDestroy() {
  if (auto* relay = GUIEventHandler::Instance())
    relay->onRewardVideoCompleted.Remove(this, &PlayerCoinManager::PlayerWatchRewardVideo);
}

void PlayerCoinManager::PlayerUseAHint() {
  if (auto* data = Data()) data->SpendCoin(GameData::priceForHint() * data->HintCostMultiply());
}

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

void PlayerCoinManager::PlayerWatchRewardVideo() {
  auto* data = Data();
  auto* config = Config();
  if (data && config) data->GetCoin(config->VideoRewardCoins);
  PlayCoinAnimation();
}

void PlayerCoinManager::PlayCoinAnimation() {
  if (!coinGeneratePlace || !playViewPlace || !coinTarget || coinTemplate.empty() ||
      !engine::Resources::HasPrefab(coinTemplate))
    return;
  const float w = coinGeneratePlace->Size().x;
  const float h = w / 2;
  for (int i = 0; i < kShowerCoins; ++i) {
    engine::View* coin = engine::Resources::Instantiate(coinTemplate, playViewPlace);
    if (!coin) return;
    coin->SetLocalPosition(engine::Vec3::Zero());
    const float s = engine::Random::Range(0.7692308f, 0.7769231f);
    coin->SetLocalScale(engine::Vec3::One() * s);
    const float x = engine::Random::Range(-h, h);
    const float y = engine::Random::Range(-h, h);
    coin->SetAnchoredPosition(coinGeneratePlace->AnchoredPosition() + engine::Vec2{x, y});
    coin->SetActive(true);

    // A bend towards the lower-left corner of the two ends, so the coins swing in.
    const engine::Vec3 p = coin->Position();
    const engine::Vec3 t = coinTarget->Position();
    const engine::Vec3 corner{std::min(p.x, t.x), std::min(p.y, t.y), p.z};
    const engine::Vec3 bend = engine::Vec3::Lerp(corner, (p + t) / 2, 0.6f);
    const auto points = GUIBezierPathTool::bezierPathForPoints({p, bend, t}, 5);
    const float delay = static_cast<float>(i) * 0.02f;

    FlightPath::MoveAlong(coin, points, 0.5f / static_cast<float>(points.size())).SetDelay(delay).OnComplete([coin] {
      playsounds::CoinDone(0);
      FlightPath::DestroyLater(coin, 0.1f);
    });
    playsounds::Coin(delay);
    auto fade = engine::Tweens::Sequence();
    fade.Append(FlightPath::Fade(coin, 1, 0.4f)).Append(FlightPath::Fade(coin, 0, 0.1f)).SetDelay(delay).SetLink(coin);
  }
}

}  // namespace game
