#pragma once
// The home screen's play button: its label says what a tap does (start the game, continue at
// level n, or that no further level is there yet), and a tap makes the unlocked level current and
// goes to the play screen, once per showing of the screen.

#include "engine/scene/Component.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class HomeViewManager : public engine::Component {
 public:
  static constexpr float kHoldBackSeconds = 1.0f;

  engine::Button* playBtn = nullptr;
  engine::Text* LevelText = nullptr;
  bool playBtnClick = false;
  // The chapter the next level belongs to: its progress bar and "cur/total" (scene data, may be
  // left empty).
  engine::Image* chapterProgressFill = nullptr;
  engine::Text* chapterProgressText = nullptr;
  engine::Image* chapterNumberDisc = nullptr;
  engine::Text* chapterNumberText = nullptr;

  void OnEnable() override;
  void Start() override;

  void Play();
  // The label's text now.
  static std::string PlayLabel();
  void SetLabel();

 private:
  engine::Routine SetLabelWhenReady();
  engine::Routine PlayAfterSwitchLock();
  void StartPlay();
  void ShowChapterProgress();
};

}  // namespace game
