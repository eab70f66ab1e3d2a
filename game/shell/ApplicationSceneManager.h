#pragma once
// Presents one screen at a time. The five screens live in one scene as five root views; the
// manager keeps one state machine per screen kind, refuses switches while a found word is flying
// or within 0.6 s of the previous switch, activates the destination's root, lets the old screen
// fade out and the new one fade in, and announces every change (source, destination).
//
// Scene data: SceneObjects[i] is the root view of the screen whose SceneType value is i; each
// screen's view controller is the IViewControllerDelegate component on or under that root.
// BackgroundCanvas is the shared background layer with its CanvasGroup.

#include <array>
#include <memory>

#include "engine/core/Event.h"
#include "engine/scene/SingleInstance.h"
#include "game/shell/SceneType.h"
#include "game/shell/UISceneStateMachine.h"

namespace engine {
class CanvasGroup;
class View;
}  // namespace engine

namespace game {

class GameEventController;

class ApplicationSceneManager : public engine::SingleInstance<ApplicationSceneManager> {
 public:
  static constexpr float kSwitchLockSeconds = 0.6f;
  static constexpr float kBackgroundFadeSeconds = 0.5f;
  static inline const char* kCoinTemplate = "CompleteLevel/Prefabs/coinPrefab";

  engine::View* BackgroundCanvas = nullptr;
  engine::CanvasGroup* backgroundCanvasGroup = nullptr;
  std::array<engine::View*, kScreenCount> SceneObjects{};

  engine::Signal<ApplicationSceneManager, SceneType, SceneType> onPresentingSceneChange;  // source, destination
  static inline bool inGameFlag = false;

  bool isWordFlying = false;
  bool isLevelCompleted = false;
  bool isChangingScene = false;

  ApplicationSceneManager();
  ~ApplicationSceneManager() override;

  // Presents home as the first screen.
  void Start() override;

  UISceneStateMachine* PresentingSceneFSM() const { return _currentFSM; }
  void SetPresentingSceneFSM(UISceneStateMachine* fsm);
  SceneType PresentingScene() const { return _currentFSM ? _currentFSM->type : SceneType::Undefined; }

  void SwitchToHomeScene();
  void SwitchToPlayGameScene();
  void SwitchToCompleteGameScene();
  void SwitchToSelectChapterScene();
  void SwitchToSelectLevelScene();

  // Flights are counted: an answer's letters and a bonus word can be in the air together, and the
  // screen may change only when both have landed.
  void OnWordFlying() {
    ++flightsInAir_;
    isWordFlying = true;
  }
  void OnWordStopFlying() {
    if (flightsInAir_ > 0) --flightsInAir_;
    isWordFlying = flightsInAir_ > 0;
  }
  int FlightsInAir() const { return flightsInAir_; }
  void OnLevelCompleted() { isLevelCompleted = true; }
  void IsLevelCompletedSetToFalse() { isLevelCompleted = false; }
  void ResetIsChangingScene() { isChangingScene = false; }

  void ShowBackgroundCanvas();
  void HideBackgroundCanvas() {}

  // The state machines, each made on first use.
  UISceneStateMachine* home();
  UISceneStateMachine* play();
  UISceneStateMachine* completeGame();
  UISceneStateMachine* chapter();
  UISceneStateMachine* level();
  UISceneStateMachine* iap();

  // The view controller of a screen: the IViewControllerDelegate on or under its root view.
  IViewControllerDelegate* ViewControllerFor(SceneType type) const;

 private:
  // Before its controller is taken, a screen that has never been shown is activated so that its
  // components are made.
  IViewControllerDelegate* PrepareController(SceneType type);
  void FillCoinManagerViews();
  void HideVideoButton();

  UISceneStateMachine* _currentFSM = nullptr;
  std::unique_ptr<UISceneStateMachine> _home, _play, _completeGame, _chapter, _level, _iap;
  std::array<bool, kScreenCount> prepared_{};
  int preparedNow_ = -1;
  int flightsInAir_ = 0;
};

}  // namespace game
