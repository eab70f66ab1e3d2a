#pragma once
// The home screen's side of the scene flow: its chapter background, the entrance of its views
// each time it shows, the fades, and the launch pop-up check shortly after the game starts.

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/SingleInstance.h"
#include "game/shell/ToolbarInterfaces.h"

namespace engine {
class Canvas;
class CanvasGroup;
class Image;
class View;
}  // namespace engine

namespace game {

class HomeViewController : public engine::SingleInstance<HomeViewController>, public IViewControllerDelegate {
 public:
  static constexpr float kLaunchPopupDelay = 0.5f;

  engine::Event<> onViewWillAppear;
  engine::Event<> onViewWillDisAppear;
  std::vector<engine::View*> waitForPresentObjects;
  engine::CanvasGroup* ViewCanvasGroup = nullptr;
  engine::View* CanvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::Image* bgimg = nullptr;
  float fadeOutDuration = 0.5f;
  float fadeInDuration = 0.5f;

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
