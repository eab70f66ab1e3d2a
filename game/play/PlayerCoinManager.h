#pragma once
// The one place where play rewards and the hint price change the coin balance, and the coin
// shower for a watched reward video (five coins rise in the play view and fly to the counter).

#include <string>

#include "engine/scene/SingleInstance.h"

namespace engine {
class View;
}

namespace game {

class PlayerCoinManager : public engine::SingleInstance<PlayerCoinManager> {
 public:
  static constexpr int kShowerCoins = 5;
  static inline const std::string DefaultCoinTemplate = "CompleteLevel/Prefabs/coinPrefab";

  // Scene data; the scene manager fills the empty ones when it switches to the play scene.
  engine::View* coinGeneratePlace = nullptr;  // tag "CoinGenerationPlace": where shower coins appear
  engine::View* playViewPlace = nullptr;      // tag "PlayView": holds them
  std::string coinTemplate;                   // prefab path of a coin
  engine::View* coinTarget = nullptr;         // tag "CoinTarget": where they fly

  void Start() override;

  void PlayerUseAHint();
  void PlayerFindBonusWord(int bonusWordCnt);
  void PlayerRevealStarWord(int starWordLength);
  void PlayerFinishChapter();
  void PlayerWatchRewardVideo();
  void PlayCoinAnimation();
};

}  // namespace game
