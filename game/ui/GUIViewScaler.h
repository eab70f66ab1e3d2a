#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/View.h"

namespace game {

// Scales a view designed for designedWidth to the width it got.
class GUIViewScaler : public engine::Component {
 public:
  float designedWidth = 1080;
  float scaleFactor = 1;
  void Start() override {
    auto* v = GetView();
    if (designedWidth <= 0) return;
    scaleFactor = v->Size().x / designedWidth;
    auto s = v->LocalScale();
    v->SetLocalScale({s.x * scaleFactor, s.y * scaleFactor, 1});
  }
};

}  // namespace game
