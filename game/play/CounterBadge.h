#pragma once
// A badge behind a counter label (the bonus-word count): its picture shows only while the label has
// something to say, so an empty count leaves no empty dot.

#include "engine/scene/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class CounterBadge : public engine::Component {
 public:
  engine::Image* badge = nullptr;
  engine::Text* counter = nullptr;

  void OnEnable() override { Refresh(); }
  void LateUpdate() override { Refresh(); }
  void Refresh();
};

}  // namespace game
