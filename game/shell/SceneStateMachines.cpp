/*
 * Turns a toolbar tap or a back press on the presented screen into a call on whatever does the
 * work: the scene manager, the screen's view controller, the letter grid, the play controller or
 * the ad slot. UIViewController picks the machine by asking the scene manager's presenting machine
 * for an interface. Nothing is stored here; targets are looked up at the tap, and a tap whose
 * target is absent does nothing.
 */
#include "game/shell/SceneStateMachines.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/play/LetterGridLayout.h"
#include "game/screens/PlayGameViewController.h"
#include "game/services/GameConfig.h"
#include "game/shell/ApplicationSceneManager.h"
#include "game/shell/GameEventController.h"
#include "game/shell/ShellServices.h"

namespace game {
namespace {

ApplicationSceneManager* Manager() { return ApplicationSceneManager::Instance(); }

}  // namespace

void HomeStateMachine::OnBackBtnTap() {
  auto* manager = Manager();
  // A back press that arrives with the switch to home is not a request to leave.
  if (manager && manager->isChangingScene) return;
  engine::Log::Error("(BACKCLOSE)");
  // The notice has to go out before Quit, and it is skipped until the config is ready.
  if (auto* config = GameConfig::Instance(); config && config->Ready()) ShellServices::Call(ShellServices::SendNotice);
  if (auto* world = engine::World::Current()) world->Quit();
}

// Runs inside the old machine's LeaveTo, so ViewWillAppear comes straight after the old
// controller's ViewWillDisappear.
void ChapterStateMachine::Next() {
  if (viewController) viewController->ViewWillAppear();
}

void ChapterStateMachine::OnBackBtnTap() {
  if (auto* manager = Manager()) manager->SwitchToHomeScene();
}

void LevelStateMachine::OnBackBtnTap() {
  if (auto* manager = Manager()) manager->SwitchToSelectChapterScene();
}

void PlayStateMachine::OnBackBtnTap() {
  if (auto* manager = Manager()) manager->SwitchToHomeScene();
}

void PlayStateMachine::OnDictionaryBtnTap() {
  // The cast is null both for a null controller and for one that does not implement IDic.
  if (auto* dic = dynamic_cast<IDic*>(viewController)) dic->OnDictionaryBtnTap();
}

void PlayStateMachine::OnBonusWordBtnTap() {
  if (auto* bonus = dynamic_cast<IBonusWords*>(viewController)) bonus->OnBonusWordBtnTap();
}

void PlayStateMachine::OnHintBtnTap() {
  if (auto* grid = LetterGridLayout::Instance()) grid->RandomRevealOneLetter();
}

void PlayStateMachine::OnShuffleBtnTap() {
  // The play screen's controller raises its shuffle event and the wheel's notice.
  if (auto* play = PlayGameViewController::Instance())
    play->Shuffle();
  else if (auto* hub = GameEventController::Instance())
    hub->Shuffle();
}

void PlayStateMachine::OnVideoBtnTap() { ShellServices::Call(ShellServices::ShowRewardAd); }

void CompleteGameStateMachine::OnDictionaryBtnTap() {
  if (auto* dic = dynamic_cast<IDic*>(viewController)) dic->OnDictionaryBtnTap();
}

}  // namespace game
