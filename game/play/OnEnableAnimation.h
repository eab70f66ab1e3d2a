#pragma once
// A view whose activation plays a short animation on a target view (its parent when none is
// given): the cell shake, the wheel's appear and disappear, the picked word's verdicts. Switching
// the view off and on again restarts the animation from the target's resting state.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tweens.h"

namespace engine {
class View;
class CanvasGroup;
}  // namespace engine

namespace game {

class OnEnableAnimation : public engine::Component {
 public:
  enum class Kind {
    Shake,   // side to side, back at rest
    Pulse,   // grows a little and settles back
    PopIn,   // from small and clear to full size and opaque
    PopOut,  // to small and clear
  };

  Kind kind = Kind::Shake;
  engine::View* target = nullptr;
  float duration = 0.4f;
  float strength = 18;  // Shake: units of sideways travel; Pulse: added scale in hundredths

  void OnEnable() override;
  void OnDisable() override;
  // The animation is running.
  bool Playing() const { return running_.IsActive(); }

 private:
  engine::View* Target();
  engine::CanvasGroup* Group();
  engine::Sequence running_;
  bool haveRest_ = false;
  engine::Vec2 restPosition_{};
};

}  // namespace game
