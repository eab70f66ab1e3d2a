#pragma once
// The level-complete screen's side of the scene flow: it fades the screen in and out and tells
// the screen's views when it is about to appear or disappear.

#include "engine/core/Event.h"
#include "engine/scene/SingleInstance.h"
#include "game/shell/ToolbarInterfaces.h"

namespace engine {
class Canvas;
class CanvasGroup;
class View;
}  // namespace engine

namespace game {

class CompleteLevelViewController : public engine::SingleInstance<CompleteLevelViewController>,
                                    public IViewControllerDelegate,
                                    public IDic {
 public:
  engine::Event<> onViewWillAppear;
  engine::Event<> onViewWillDisAppear;
  engine::CanvasGroup* ViewCanvasGroup = nullptr;
  engine::View* CanvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
  float fadeOutDuration = 0.5f;
  float fadeInDuration = 0.5f;

  void Awake() override;
  void ViewWillAppear() override;
  void ViewWillDisappear() override;
  void OnDictionaryBtnTap() override;
};

}  // namespace game
