#pragma once
// The words the two first-play guides ask for on level 1. The interface texts name them
// ("first_word", "second_word"); a word that is not an answer of the level on screen could never be
// swiped and the guide would never end, so such a word falls back to an answer of the level (the
// first one, or for the second guide the first one the first guide did not take) with a log line.

#include <string>

namespace game {

class TutorialWords {
 public:
  // Upper-cased; empty when there is no level on screen.
  static std::u16string First();
  static std::u16string Second();
};

}  // namespace game
