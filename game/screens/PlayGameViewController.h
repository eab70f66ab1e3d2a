#pragma once
// The play screen's side of the scene flow: it fades the screen in and out and tells the play
// components when the screen is about to appear (every level's view is rebuilt then) or to
// disappear, and relays the shuffle, dictionary and bonus-word taps of the toolbar.

#include "engine/core/Event.h"
#include "game/screens/ScreenViewController.h"
#include "game/shell/ToolbarInterfaces.h"

namespace engine {
class Canvas;
class CanvasGroup;
class View;
}  // namespace engine

namespace game {

class PlayGameViewController : public ScreenViewController<PlayGameViewController>, public IDic, public IBonusWords {
 public:
  engine::Signal<PlayGameViewController> handleShuffleEvent;

  void ViewWillAppear() override;
  void ViewWillDisappear() override;
  void OnDictionaryBtnTap() override;
  void OnBonusWordBtnTap() override;
  void Shuffle();
};

}  // namespace game
