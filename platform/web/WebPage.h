#pragma once
// The page around the game: the browser's back button acts as the game's back key (the page keeps
// one history entry of its own, so going back stays on the page and reaches the game instead),
// and the sound starts with the player's first tap or key (browsers start audio only then; SDL's
// audio resumes its context on that gesture, and the page logs when it did).

namespace platform {

class WebPage {
 public:
  static void Install();
  // Back-button presses since the last call.
  static int TakeBackPresses();
};

}  // namespace platform
