#pragma once
// The answer grid's layout: one square cell size for the level and the place of every cell, so that
// all rows fit the grid container. Few words stand in one column of rows; many words may be set in
// two to six side-by-side columns when that gives larger cells.
//
// Lengths are in container units; cellSpaceX, wordSpaceX and cellSpaceY are in cell units
// (multiples of the cell size). A position is the top-left corner of a cell relative to the
// container's centre, y up; with that reference the block of cells is centred in the container.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/SingleInstance.h"

namespace engine {
class View;
}

namespace game {

class CellsizeCalctor : public engine::SingleInstance<CellsizeCalctor> {
 public:
  float cellSize = 0;
  // Column counts tried are 1 to maxColumn - 1.
  std::int32_t maxColumn = 7;
  // A level with fewer words always uses one column; set from the screen shape when created.
  std::int32_t maxSingleColumnWord = 7;
  float containerWidth = 0;
  float containerHeight = 0;
  float cellSpaceX = 0.1f;  // between two letters of a word
  float wordSpaceX = 0.4f;  // between two columns of words
  float cellSpaceY = 0.2f;  // between two rows
  std::int32_t layoutcolumns = 0;
  std::int32_t layoutrows = 0;
  // One list per word, in word order, of one point per letter.
  std::vector<std::vector<engine::Vec2>> positions;

  void Awake() override;

  // 8 for screens taller than 1.95 : 1, 5 for squat ones below 1.52 : 1, else 7.
  static std::int32_t MaxSingleColumnWordFor(engine::Vec2 screenPixels);

  // Fills cellSize, layoutcolumns, layoutrows and positions from the word lengths (in word order)
  // and the container's size.
  void calculateLayoutData(const std::vector<std::int32_t>& wordLengthArray, const engine::View* container);
  void calculateLayoutData(const std::vector<std::int32_t>& wordLengthArray, engine::Vec2 containerSize);
  // The column count (layoutcolumns) and cellSize for the current container.
  void calculateColumnAndSize(const std::vector<std::int32_t>& arr);
  // Width in cell units of the words set in clumn columns.
  double columnSizeUnit(const std::vector<std::int32_t>& vstr, std::int32_t clumn) const;

  // Rows per column for n words in c columns.
  static std::int32_t RowsFor(std::int32_t n, std::int32_t c);

 private:
  // The length of the word that gives column k its width (its last word, clamped to the last one).
  static std::int32_t ColumnWidthWord(const std::vector<std::int32_t>& lengths, std::int32_t k, std::int32_t rows);
};

}  // namespace game
