#pragma once
// The play screen's view: each time the screen appears it shows the current level (background,
// grid, level caption, bonus-word button), lays the grid and the wheel out around the banner ad,
// and gates its own buttons while the level ends or a guide is up.

#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Image;
class Text;
class View;
}  // namespace engine

namespace game {

class LetterGridLayout;
class PlayGameViewController;

class PlayGameView : public engine::Component {
 public:
  static constexpr float kWheelScale = 0.975f;

  LetterGridLayout* letterView = nullptr;
  engine::Image* background = nullptr;
  engine::Text* LevelText = nullptr;
  engine::Text* lastSeriesName = nullptr;
  engine::View* lastSeriesBackgroundObject = nullptr;
  engine::View* AaBtn = nullptr;
  bool buttonCanResponse = true;
  engine::View* wordViewRect = nullptr;
  engine::View* letterTrayRect = nullptr;
  engine::View* gridLayoutRect = nullptr;
  engine::View* completeLayoutRect = nullptr;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void prepareGameView();
  void handleBannerAdLayout();
  void LayoutLetterView();
  void SetLevelText();
  void SetBackgrounImage();
  void TryShowBonusWordBtn();
  void SelectChapter();
  void GameCompleted();
  void DisableButtonFor(float delay);
  void EnableButton();
  void disableButtonOnGameComplete();
  void OpenDictionary();
  void OnGuideViewPresent(const std::string& type);
  void OnGuideViewDismiss(const std::string& type);
  void TryShowAaBtn() {}
  void TryHideAaBtn() {}
  void OnWordMatched() {}

  // The banner rule and height of the ad policy (no banner while there is none).
  static bool ShouldShowBannerAD();
  static float UIBannerAdHeight();

 private:
  void HideGrid();
  PlayGameViewController* controller_ = nullptr;
};

}  // namespace game
