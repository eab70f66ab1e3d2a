#pragma once
// The chapter selection screen on the 1080 x 1920 reference canvas: the picture of the player's
// chapter, dimmed, a header with the player's next level (a tap plays it), and a scrolling list of chapter cards
// (number on the theme colour, level range, progress, and a tick, a play mark or a lock). Tapping an open chapter shows
// its levels.
//
//   auto chapters = scenes::BuildChapterSelectScreen(canvas);   // root starts inactive and clear
//   sceneManager->SceneObjects[4] = chapters.root;

#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"

namespace game {
class ChapterCell;
class ChapterListView;
class SelectChapterViewController;
class VerticalScroller;
}  // namespace game

namespace scenes {

struct ChapterSelectViews {
  engine::View* root = nullptr;
  game::SelectChapterViewController* controller = nullptr;
  game::ChapterListView* list = nullptr;
  game::VerticalScroller* scroller = nullptr;
  engine::Image* background = nullptr;
  engine::Text* headerText = nullptr;
  engine::Button* playNext = nullptr;  // the header: the player's next level
};

ChapterSelectViews BuildChapterSelectScreen(engine::View* canvas);
// One chapter card (the list makes them as it needs them).
game::ChapterCell* BuildChapterCell(engine::View* parent);

}  // namespace scenes
