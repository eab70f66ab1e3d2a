#pragma once
// The level-complete screen's chapter progress: "cur/total" and a bar in the theme colour. For a
// level completed for the first time the bar grows by one step and, when that fills the chapter,
// the chapter-complete badge replaces it; a replayed level shows its place at once, without badge.

#include "engine/scene/Component.h"

namespace engine {
class Image;
class Text;
class View;
}  // namespace engine

namespace game {

class CompletedLevelProgress : public engine::Component {
 public:
  static constexpr float kFillDelay = 0.25f;
  static constexpr float kFillSeconds = 0.5f;
  static constexpr float kBadgeDelay = 0.25f;

  engine::Text* seriesNameProgressText = nullptr;
  engine::Image* progressFillImage = nullptr;
  engine::View* progressObject = nullptr;
  engine::View* seriesCompletedObject = nullptr;
  engine::Text* seriesCompletedText = nullptr;

  void OnEnable() override;
  void OnDisable() override;

  void ShowSeriesCompletedObject();
  // "cur/total".
  static std::string ProgressText(int cur, int total);

 private:
  void Reset();
};

}  // namespace game
