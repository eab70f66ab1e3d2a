#pragma once
// The play screen's side of the scene flow: it fades the screen in and out and tells the play
// components when the screen is about to appear (every level's view is rebuilt then) or to
// disappear, and relays the shuffle, dictionary and bonus-word taps of the toolbar.

#include "engine/core/Event.h"
#include "engine/scene/SingleInstance.h"
#include "game/shell/ToolbarInterfaces.h"

namespace engine {
class Canvas;
class CanvasGroup;
class View;
}  // namespace engine

namespace game {

class PlayGameViewController : public engine::SingleInstance<PlayGameViewController>,
                               public IViewControllerDelegate,
                               public IDic,
                               public IBonusWords {
 public:
  engine::Event<> onViewWillAppear;
  engine::Event<> onViewWillDisAppear;
  engine::CanvasGroup* ViewCanvasGroup = nullptr;
  engine::View* CanvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
  float fadeOutDuration = 0.5f;
  float fadeInDuration = 0.5f;
  engine::Event<> handleShuffleEvent;

  void Awake() override;
  void ViewWillAppear() override;
  void ViewWillDisappear() override;
  void OnDictionaryBtnTap() override;
  void OnBonusWordBtnTap() override;
  void Shuffle();
};

}  // namespace game
