#pragma once
// The chapter selection screen's side of the scene flow: fades, and the notices to its views.
// Its layer is made with the main scene and put away 2 s later unless the screen is showing.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/screens/ScreenViewController.h"
#include "game/shell/ToolbarInterfaces.h"

namespace engine {
class Canvas;
class CanvasGroup;
class View;
}  // namespace engine

namespace game {

class SelectChapterViewController : public ScreenViewController<SelectChapterViewController> {
 public:
  static constexpr float kFadeDelay = 0.1f;
  static constexpr float kHideAfterCreate = 2.0f;

  // Declared for the layout; the screen's code does not use them.
  std::vector<std::string> chapterbgSprites;
  std::string wordSetTemplate;
  std::string chapterSelectTemplate;

  void Awake() override;
  void ViewWillAppear() override;
  void ViewWillDisappear() override;
  void HideChapterSelectCanvas();
  bool Showing() const { return showing_; }

 private:
  bool showing_ = false;
};

}  // namespace game
