#pragma once
// What the browser page reports about the game, for its log and for the page's browser test:
// the screen shown, the level, its answers and the ones found, and where on the canvas the wheel's
// letters and the tappable buttons are (canvas pixels, origin top-left, as the browser's pointer
// events see the canvas).

#include <string>

namespace engine {
class World;
}

namespace app {

// The screen shown ("Home", "GamePlay", ...; "none" before the shell runs).
std::string WebProbeScreen();
// One line of JSON: {"screen", "level", "unlock_level", "answers", "found_answers",
// "stored_found_answers" (what the store keeps, as the runner's dump), "requested_word", "wheel":
// [{"letter", "x", "y"}], "buttons": [{"path", "x", "y"}], "width", "height"}.
std::string WebProbeJson(engine::World& world);

}  // namespace app
