#pragma once
// Flies a newly found bonus word, as a label, along a curve into the bonus-word button, shrinking
// on the way; the button's counter is refreshed when it arrives.

#include <functional>
#include <string>

#include "engine/scene/SingleInstance.h"
#include "engine/tween/Tweens.h"

namespace engine {
class Text;
class View;
}  // namespace engine

namespace game {

class FlyBonusWordController : public engine::SingleInstance<FlyBonusWordController> {
 public:
  static constexpr int kPathSteps = 8;  // per piece of the curve: 16 points in all
  static constexpr float kStartScale = 1.25f;
  static constexpr float kEndScale = 0.75f;
  static constexpr float kShrinkDelay = 0.15f;

  engine::Text* bonusWordText = nullptr;  // the flying label's text
  engine::View* bonusWordRect = nullptr;  // the flying label
  float eachDuration = 0.025f;            // seconds per path point

  void Awake() override;
  void OnDisable() override;
  void OnFoundNewBonusWord(const std::u16string& word, engine::View* target, std::function<void()> callback);
  bool IsFlying() const { return flight_.IsActive(); }

 private:
  void OnWordStopFlying();
  bool inAir_ = false;  // announced to the scene flow as flying
  engine::Sequence flight_;
  engine::Sequence shrink_;
};

}  // namespace game
