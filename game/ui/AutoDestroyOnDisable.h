#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/View.h"

namespace game {

// Destroys its view as soon as the view is deactivated (flying coins, one-shot effects).
class AutoDestroyOnDisable : public engine::Component {
 public:
  void OnDisable() override {
    if (GetView()) GetView()->Destroy();
  }
};

}  // namespace game
