#pragma once
// The play screen's own view on top of the screen the play scene builds: its view controller
// (fades, the appear and disappear notices), the view that prepares every level and lays the grid
// and wheel out around the banner, the level label as the button to the chapter list, and the
// developer panel (shown only in test mode). Also the hint price label on the toolbar's hint button.
//
//   auto play = scenes::BuildPlayScreen(canvas);
//   auto view = scenes::AttachPlayGameView(play);      // play.root gets its layer and fade
//   scenes::AttachHintPrice(hintButtonView);           // the shell's "Price/Text" and "CountDown"

#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "scenes/PlayScene.h"

namespace game {
class HintPriceObject;
class PlayGameView;
class PlayGameViewController;
class TestMode;
}  // namespace game

namespace scenes {

struct PlayViewParts {
  game::PlayGameViewController* controller = nullptr;
  game::PlayGameView* view = nullptr;
  engine::Button* chapterButton = nullptr;  // the level label
  engine::View* testPanel = nullptr;
  game::TestMode* testMode = nullptr;
};

PlayViewParts AttachPlayGameView(PlayScreenViews& play);

struct HintPriceViews {
  game::HintPriceObject* price = nullptr;
  engine::Text* priceText = nullptr;
  engine::View* countDown = nullptr;
  engine::Text* countDownText = nullptr;
};
// The price label and half-price countdown on a hint button that has the views "Price/Text",
// "CountDown" and "CountDown/Text" (the shell's).
HintPriceViews AttachHintPrice(engine::View* hintButton);

}  // namespace scenes
