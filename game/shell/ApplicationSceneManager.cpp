/*
 * Presents one screen at a time by moving between per-screen state machines. Each SwitchTo method
 * fetches its machine, made on first use, and hands it to SetPresentingSceneFSM, which refuses the
 * change while a word is flying or a recent switch still holds the lock. An accepted switch
 * updates the current machine, lets the old one leave towards the new one, and then tells the
 * listeners. Level events from the hub set the flags and schedule the completion screen.
 */
#include "game/shell/ApplicationSceneManager.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SoundKey.h"
#include "game/audio/SoundManager.h"
#include "game/content/LevelData.h"
#include "game/play/PlayerCoinManager.h"
#include "game/services/FacebookModel.h"
#include "game/shell/GameEventController.h"
#include "game/shell/SceneStateMachines.h"
#include "game/shell/ShellServices.h"
#include "game/state/GameData.h"

namespace game {

ApplicationSceneManager::ApplicationSceneManager() {
  // Invoke refers to these methods by name, so the strings here must match the ones used in the
  // calls below.
  RegisterInvoke("ResetIsChangingScene", [this] { ResetIsChangingScene(); });
  RegisterInvoke("SwitchToCompleteGameScene", [this] { SwitchToCompleteGameScene(); });
  RegisterInvoke("OnWordStopFlying", [this] { OnWordStopFlying(); });
  // The hub wires the completion flag at its turn of its start-up order.
  ForLife(GameEventController::Later().sceneManagerOnLevelCompleted.Add([this](GameEventController& hub) {
    ForLife(hub.onWordCollectCompleted.Add(this, &ApplicationSceneManager::OnLevelCompleted));
    ForLife(hub.onWordFlying.Add(this, &ApplicationSceneManager::OnWordFlying));
    ForLife(hub.onWordStopFlying.Add(this, &ApplicationSceneManager::OnWordStopFlying));
    // The event carries its own delay, so whoever raises it decides how long the finished level
    // stays on view.
    ForLife(hub.onSwitchToCompleteGameScene.Add([this](float delay) { Invoke("SwitchToCompleteGameScene", delay); }));
  }));
}

ApplicationSceneManager::~ApplicationSceneManager() = default;

void ApplicationSceneManager::Start() { SwitchToHomeScene(); }

// --- presenting ---

void ApplicationSceneManager::SetPresentingSceneFSM(UISceneStateMachine* fsm) {
  if (!fsm) return;
  if (fsm == _currentFSM) {
    engine::Log::Error(std::string("ApplicationSceneManager: ") + SceneTypeName(fsm->type) +
                       " is already presented; it appears once more");
    // Presenting the same screen again skips the lock and raises no scene change; it works even
    // while another switch would be refused.
    fsm->EnterFrom(nullptr);
    return;
  }
  // The root a first use of the screen has just activated to make its components.
  const int preparedNow = std::exchange(preparedNow_, -1);
  if (isWordFlying || isChangingScene) {
    // Refused: a screen woken only for this switch goes back to sleep, or it would sit unseen
    // over the presented one taking its taps.
    if (preparedNow >= 0 && preparedNow == SceneIndex(fsm->type))
      if (engine::View* root = SceneObjects[static_cast<std::size_t>(preparedNow)]) root->SetActive(false);
    return;
  }

  // Set before any machine runs, so a switch to another screen requested from inside LeaveTo,
  // EnterFrom or a listener is refused. Refused switches are dropped, not queued.
  isChangingScene = true;
  Invoke("ResetIsChangingScene", kSwitchLockSeconds);

  UISceneStateMachine* old = _currentFSM;
  // Changed before the old machine leaves, so code that runs during the transition already sees
  // the new screen as the presented one.
  _currentFSM = fsm;
  SceneType source = SceneType::Undefined;
  if (old) {
    const int index = SceneIndex(fsm->type);
    // The new root is woken before the old machine leaves towards it. A type without a screen root
    // is skipped here and still gets its transition.
    if (index >= 0 && index < kScreenCount && SceneObjects[static_cast<std::size_t>(index)])
      SceneObjects[static_cast<std::size_t>(index)]->SetActive(true);
    // The new machine is passed along rather than entered here; EnterFrom is called directly only
    // when nothing was presented before.
    old->LeaveTo(fsm);
    source = old->type;
  } else {
    fsm->EnterFrom(nullptr);
  }
  // Raised last, and only for an accepted switch. ApplicationController starts its back-key pause
  // from this event.
  onPresentingSceneChange.Raise(source, fsm->type);
}

// --- switches ---

void ApplicationSceneManager::SwitchToHomeScene() {
  SetPresentingSceneFSM(home());
  inGameFlag = false;
  HideVideoButton();
}

void ApplicationSceneManager::SwitchToPlayGameScene() {
  // Near the end of the level list there is nothing left to play: home says so.
  const auto* levels = LevelData::Instance();
  const int levelCount = levels ? static_cast<int>(levels->allLevelsData.size()) : 0;
  // With 100 levels, a last order of 97 gives 99 and play opens; 98 gives 100 and home opens
  // instead. Without level data the count is 0, so any order from -2 up leads home.
  if (GameData::TryGetLastPlayingLevelOrder() + 2 >= levelCount) {
    SwitchToHomeScene();
    return;
  }
  SetPresentingSceneFSM(play());
  inGameFlag = true;
  FillCoinManagerViews();
  if (auto* model = FacebookModel::Instance()) model->SynchronizeData();
}

void ApplicationSceneManager::SwitchToCompleteGameScene() {
  SetPresentingSceneFSM(completeGame());
  inGameFlag = false;
  if (auto* sound = SoundManager::Instance()) sound->PlayAudioEffect(SoundKey::win);
  HideVideoButton();
}

void ApplicationSceneManager::SwitchToSelectChapterScene() {
  SetPresentingSceneFSM(chapter());
  inGameFlag = false;
  HideVideoButton();
}

void ApplicationSceneManager::SwitchToSelectLevelScene() {
  SetPresentingSceneFSM(level());
  inGameFlag = false;
  HideVideoButton();
}

void ApplicationSceneManager::HideVideoButton() { ShellServices::Call(ShellServices::HideVideoBtn); }

// Fills only the slots that are still empty, so entering play again keeps references found earlier
// and looks up again whatever is missing.
void ApplicationSceneManager::FillCoinManagerViews() {
  auto* coins = PlayerCoinManager::Instance();
  auto* world = engine::World::Current();
  if (!coins || !world) return;
  if (!coins->coinGeneratePlace) coins->coinGeneratePlace = world->FindWithTag("CoinGenerationPlace");
  if (!coins->playViewPlace) coins->playViewPlace = world->FindWithTag("PlayView");
  if (!coins->coinTarget) coins->coinTarget = world->FindWithTag("CoinTarget");
  if (coins->coinTemplate.empty()) coins->coinTemplate = kCoinTemplate;
}

// --- background ---

void ApplicationSceneManager::ShowBackgroundCanvas() {
  // An already active canvas returns here, so repeated calls do not restart the fade.
  if (!BackgroundCanvas || BackgroundCanvas->ActiveSelf()) return;
  BackgroundCanvas->SetActive(true);
  if (backgroundCanvasGroup) engine::Tweens::Fade(backgroundCanvasGroup, 1.f, kBackgroundFadeSeconds);
}

// --- state machines ---

IViewControllerDelegate* ApplicationSceneManager::ViewControllerFor(SceneType type) const {
  const int index = SceneIndex(type);
  if (index < 0 || index >= kScreenCount) return nullptr;
  engine::View* root = SceneObjects[static_cast<std::size_t>(index)];
  return root ? root->GetComponentInChildren<IViewControllerDelegate>(true) : nullptr;
}

// Wakes a sleeping root on the first use of its screen, then looks for the controller. The order
// matters, because activation is what makes the components being searched for.
IViewControllerDelegate* ApplicationSceneManager::PrepareController(SceneType type) {
  // A negative index turns into a huge unsigned value, so the size checks below reject it too.
  const auto index = static_cast<std::size_t>(SceneIndex(type));
  engine::View* root = index < SceneObjects.size() ? SceneObjects[index] : nullptr;
  if (root && !prepared_[index] && !root->ActiveSelf()) {
    root->SetActive(true);
    // Tells SetPresentingSceneFSM which root was woken for this switch, so that it can undo the
    // activation if it refuses.
    preparedNow_ = static_cast<int>(index);
  }
  // Marked even when the root was already active, so a screen is woken here at most once; later
  // switches activate it in SetPresentingSceneFSM.
  if (index < prepared_.size()) prepared_[index] = true;
  IViewControllerDelegate* controller = ViewControllerFor(type);
  if (!controller)
    engine::Log::Warning(std::string("ApplicationSceneManager: the ") + SceneTypeName(type) +
                         " screen has no view controller");
  return controller;
}

UISceneStateMachine* ApplicationSceneManager::home() {
  // The machine receives its controller once, at creation, and may receive null after the warning.
  // This runs while the argument of SetPresentingSceneFSM is evaluated, so the woken root is
  // recorded before the switch is judged. The play, completion, chapter and level machines follow
  // the same pattern.
  if (!_home) _home = std::make_unique<HomeStateMachine>(PrepareController(SceneType::Home));
  return _home.get();
}

UISceneStateMachine* ApplicationSceneManager::play() {
  if (!_play) _play = std::make_unique<PlayStateMachine>(PrepareController(SceneType::GamePlay));
  return _play.get();
}

UISceneStateMachine* ApplicationSceneManager::completeGame() {
  if (!_completeGame)
    _completeGame = std::make_unique<CompleteGameStateMachine>(PrepareController(SceneType::GameComplete));
  return _completeGame.get();
}

UISceneStateMachine* ApplicationSceneManager::chapter() {
  if (!_chapter) _chapter = std::make_unique<ChapterStateMachine>(PrepareController(SceneType::ChapterSelect));
  return _chapter.get();
}

UISceneStateMachine* ApplicationSceneManager::level() {
  if (!_level) _level = std::make_unique<LevelStateMachine>(PrepareController(SceneType::LevelSelect));
  return _level.get();
}

UISceneStateMachine* ApplicationSceneManager::iap() {
  // Made without PrepareController: no root is woken and no controller is looked up for this one.
  if (!_iap) _iap = std::make_unique<IAPStateMachine>();
  return _iap.get();
}

}  // namespace game
