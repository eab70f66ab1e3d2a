#pragma once
// Hand-over points between the play components and the screens that come with the scene flow:
// the scene manager, the main view controller, the play and home view controllers and the guide
// controller. The play components raise or listen here; each of those components, when it exists,
// subscribes to (or raises) the point named beside it. With nobody on the other side a raise does
// nothing, which is the behaviour of a play screen without those screens.

#include <string>

#include "engine/core/Event.h"

namespace game {

class ScreenHooks {
 public:
  // Requests to the scene manager (ApplicationSceneManager subscribes).
  static engine::Event<>& WordFlying();      // OnWordFlying: scene switches are refused until it stops
  static engine::Event<>& WordStopFlying();  // OnWordStopFlying
  // Schedule "SwitchToCompleteGameScene" to run once, the given seconds from now.
  static engine::Event<float>& SwitchToCompleteGameScene();

  // Notices the play components listen to (their owners raise them).
  static engine::Event<>& PopupViewOnScreen();                   // UIViewController.onPopupViewOnScreen
  static engine::Event<const std::string&>& GuideViewPresent();  // GuideViewController.onGuideViewPresent
  static engine::Event<const std::string&>& GuideViewDismiss();  // GuideViewController.onGuideViewDismiss
  static engine::Event<>& PlayViewWillDisappear();               // PlayGameViewController.onViewWillDisAppear
  static engine::Event<>& HomeViewWillDisappear();               // HomeViewController.onViewWillDisAppear
};

}  // namespace game
