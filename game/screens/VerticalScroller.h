#pragma once
// A vertical scroll area: dragging inside the viewport moves the content, a flick carries on and
// slows down, and past either end the content gives a little and springs back. A press that
// moved more than a few units is a drag, and the buttons in the content ignore its release.
//
// The content hangs from the viewport's top edge; the offset is how far it is scrolled (0 shows
// the top).

#include "engine/scene/Component.h"

namespace engine {
class View;
}

namespace game {

class VerticalScroller : public engine::Component {
 public:
  static constexpr float kTapSlop = 24;           // units a press may move and still be a tap
  static constexpr float kDeceleration = 0.135f;  // share of the flick speed left after one second
  static constexpr float kRubber = 0.45f;         // how much of a drag past the ends moves the content

  engine::View* viewport = nullptr;
  engine::View* content = nullptr;
  float contentHeight = 0;

  void Update() override;
  void OnDisable() override;

  float Offset() const { return offset_; }
  float MaxOffset() const;
  void SetOffset(float offset);  // at once, clamped
  bool Dragging() const { return pressed_ && dragged_; }
  // True while a release ends a drag: buttons in the content ignore that click.
  bool SuppressTap() const;

 private:
  bool PressStartsHere() const;
  void Apply();

  float offset_ = 0;
  float velocity_ = 0;
  bool pressed_ = false;
  bool dragged_ = false;
  float pressY_ = 0;
  float lastY_ = 0;
};

}  // namespace game
