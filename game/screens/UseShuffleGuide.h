#pragma once
// The note on the shuffle and hint buttons: its box placed for the screen's shape.
//
// Scene data: container.

#include "engine/scene/Component.h"

namespace engine {
class View;
}

namespace game {

class UseShuffleGuide : public engine::Component {
 public:
  engine::View* container = nullptr;
  void Start() override;
};

}  // namespace game
