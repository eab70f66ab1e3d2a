#pragma once
// The level selection screen's side of the scene flow: fades, and the notices to its views. The
// chapter it shows is chosen on the chapter selection screen.

#include "engine/core/Event.h"
#include "game/screens/ScreenViewController.h"
#include "game/shell/ToolbarInterfaces.h"

namespace engine {
class Canvas;
class CanvasGroup;
class View;
}  // namespace engine

namespace game {

class SelectLevelViewController : public ScreenViewController<SelectLevelViewController> {
 public:
  // The chapter (from 0) to show; -1 shows the chapter of the level to play next.
  static inline int selectedChapter = -1;

  void ViewWillAppear() override;
  void ViewWillDisappear() override;
};

}  // namespace game
