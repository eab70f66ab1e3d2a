#pragma once
// The play screen on the 1080 x 1920 reference canvas: the top bar with the level label and the
// coin counter, the answer grid filling the space between the top bar and the wheel area, and the
// wheel area at the bottom (picked-word display, the round tray with its letters and trace line,
// the bonus-word button, the fly slots of found words).
//
// Drawing orders of the screen: the grid and the bars draw in the screen's own order; the star
// letters at 1 (they fly over the screen to the coin counter); the trace line's pieces at 2; the
// wheel letters at 3, above the line; the flying words at 4. Pop-up pages and guides go above
// (the guide overlay at 11; raised cells 12, stars 13; raised letters 13, raised line 12).
//
//   auto play = scenes::BuildPlayScreen(canvas);   // canvas: the main scene's 1080 x 1920 root
//
// The main scene (scenes::BuildMainScene) builds it with the other screens; the scene manager
// shows and hides play.root and the play view controller prepares each level's view.

#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"

namespace scenes {

// The views the builder made, for the scene flow, the toolbar and tests.
struct PlayScreenViews {
  engine::View* root = nullptr;         // tagged "PlayView"; starts inactive
  engine::View* controllers = nullptr;  // the hub and the play controllers
  engine::View* topBar = nullptr;
  engine::Text* levelText = nullptr;
  engine::View* coinCounter = nullptr;
  engine::View* coinTarget = nullptr;  // tagged "CoinTarget"
  engine::View* gridArea = nullptr;    // gridLayoutRect
  engine::View* wheelArea = nullptr;   // letterTrayRect
  engine::View* tray = nullptr;
  engine::View* letters = nullptr;  // the letter layer: the swipe area
  engine::View* pickedWord = nullptr;
  engine::View* bonusButton = nullptr;
  engine::View* videoIcon = nullptr;            // "VideoIcon": the free-coins video, shown while one is ready
  engine::View* coinGenerationPlace = nullptr;  // tagged "CoinGenerationPlace"
};

// Creates the play screen under canvas with the real play components attached.
PlayScreenViews BuildPlayScreen(engine::View* canvas);

}  // namespace scenes
