#pragma once
// The level selection screen on the 1080 x 1920 reference canvas: the chosen chapter's picture,
// a header card with the chapter's number on its theme colour, its level range and progress, and
// the chapter's levels as round buttons in rows of five (done, next, locked). Done levels can be
// played again.
//
//   auto levels = scenes::BuildLevelSelectScreen(canvas);   // root starts inactive and clear
//   sceneManager->SceneObjects[3] = levels.root;

#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"

namespace game {
class LevelCell;
class LevelSelectView;
class SelectLevelViewController;
}  // namespace game

namespace scenes {

struct LevelSelectViews {
  engine::View* root = nullptr;
  game::SelectLevelViewController* controller = nullptr;
  game::LevelSelectView* view = nullptr;
  engine::Image* background = nullptr;
};

LevelSelectViews BuildLevelSelectScreen(engine::View* canvas);
game::LevelCell* BuildLevelCell(engine::View* parent);

}  // namespace scenes
