#pragma once
// The direction of an answer in the grid, stored as a 32-bit integer.

#include <cstdint>

namespace game {

enum class PuzzleDirection : std::int32_t { Horizontal = 0, Vertical = 1 };

class PuzzleDirectionTool {
 public:
  static std::int32_t enumToInt(PuzzleDirection direction) { return static_cast<std::int32_t>(direction); }
  // Only 1 means vertical; every other number reads as horizontal.
  static PuzzleDirection intToEnum(std::int32_t directionInt) {
    return directionInt == 1 ? PuzzleDirection::Vertical : PuzzleDirection::Horizontal;
  }
};

}  // namespace game
