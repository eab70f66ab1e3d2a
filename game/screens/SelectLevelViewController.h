#pragma once
// The level selection screen's side of the scene flow: fades, and the notices to its views. The
// chapter it shows is chosen on the chapter selection screen.

#include "engine/core/Event.h"
#include "engine/scene/SingleInstance.h"
#include "game/shell/ToolbarInterfaces.h"

namespace engine {
class Canvas;
class CanvasGroup;
class View;
}  // namespace engine

namespace game {

class SelectLevelViewController : public engine::SingleInstance<SelectLevelViewController>,
                                  public IViewControllerDelegate {
 public:
  engine::Event<> onViewWillAppear;
  engine::Event<> onViewWillDisAppear;
  engine::CanvasGroup* ViewCanvasGroup = nullptr;
  engine::View* CanvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
  float fadeOutDuration = 0.5f;
  float fadeInDuration = 0.5f;

  // The chapter (from 0) to show; -1 shows the chapter of the level to play next.
  static inline int selectedChapter = -1;

  void Awake() override;
  void ViewWillAppear() override;
  void ViewWillDisappear() override;
};

}  // namespace game
