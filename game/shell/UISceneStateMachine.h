#pragma once
// One screen kind's side of the scene switch: which screen it is, its view controller, and the
// screens presented before and after it. Leaving tells the old controller to disappear and then
// enters the next machine, whose controller is told to appear 0.1 s later.

#include "game/shell/SceneType.h"
#include "game/shell/ToolbarInterfaces.h"

namespace game {

class UISceneStateMachine {
 public:
  // Seconds between the switch and the new screen's appear call.
  static constexpr float kAppearDelay = 0.1f;

  UISceneStateMachine(SceneType type, IViewControllerDelegate* viewController);
  virtual ~UISceneStateMachine() = default;
  UISceneStateMachine(const UISceneStateMachine&) = delete;
  UISceneStateMachine& operator=(const UISceneStateMachine&) = delete;

  IViewControllerDelegate* viewController = nullptr;
  SceneType type = SceneType::Undefined;
  UISceneStateMachine* FromState = nullptr;
  UISceneStateMachine* ToState = nullptr;

  virtual void EnterFrom(UISceneStateMachine* fromState);
  // Asks the view controller to appear: by the delayed call "ViewWillAppear" on the controller.
  virtual void Next();
  virtual void LeaveTo(UISceneStateMachine* toState);
};

}  // namespace game
