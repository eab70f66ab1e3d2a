#pragma once
// The developer panel of the play screen: coins, level jumps, a background cycle, a whole-word
// hint and the ad and purchase test switches. It shows only while test mode is on, which nothing
// in a player's game turns on: the app switches it on from a developer flag (SetEnabled).

#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class View;
}

namespace game {

class TestMode : public engine::Component {
 public:
  static constexpr float kTestCoins = 500;

  std::vector<engine::View*> selection;

  static void SetEnabled(bool enabled);
  static bool Enabled();

  void Awake() override;

  void Add100000Coin();
  void PlayInterisitalAD();
  void UnlockToLastLevel();
  void ChangeBackground();
  void HintAWord();
  void NextLevel();
  void PreviousLevel();
  void RemoveSelection();
  void TestIAP();
  // Real purchases through the store: the smallest coin pack, and the ad removal.
  void BuyCoinPack();
  void BuyAdRemoval();

 private:
  void JumpToLevel(int order, bool withCoins);
};

}  // namespace game
