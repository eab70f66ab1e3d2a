#pragma once
// The level-complete screen on the 1080 x 1920 reference canvas: down the middle, the four parts the screen reveals one
// after another: the greeting with the completed level, the brilliance score (it counts up as the level's points are
// banked), the chapter progress bar with its chapter-complete badge, and the one button ("Next", or "Collect" with the
// chapter reward, whose coins fly to the coin counter: coinTarget, or, when none is given, the counter on screen tagged
// "CoinTarget", the toolbar's).
//
//   auto complete = scenes::BuildCompleteScreen(canvas, shell.coinTarget);   // starts inactive, clear
//   sceneManager->SceneObjects[2] = complete.root;

#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"

namespace game {
class CompleteGameView;
class CompleteLevelViewController;
class CompletedLevelProgress;
class NextBtn;
}  // namespace game

namespace scenes {

struct CompleteScreenViews {
  engine::View* root = nullptr;
  game::CompleteLevelViewController* controller = nullptr;
  game::CompleteGameView* view = nullptr;
  game::CompletedLevelProgress* progress = nullptr;
  game::NextBtn* nextBtn = nullptr;
  engine::Button* nextButton = nullptr;
  engine::View* parts[4] = {};
  engine::Text* brillianceText = nullptr;
};

CompleteScreenViews BuildCompleteScreen(engine::View* canvas, engine::View* coinTarget = nullptr);

}  // namespace scenes
