#pragma once
// Watches the primary pointer every frame while the play screen shows: finger down outside any
// control starts the trace, every held frame moves its end to the finger, finger up submits the
// word (the hub judges it, then clears the trace). Letters are picked by the wheel letters
// themselves (WordGestureReceiver).
//
// Finger points are in targetRect's local coordinates (the wheel's letter layer), with z = 1.
// "Over a control" means the topmost pointer target under the finger is something other than a
// wheel letter: a button, a panel, a found cell.

#include "engine/core/Math.h"
#include "engine/scene/SingleInstance.h"

namespace engine {
class View;
}

namespace game {

class GestureController : public engine::SingleInstance<GestureController> {
 public:
  engine::View* targetRect = nullptr;

  bool Pressed() const { return _pressed; }
  void SetPressed(bool value) { _pressed = value; }
  // The play screen's input gate decides whether swipes are taken.
  bool disableGesture() const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void DisableButtonFor(float delay);

  // The finger's position as a trace point.
  engine::Vec3 FingerPoint() const;
  // The pointer is over an interface element that takes pointer input (a wheel letter is none).
  static bool PointerOverInterface();

 private:
  bool _pressed = false;
};

}  // namespace game
