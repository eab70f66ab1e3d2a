#pragma once
// The level selection screen's content: the chosen chapter's picture behind, a header with the
// chapter's number, level range and progress, and a grid of its levels (rows of five).

#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Image;
class Text;
class View;
}  // namespace engine

namespace game {

class LevelCell;

class LevelSelectView : public engine::Component {
 public:
  static constexpr int kColumns = 5;

  std::vector<LevelCell*> cells;  // at least 20 (the largest chapter)
  engine::View* grid = nullptr;
  // The panel behind the grid; its height follows the number of rows.
  engine::View* gridPanel = nullptr;
  float gridPanelPadding = 110;
  float cellPitch = 190;
  engine::Image* background = nullptr;
  engine::Image* headerDisc = nullptr;
  engine::Text* chapterNumberText = nullptr;
  engine::Text* rangeText = nullptr;
  engine::Image* progressFill = nullptr;
  engine::Text* progressText = nullptr;

  void OnEnable() override;
  void Refresh();
  // The chapter shown now.
  int Chapter() const { return chapter_; }
  LevelCell* CellForLevel(int level) const;

 private:
  int chapter_ = 0;
};

}  // namespace game
