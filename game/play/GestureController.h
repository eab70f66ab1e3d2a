#pragma once
// Watches the primary pointer every frame while the play screen shows: finger down outside any
// control starts the trace, every held frame moves its end to the finger, finger up submits the
// word (the hub judges it, then clears the trace). Letters are picked by the wheel letters
// themselves (WordGestureReceiver).
//
// Finger points are in targetRect's local coordinates (the wheel's letter layer), with z = 1.
// "Over a control" means the topmost pointer target under the finger is something other than a
// wheel letter: a button, a panel, a found cell.

#include <string>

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
  bool disableGesture() const { return _dg; }
  void SetDisableGesture(bool value) { _dg = value; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  void DisableButtonFor(float delay);
  void EnableButton();
  void disableButtonOnGameComplete();

  // The finger's position as a trace point.
  engine::Vec3 FingerPoint() const;
  // The pointer is over an interface element that takes pointer input (a wheel letter is none).
  static bool PointerOverInterface();

 private:
  void OnLevelCompleted();
  void OnPlayViewWillDisappear();
  void OnPopupViewOnScreen();
  void OnPopupViewClear();
  void OnGuideViewPresent(const std::string& type);
  void OnGuideViewDismiss(const std::string& type);

  bool _pressed = false;
  bool _dg = false;
  bool started_ = false;
};

}  // namespace game
