#pragma once
// The chapter selection screen's list: one card per chapter that holds a playable level, in a
// vertical scroll area. Only the cards in view exist; they are re-bound as the list scrolls. Each
// time the screen shows, the list refreshes and scrolls to the chapter of the level to play next.

#include <functional>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Text;
class View;
}  // namespace engine

namespace game {

class ChapterCell;
class VerticalScroller;

class ChapterListView : public engine::Component {
 public:
  VerticalScroller* scroller = nullptr;
  engine::View* content = nullptr;
  // Makes one card under the content (scene data).
  std::function<ChapterCell*(engine::View* parent)> makeCell;
  float cellHeight = 200;
  float spacing = 28;
  float padding = 40;
  engine::Text* headerText = nullptr;

  void OnEnable() override;
  void LateUpdate() override;

  void Refresh();
  void ScrollToChapter(int chapter);
  int ChapterCount() const { return chapterCount_; }
  // The cards now made (for the layout and tests).
  const std::vector<ChapterCell*>& Cells() const { return cells_; }
  ChapterCell* CellForChapter(int chapter) const;

  // Shows the levels of a chapter.
  static void OpenChapter(int chapter);
  // Plays the player's own next level (the header's button).
  static void PlayNextLevel();

 private:
  void EnsureCells();
  void BindVisible(bool force);
  float Pitch() const { return cellHeight + spacing; }

  std::vector<ChapterCell*> cells_;
  int chapterCount_ = 0;
  int unlockLevel_ = 1;
  int levelCount_ = 0;
  int firstBound_ = -1;
};

}  // namespace game
