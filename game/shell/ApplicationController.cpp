#include "game/shell/ApplicationController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "game/monetization/PurchaseDialog.h"
#include "game/screens/GuideViewController.h"
#include "game/screens/TipsView.h"
#include "game/services/GameConfig.h"
#include "game/shell/ApplicationSceneManager.h"
#include "game/shell/KeyboardShortcuts.h"
#include "game/shell/ShellServices.h"
#include "game/shell/ToolbarInterfaces.h"
#include "game/shell/UIViewController.h"

namespace game {

ApplicationController::ApplicationController() {
  RegisterInvoke("EnableEscape", [this] { EnableEscape(); });
}

ApplicationController::~ApplicationController() = default;

void ApplicationController::SetDisableEscape(bool value) {
  _disableEscape = value;
  onDisableEscapeValueChanged.Raise();
}

void ApplicationController::HoldEscape() {
  ++escapeHolds_;
  onDisableEscapeValueChanged.Raise();
}

void ApplicationController::ReleaseEscape() {
  if (escapeHolds_ > 0) --escapeHolds_;
  onDisableEscapeValueChanged.Raise();
}

void ApplicationController::Start() {
  // One finger is tracked: a second touch never starts a second swipe.
  engine::Input::SetMultiTouchEnabled(false);
  if (auto* manager = ApplicationSceneManager::Instance()) {
    ForLife(manager->onPresentingSceneChange.Add(this, &ApplicationController::OnPresentingSceneChange));
    // The first screen may have been presented before this start: it gets its pause too.
    if (manager->PresentingScene() != SceneType::Undefined)
      OnPresentingSceneChange(SceneType::Undefined, manager->PresentingScene());
  }
}

void ApplicationController::OnPresentingSceneChange(SceneType, SceneType) {
  // A back press meant for the old screen must not act on the new one.
  CancelInvoke("EnableEscape");
  SetDisableEscape(true);
  Invoke("EnableEscape", kEscapePauseSeconds);
}

void ApplicationController::Update() {
  // While a word is typed, Escape drops it (the keyboard play takes the key); the keyboard help
  // card closes on it.
  if (disableEscape() || engine::Input::TextEntry() || !engine::Input::GetKeyDown(engine::Key::Back)) return;
  if (auto* help = KeyboardShortcuts::Instance(); help && help->Showing()) return;
  // A paused game (an ad covers it) does not take the back key: the ad does.
  if (auto* world = engine::World::Current(); world && world->Paused()) return;
  // The store's question is over everything: the back key answers it with Cancel.
  if (auto* purchase = PurchaseDialog::Instance(); purchase && purchase->Asking()) {
    purchase->Cancel();
    return;
  }
  // A guide's note or offer goes away as its own button puts it away; the screen under it stays.
  if (auto* guides = GuideViewController::Instance())
    if (engine::View* guide = guides->CurrentGuide())
      if (auto* tips = guide->GetComponent<TipsView>()) {
        tips->GotIt();
        return;
      }
  if (auto* controller = UIViewController::Instance(); controller && controller->TryHidePresendingView()) return;
  auto* manager = ApplicationSceneManager::Instance();
  if (!manager || manager->isLevelCompleted) return;
  if (auto* back = dynamic_cast<IBack*>(manager->PresentingSceneFSM())) back->OnBackBtnTap();
}

void ApplicationController::OnApplicationPause(bool paused) {
  if (paused) {
    onApplicationPauseAction.Raise();
    if (auto* config = GameConfig::Instance(); config && config->Ready())
      ShellServices::Call(ShellServices::SendNotice);
    return;
  }
  ShellServices::Call(ShellServices::CancelNotification);
  if (applicationPauseByAd) {
    engine::Log::Info("PauseAd:true");
    applicationPauseByAd = false;
  } else {
    engine::Log::Info("PauseAd:false");
    engine::Log::Info("PauseAd:" + std::to_string(pauseCnt));
    if (pauseCnt > 0) ShellServices::Call(ShellServices::TryShowPauseAD);
  }
  ++pauseCnt;
  ShellServices::Call(ShellServices::ResetBannerPosition);
}

void ApplicationController::OnApplicationQuit() { AboutToQuit = true; }

void ApplicationController::OnDestroy() { onApplicationQuitAction.Raise(); }

void ApplicationController::Close() {
  engine::Log::Error("(CLOSE)");
  if (auto* world = engine::World::Current()) world->Quit();
}

void ApplicationController::Cancel() {
  engine::Time::SetTimeScale(1);
  didshow = false;
}

}  // namespace game
