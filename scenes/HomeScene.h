#pragma once
// The home screen on the 1080 x 1920 reference canvas: the picture of the player's chapter, the
// game's name in letter tiles, the brilliance score, the chapter's progress and the big play
// button whose label says what it does ("Play", "Level 12" or "Coming Soon"). The tiles, the
// progress and the button play their entrance each time the screen shows. The toolbar of the main
// view controller lies over the bottom of the screen.
//
//   auto home = scenes::BuildHomeScreen(canvas);   // root starts inactive and clear
//   sceneManager->SceneObjects[0] = home.root;

#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"

namespace game {
class HomeViewController;
class HomeViewManager;
}  // namespace game

namespace scenes {

struct HomeScreenViews {
  engine::View* root = nullptr;
  game::HomeViewController* controller = nullptr;
  game::HomeViewManager* manager = nullptr;
  engine::Image* background = nullptr;
  engine::Button* playButton = nullptr;
  engine::Text* levelText = nullptr;
  engine::Text* brillianceText = nullptr;
  engine::Text* chapterProgressText = nullptr;
};

HomeScreenViews BuildHomeScreen(engine::View* canvas);

}  // namespace scenes
