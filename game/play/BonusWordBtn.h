#pragma once
// The bonus-word button of the play screen: counts the bonus words found in the current level,
// receives each new one as a flying word, bounces when a found bonus word is swiped again, and at
// level completion turns its count into coins with a coin flight to the coin counter.

#include <functional>
#include <string>

#include "engine/scene/SingleInstance.h"
#include "engine/tween/Tweens.h"

namespace engine {
class Text;
class View;
class Canvas;
}  // namespace engine

namespace game {

class BonusWordBtn : public engine::SingleInstance<BonusWordBtn> {
 public:
  static constexpr int kMaxPayoutCoins = 5;

  engine::Text* bonusWordNumberText = nullptr;
  engine::View* self = nullptr;  // the button's rectangle view
  std::string coinTemplate;      // prefab path of a payout coin
  engine::View* coinAnimationDestination = nullptr;
  engine::View* selfTransform = nullptr;  // the button's view, taken when created
  int BonusWordNumber = 0;
  float coinAnimationDuration = 0.5f;

  void Awake() override;
  void Start() override;

  void FoundNewBonusWord();
  void UpdateText();
  void BonusWordAlreadyExist(const std::u16string& str);
  // Pays BonusWordNumber bonus words after a coin flight; nothing while a payout is under way.
  // With pay, the landing calls it with the count instead of paying through the coin manager.
  void DeliverBonusCredit(std::function<void(int)> pay = nullptr);
  bool Delivering() const { return delivering_; }

  void OnGuideViewPresent(const std::string& type);
  void OnGuideViewDismiss(const std::string& type);

 private:
  void FinishDelivery(int count);
  std::function<void(int)> pay_;
  engine::Sequence pulse_;
  bool delivering_ = false;
  engine::Canvas* guideLayer_ = nullptr;
  bool guideRaised_ = false;
  bool previousOverride_ = false;
  int previousOrder_ = 0;
};

}  // namespace game
