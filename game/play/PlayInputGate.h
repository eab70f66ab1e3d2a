#pragma once
// Whether the play screen takes swipes right now. The gesture controller and every wheel letter
// ask this one gate instead of each tracking the screen's state: swipes stop when the last answer
// is found, the level ends, the play view leaves, a pop-up page comes to the front or a guide other
// than the two play guides comes up, and for a timed pause; they come back when the screen is shown
// again, the pop-ups are gone, the guide goes, or the pause ends.

#include <string>

#include "engine/scene/SingleInstance.h"

namespace game {

class PlayInputGate : public engine::SingleInstance<PlayInputGate> {
 public:
  // Closed: swipes are ignored.
  bool disableGesture() const { return _dg; }
  void SetDisableGesture(bool value) { _dg = value; }
  // Closes the gate now and opens it `delay` seconds later (the call by name "EnableButton").
  void DisableButtonFor(float delay);
  void EnableButton() { _dg = false; }

  // Open when there is no gate (a letter or a controller on its own).
  static bool Closed() { return Instance() && Instance()->_dg; }

  void Awake() override;
  void Start() override;
  void OnEnable() override;

 private:
  void Close() { _dg = true; }
  void OnGuideViewPresent(const std::string& type);
  void OnGuideViewDismiss(const std::string& type);

  bool _dg = false;
};

}  // namespace game
