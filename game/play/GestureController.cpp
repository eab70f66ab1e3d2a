#include "game/play/GestureController.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "game/play/PlayScreenNotices.h"
#include "game/play/WordGestureReceiver.h"
#include "game/shell/GameEventController.h"
#include "game/shell/ScreenHooks.h"

namespace game {
namespace {

bool FirstPlayGuide(const std::string& type) { return type == "FirstEnterGame1" || type == "FirstEnterGame2"; }

}  // namespace

bool GestureController::PointerOverInterface() {
  const engine::World* world = engine::World::Current();
  if (!world) return false;
  engine::View* hit = engine::PointerEvents::Raycast(*world, engine::Input::mousePosition());
  if (!hit) return false;
  // The wheel letters are what a swipe is made of, not controls that stop it.
  return hit->GetComponentInParent<WordGestureReceiver>() == nullptr;
}

void GestureController::Start() {
  RegisterInvoke("EnableButton", [this] { EnableButton(); });
  if (auto* hub = GameEventController::Instance())
    hub->onLevelCompleted.Add(this, &GestureController::OnLevelCompleted);
  ScreenHooks::PlayViewWillDisappear().Add(this, &GestureController::OnPlayViewWillDisappear);
  started_ = true;
}

void GestureController::OnEnable() {
  _dg = false;
  ScreenHooks::PopupViewOnScreen().Add(this, &GestureController::OnPopupViewOnScreen);
  PlayScreenNotices::PopupViewClear().Add(this, &GestureController::OnPopupViewClear);
  ScreenHooks::GuideViewPresent().Add(this, &GestureController::OnGuideViewPresent);
  ScreenHooks::GuideViewDismiss().Add(this, &GestureController::OnGuideViewDismiss);
  if (auto* hub = GameEventController::Instance())
    hub->onWordCollectCompleted.Add(this, &GestureController::disableButtonOnGameComplete);
  else
    engine::Log::Warning("GestureController: no event hub; swipes go nowhere");
}

void GestureController::OnDisable() {
  _pressed = false;
  ScreenHooks::PopupViewOnScreen().Remove(this, &GestureController::OnPopupViewOnScreen);
  PlayScreenNotices::PopupViewClear().Remove(this, &GestureController::OnPopupViewClear);
  ScreenHooks::GuideViewPresent().Remove(this, &GestureController::OnGuideViewPresent);
  ScreenHooks::GuideViewDismiss().Remove(this, &GestureController::OnGuideViewDismiss);
  if (auto* hub = GameEventController::Instance())
    hub->onWordCollectCompleted.Remove(this, &GestureController::disableButtonOnGameComplete);
}

void GestureController::OnDestroy() {
  if (!started_) return;
  if (auto* hub = GameEventController::Instance())
    hub->onLevelCompleted.Remove(this, &GestureController::OnLevelCompleted);
  ScreenHooks::PlayViewWillDisappear().Remove(this, &GestureController::OnPlayViewWillDisappear);
}

engine::Vec3 GestureController::FingerPoint() const {
  const engine::Vec2 screen = engine::Input::mousePosition();
  const engine::Vec2 local = targetRect ? targetRect->WorldToLocal(screen) : screen;
  return {local.x, local.y, 1};
}

void GestureController::Update() {
  if (_dg) return;
  auto* hub = GameEventController::Instance();
  if (!hub) return;
  if (engine::Input::GetMouseButtonDown(0)) {
    if (PointerOverInterface()) return;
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
  _dg = true;
  CancelInvoke("EnableButton");
  Invoke("EnableButton", delay);
}

void GestureController::EnableButton() { _dg = false; }

void GestureController::disableButtonOnGameComplete() { _dg = true; }
void GestureController::OnLevelCompleted() { _dg = true; }
void GestureController::OnPlayViewWillDisappear() { _dg = true; }
void GestureController::OnPopupViewOnScreen() { _dg = true; }
void GestureController::OnPopupViewClear() { _dg = false; }

void GestureController::OnGuideViewPresent(const std::string& type) {
  if (!FirstPlayGuide(type)) _dg = true;
}

void GestureController::OnGuideViewDismiss(const std::string& type) {
  if (!FirstPlayGuide(type)) _dg = false;
}

}  // namespace game
