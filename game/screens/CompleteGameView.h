#pragma once
// The flow of the level-complete screen: its four parts appear one after another, the level's
// brilliance points are banked and the bonus words paid (first completions only), and the one
// button leads on: to the next level, through the chapter reward at the end of a chapter, or back
// to chapter select when a chapter ended on a replayed level.

#include <array>

#include "engine/scene/Component.h"

namespace engine {
class Button;
class Text;
class View;
}  // namespace engine

namespace game {

class CompleteLevelViewController;
class NextBtn;

class CompleteGameView : public engine::Component {
 public:
  static constexpr float kBonusCheckDelay = 0.8f;
  static constexpr float kInterstitialDelay = 0.5f;
  static constexpr float kRateCheckDelayAfterReward = 1.0f;
  static constexpr float kRateCheckDelay = 0.5f;
  static constexpr float kNextAfterReward = 0.55f;

  CompleteLevelViewController* controller = nullptr;
  std::array<engine::View*, 4> objects{};
  engine::Button* nextBtnObject = nullptr;
  NextBtn* nextBtn = nullptr;
  // Scene labels the view fills: the greeting and the completed level's caption.
  engine::Text* titleText = nullptr;
  engine::Text* levelText = nullptr;

  void Start() override;
  void OnDisable() override;

  void prepareGameView();
  void Continue();
  void CheckBonusWord();
  void determineNextBtnAppearence();
  void completeToNext();
  void RateCheck();
  void TryShowInterstitalAD();

  // The completed level's number (0 before any completion in this run).
  static int CompletedOrder();
  // Completed for the first time (its number was the unlock level), not a replay.
  static bool CompletedLevelIsNew();
  static bool CompletedChapterLastLevel();

 private:
  engine::Routine NewSequence();
  engine::Routine EarlySequence();
  engine::Routine ContinueAfterSwitchLock();
  // What a tap does, once the scene flow can take the switch.
  void GoOn();
  void ShowPart(int index);
  void HideParts();
  void PayChapterReward();
  // The completion whose chapter reward was paid, so that showing the screen again never pays twice.
  int rewardPaidFor_ = 0;
};

}  // namespace game
