#pragma once
// The home screen's side of the scene flow: its chapter background, the entrance of its views
// each time it shows, the fades, and the launch pop-up check shortly after the game starts.

#include <vector>

#include "engine/core/Event.h"
#include "game/screens/ScreenViewController.h"
#include "game/shell/ToolbarInterfaces.h"

namespace engine {
class Canvas;
class CanvasGroup;
class Image;
class View;
}  // namespace engine

namespace game {

class HomeViewController : public ScreenViewController<HomeViewController> {
 public:
  static constexpr float kLaunchPopupDelay = 0.5f;

  std::vector<engine::View*> waitForPresentObjects;
  engine::Image* bgimg = nullptr;

  void Awake() override;
  void Start() override;
  void ViewWillAppear() override;
  void ViewWillDisappear() override;
  void ResetCanvasGroupAlpha();
  // The picture of the chapter of the level to play next.
  void setHomeBackground();
  // Pays what a completed level earned but its screen did not pay (the game closed there), with
  // the coin flight to the counter.
  void PayPendingRewards();
};

}  // namespace game
