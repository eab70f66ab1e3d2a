/*
 * Carries out a switch as a chain: LeaveTo on the old machine records the target and calls its
 * EnterFrom, which records the source and schedules the appear call. The machines hold plain
 * pointers to each other and to their controllers and own none of them.
 */
#include "game/shell/UISceneStateMachine.h"

#include "engine/scene/Component.h"
#include "engine/tween/Tweens.h"

namespace game {

UISceneStateMachine::UISceneStateMachine(SceneType t, IViewControllerDelegate* controller)
    : viewController(controller), type(t) {}

void UISceneStateMachine::EnterFrom(UISceneStateMachine* fromState) {
  FromState = fromState;
  Next();
}

void UISceneStateMachine::Next() {
  IViewControllerDelegate* controller = viewController;
  if (!controller) return;
  if (auto* component = dynamic_cast<engine::Component*>(controller)) {
    // Named on the controller, so the call dies with it.
    component->Invoke("ViewWillAppear", kAppearDelay, [controller] { controller->ViewWillAppear(); });
    return;
  }
  // Not tied to the controller's life, so the controller must outlast the delay.
  engine::Tweens::DelayedCall(kAppearDelay, [controller] { controller->ViewWillAppear(); });
}

void UISceneStateMachine::LeaveTo(UISceneStateMachine* toState) {
  if (viewController) viewController->ViewWillDisappear();
  ToState = toState;
  if (toState) toState->EnterFrom(this);
}

}  // namespace game
