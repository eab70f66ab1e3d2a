#pragma once
// The coin balance label. It shows the balance once the configuration is ready, follows every
// change, and pulses its parent view whenever the balance grows (a decrease only updates the text).

#include "engine/scene/Component.h"
#include "engine/tween/Tweens.h"

namespace engine {
class Text;
class View;
}  // namespace engine

namespace game {

class PlayerCoinText : public engine::Component {
 public:
  engine::Sequence scaleTween;  // the running pulse
  engine::Text* coinText = nullptr;
  float lastCoinValue = 0;
  engine::View* rt = nullptr;  // the parent view, which pulses

  void Awake() override;
  void Start() override;
  void OnCoinBalanceChange();

 private:
  engine::Routine WaitForConfig();
  void Show(float balance);
};

}  // namespace game
