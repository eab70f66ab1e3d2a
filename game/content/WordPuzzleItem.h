#pragma once
// One answer word of a level.

#include <cstdint>
#include <string>

#include "game/content/PuzzleDirection.h"

namespace game {

struct WordPuzzleItem {
  std::u16string puzzle;  // exactly as in the level file
  std::int32_t row = 0;
  std::int32_t column = 0;
  PuzzleDirection direction = PuzzleDirection::Horizontal;
};

}  // namespace game
