#pragma once
// One level: the wheel letters and the answers from shortest to longest. Made by the level
// reader and never changed afterwards.

#include <cstdint>
#include <string>
#include <vector>

#include "game/content/WordPuzzleItem.h"

namespace game {

struct WordLevel {
  std::u16string words;  // the wheel letters, one code unit each, in wheel order
  std::int32_t rowLength = 3;
  std::int32_t columnLength = 3;
  std::int32_t order = 0;  // the level number: the 1-based line of the level text
  std::vector<WordPuzzleItem> puzzleItems;
};

}  // namespace game
