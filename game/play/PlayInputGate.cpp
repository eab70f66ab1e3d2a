/*
 * Keeps one flag that says whether swipes are ignored, driven by hub and guide notices. It is not
 * a count: a single opening notice opens the gate however many notices closed it.
 */
#include "game/play/PlayInputGate.h"

#include "engine/core/Log.h"
#include "game/shell/GUIEventHandler.h"
#include "game/shell/GameEventController.h"
#include "game/shell/GuideTypes.h"

namespace game {

void PlayInputGate::Awake() {
  RegisterInvoke("EnableButton", [this] { EnableButton(); });
}

void PlayInputGate::Start() {
  // Heard even while the screen is hidden, as the notices may come then.
  if (auto* hub = GameEventController::Instance()) {
    ForLife(hub->onLevelCompleted.Add(this, &PlayInputGate::Close));
    ForLife(hub->onPlayViewWillDisappear.Add(this, &PlayInputGate::Close));
  }
}

void PlayInputGate::OnEnable() {
  // The level's end can close the gate while the screen is hidden, so each showing starts open.
  _dg = false;
  if (auto* hub = GameEventController::Instance()) {
    WhileEnabled(hub->onPopupViewOnScreen.Add(this, &PlayInputGate::Close));
    WhileEnabled(hub->onPopupViewClear.Add(this, &PlayInputGate::EnableButton));
    WhileEnabled(hub->onWordCollectCompleted.Add(this, &PlayInputGate::Close));
  } else {
    engine::Log::Warning("PlayInputGate: no event hub; swipes go nowhere");
  }
  if (auto* relay = GUIEventHandler::Instance()) {
    WhileEnabled(relay->onGuideViewPresent.Add(this, &PlayInputGate::OnGuideViewPresent));
    WhileEnabled(relay->onGuideViewDismiss.Add(this, &PlayInputGate::OnGuideViewDismiss));
  }
}

void PlayInputGate::DisableButtonFor(float delay) {
  _dg = true;
  // Restarts the pause: with 2 seconds asked for at 0 and again at 1, the gate opens at 3, not at
  // 2.
  CancelInvoke("EnableButton");
  Invoke("EnableButton", delay);
}

void PlayInputGate::OnGuideViewPresent(const std::string& type) {
  // The first-play guides need swiping, so they leave the flag alone both here and on dismissal.
  if (!GuideType::FirstPlayGuide(type)) _dg = true;
}

void PlayInputGate::OnGuideViewDismiss(const std::string& type) {
  if (!GuideType::FirstPlayGuide(type)) _dg = false;
}

}  // namespace game
