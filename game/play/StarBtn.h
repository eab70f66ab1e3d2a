#pragma once
// A small button of the home screen that shrinks to nothing when the home view is about to go,
// and is back at full size when the home screen shows again.

#include "engine/scene/Component.h"

namespace engine {
class View;
}

namespace game {

class StarBtn : public engine::Component {
 public:
  static constexpr float kShrinkSeconds = 0.15f;
  engine::View* rt = nullptr;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnHomeViewWillDisappear();
};

}  // namespace game
