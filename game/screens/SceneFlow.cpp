/*
 * Forwards the screens' requests to the scene manager and the main view controller. Both are
 * looked up afresh at each call and no pointer is kept, so a receiver may come or go between
 * calls. The five scene switches go through Manager, which logs a warning when there is none; the
 * other functions skip a missing receiver silently, and the queries then answer false.
 */
#include "game/screens/SceneFlow.h"

#include "engine/core/Log.h"
#include "game/shell/ApplicationSceneManager.h"
#include "game/shell/UIViewController.h"

namespace game::flow {
namespace {

ApplicationSceneManager* Manager() {
  auto* manager = ApplicationSceneManager::Instance();
  if (!manager) engine::Log::Warning("Screens: no scene manager; the screen does not change");
  return manager;
}

}  // namespace

void SwitchToHomeScene() {
  if (auto* m = Manager()) m->SwitchToHomeScene();
}
void SwitchToPlayGameScene() {
  if (auto* m = Manager()) m->SwitchToPlayGameScene();
}
void SwitchToCompleteGameScene() {
  if (auto* m = Manager()) m->SwitchToCompleteGameScene();
}
void SwitchToSelectChapterScene() {
  if (auto* m = Manager()) m->SwitchToSelectChapterScene();
}
void SwitchToSelectLevelScene() {
  if (auto* m = Manager()) m->SwitchToSelectLevelScene();
}
void ShowBackgroundCanvas() {
  if (auto* m = ApplicationSceneManager::Instance()) m->ShowBackgroundCanvas();
}
void HideBackgroundCanvas() {
  if (auto* m = ApplicationSceneManager::Instance()) m->HideBackgroundCanvas();
}
void IsLevelCompletedSetToFalse() {
  if (auto* m = ApplicationSceneManager::Instance()) m->IsLevelCompletedSetToFalse();
}
// Either flag alone is enough to lock. With no manager this says false, so a waiting tap goes
// ahead and the switch itself logs the problem.
bool SwitchLocked() {
  auto* m = ApplicationSceneManager::Instance();
  return m && (m->isChangingScene || m->isWordFlying);
}
// False also when no manager exists, whichever type is asked about.
bool Presenting(SceneType type) {
  auto* m = ApplicationSceneManager::Instance();
  return m && m->PresentingScene() == type;
}

void OpenMainDictionary() {
  if (auto* m = UIViewController::Instance()) m->OpenMainDictionary();
}
void OpenBonusWordDictionary() {
  if (auto* m = UIViewController::Instance()) m->OpenBonusWordDictionary();
}
void ShowBonusWordBtn() {
  if (auto* m = UIViewController::Instance()) m->ShowBonusWordBtn();
}
void ScheduleTryShowPopupViewOnLaunch(float delay) {
  // The check is invoked by name, so this string has to match the name known to the view
  // controller; the compiler cannot catch a mismatch.
  if (auto* m = UIViewController::Instance()) m->Invoke("TryShowPopupViewOnLaunch", delay);
}
bool isPopupViewAboutToShow() {
  auto* m = UIViewController::Instance();
  return m && m->isPopupViewAboutToShow();
}

}  // namespace game::flow
