#pragma once
// The text form of the saved hint reveals: the words joined with ",", and for each word the
// indices of its uncovered cells joined with ",", the groups joined with "|".
//   TEA (T uncovered) and TEAM (T and A uncovered): "TEA,TEAM" and "0|0,2".

#include <string>
#include <utility>
#include <vector>

namespace game {

struct HintPiece {
  std::u16string word;
  std::vector<int> indices;
  bool operator==(const HintPiece&) const = default;
};

class HintPieces {
 public:
  // The two texts, words first.
  static std::pair<std::string, std::string> Format(const std::vector<HintPiece>& pieces);
  // The pieces of the two texts. Index pieces that are not decimal numbers of a cell (negative,
  // empty, not digits) are left out and counted in *skipped; a word without a group gets none.
  static std::vector<HintPiece> Parse(const std::string& words, const std::string& indices, int* skipped = nullptr);
};

}  // namespace game
