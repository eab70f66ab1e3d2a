#include "game/play/GestureController.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "game/play/KeyboardPlay.h"
#include "game/play/PlayInputGate.h"
#include "game/play/WordGestureReceiver.h"
#include "game/shell/GameEventController.h"

namespace game {

bool GestureController::PointerOverInterface() {
  const engine::World* world = engine::World::Current();
  if (!world) return false;
  engine::View* hit = engine::PointerEvents::Raycast(*world, engine::Input::mousePosition());
  if (!hit) return false;
  // The wheel letters are what a swipe is made of, not controls that stop it.
  return hit->GetComponentInParent<WordGestureReceiver>() == nullptr;
}

void GestureController::OnEnable() {
  if (!GameEventController::Instance()) engine::Log::Warning("GestureController: no event hub; swipes go nowhere");
}

void GestureController::OnDisable() { _pressed = false; }

engine::Vec3 GestureController::FingerPoint() const {
  const engine::Vec2 screen = engine::Input::mousePosition();
  const engine::Vec2 local = targetRect ? targetRect->WorldToLocal(screen) : screen;
  return {local.x, local.y, 1};
}

void GestureController::Update() {
  if (PlayInputGate::Closed()) {
    // The lift of a swipe cut short by a pop-up, a guide or a pause is never seen: the press must
    // not outlive it, or a finger that later starts on a button and slides onto the wheel picks.
    _pressed = false;
    return;
  }
  auto* hub = GameEventController::Instance();
  if (!hub) return;
  if (engine::Input::GetMouseButtonDown(0)) {
    if (PointerOverInterface()) return;
    KeyboardPlay::PointerTakesOver();
    _pressed = true;
    hub->AddAnchorPoint(FingerPoint(), true);
  }
  if (engine::Input::GetMouseButton(0)) hub->UpdateLastAnchorPoint(FingerPoint());
  if (engine::Input::GetMouseButtonUp(0)) {
    _pressed = false;
    hub->FingerLeftScreen();
  }
}

void GestureController::DisableButtonFor(float delay) {
  if (auto* gate = PlayInputGate::Instance()) gate->DisableButtonFor(delay);
}

bool GestureController::disableGesture() const { return PlayInputGate::Closed(); }

}  // namespace game
