#pragma once
// The level-complete screen's side of the scene flow: it fades the screen in and out and tells
// the screen's views when it is about to appear or disappear.

#include "engine/core/Event.h"
#include "game/screens/ScreenViewController.h"
#include "game/shell/ToolbarInterfaces.h"

namespace engine {
class Canvas;
class CanvasGroup;
class View;
}  // namespace engine

namespace game {

class CompleteLevelViewController : public ScreenViewController<CompleteLevelViewController>, public IDic {
 public:
  void ViewWillAppear() override;
  void ViewWillDisappear() override;
  void OnDictionaryBtnTap() override;
};

}  // namespace game
