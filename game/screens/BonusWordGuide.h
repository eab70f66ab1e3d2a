#pragma once
// The note on the first bonus word: its texts, and its box kept clear of the banner.
//
// Scene data: container, msgTxt, gotitText.

#include "engine/scene/Component.h"

namespace engine {
class Text;
class View;
}  // namespace engine

namespace game {

class BonusWordGuide : public engine::Component {
 public:
  static constexpr float kTop = 88.3f;
  static constexpr float kBannerOverlap = 32.5f;

  engine::View* container = nullptr;
  engine::Text* msgTxt = nullptr;
  engine::Text* gotitText = nullptr;

  void Start() override;
};

}  // namespace game
