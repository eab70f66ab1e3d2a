#pragma once
// Shows the play screen for the current level while no scene flow drives it (tests, and the window
// until the scene manager and the play screen's view controller land): activates the screen,
// prepares the level's view (background, grid, level label, bonus counter, hint price), tells the
// wheel and the trace line that the screen appears, and carries the temporary hint and shuffle
// buttons. With advanceAfterCompletion it also moves on to the next level after a completion,
// where the level-complete screen would.
//
// It lives outside the screen's root, so it runs while the screen is hidden.

#include "engine/scene/Component.h"

namespace engine {
class Text;
class View;
}  // namespace engine

namespace game {

class PlayScreenStandIn : public engine::Component {
 public:
  static constexpr float kHideSeconds = 0.5f;
  static constexpr float kCompleteScreenSeconds = 1.0f;  // how long a completed level stays

  engine::View* screenRoot = nullptr;
  engine::Text* levelText = nullptr;
  engine::Text* hintPriceText = nullptr;
  bool advanceAfterCompletion = false;
  bool showOnStart = true;

  void Awake() override;
  void Start() override;

  // Activates the screen and prepares the current level's view a frame later, once every
  // component of a newly shown screen has started.
  void ShowLevel();
  // The screen leaves: the disappear notice now, the root goes 0.5 s later.
  void HideScreen();
  // The level's view is prepared and showing.
  bool Shown() const { return shown_; }

  // The temporary toolbar.
  void Hint();
  void Shuffle();

  void PrepareLevelView();

 private:
  engine::Routine ShowWhenReady();
  engine::Routine ShowNextFrame();
  void OnSwitchToCompleteGameScene(float delay);
  void NextLevel();
  void UpdateHintPrice();
  bool shown_ = false;
};

}  // namespace game
