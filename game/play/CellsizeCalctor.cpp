/*
 * Finds the largest square cell that lets a level's words fit the container, then places each
 * letter. calculateLayoutData stores the container's size, which calculateColumnAndSize reads, so
 * the latter needs that size set beforehand. The column search works in cell units through
 * columnSizeUnit; the placing then multiplies by the chosen cell size. Both take a column's width
 * from ColumnWidthWord, which keeps the search and the final positions in agreement.
 */
#include "game/play/CellsizeCalctor.h"

#include <algorithm>

#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "game/content/BackgroundControl.h"
#include "game/ui/ScreenLayout.h"

namespace game {

void CellsizeCalctor::Awake() {
  const engine::World* world = engine::World::Current();
  maxSingleColumnWord = MaxSingleColumnWordFor(world ? world->ScreenSize()
                                                     : engine::Vec2{layout::kReferenceWidth, layout::kReferenceHeight});
}

std::int32_t CellsizeCalctor::MaxSingleColumnWordFor(engine::Vec2 screenPixels) {
  // Keeps a zero width out of the division below and falls back to the middle value.
  if (screenPixels.x <= 0 || screenPixels.y <= 0) return 7;
  // 1080 x 2400 gives 2.22 and so 8; 1080 x 1920 gives 1.78 and so 7; 1536 x 2048 gives 1.33 and
  // so 5.
  const double r = static_cast<double>(screenPixels.y) / static_cast<double>(screenPixels.x);
  // The threshold is the single-precision 1.95, widened.
  if (r > static_cast<double>(1.95f)) return 8;
  if (r < 1.52) return 5;
  return 7;
}

std::int32_t CellsizeCalctor::RowsFor(std::int32_t n, std::int32_t c) {
  if (c <= 0) return 0;
  // Rounds up: 7 words in 3 columns need 2 + 1 = 3 rows.
  return n / c + (n % c > 0 ? 1 : 0);
}

std::int32_t CellsizeCalctor::ColumnWidthWord(const std::vector<std::int32_t>& lengths, std::int32_t k,
                                              std::int32_t rows) {
  const auto n = static_cast<std::int32_t>(lengths.size());
  // With 7 words in 3 rows, columns 0, 1 and 2 use words 2, 5 and 8, the last clamped to 6. The
  // last word is a column's widest only if the lengths never decrease along the list, so callers
  // must pass them in that order. The list must not be empty.
  const std::int32_t index = std::min(k * rows + rows - 1, n - 1);
  return lengths[static_cast<std::size_t>(std::max(index, 0))];
}

double CellsizeCalctor::columnSizeUnit(const std::vector<std::int32_t>& vstr, std::int32_t clumn) const {
  if (vstr.empty() || clumn <= 0) return 0;
  const std::int32_t rows = RowsFor(static_cast<std::int32_t>(vstr.size()), clumn);
  double width = 0;
  for (std::int32_t k = 0; k < clumn; ++k) {
    const double L = ColumnWidthWord(vstr, k, rows);
    // A word of L letters has L - 1 gaps: 4 letters at spacing 0.1 take 4.3 cells.
    width += L + static_cast<double>(cellSpaceX) * (L - 1);
  }
  return width + static_cast<double>(wordSpaceX) * (clumn - 1);
}

void CellsizeCalctor::calculateColumnAndSize(const std::vector<std::int32_t>& arr) {
  const auto n = static_cast<std::int32_t>(arr.size());
  double best = 0;
  std::int32_t chosen = 0;
  // One column is tried for any level with words; more columns only from maxSingleColumnWord words
  // on, and never more columns than words.
  for (std::int32_t c = 1; c == 1 || (n >= maxSingleColumnWord && c <= n && c < maxColumn); ++c) {
    if (n < 1) break;
    const std::int32_t rows = RowsFor(n, c);
    // Counts a gap above and below the block as well: 5 rows at spacing 0.2 take 5 + 1.2 = 6.2
    // cells, so a height of 620 allows cells of 100.
    const double heightUnits = static_cast<double>(cellSpaceY) * (rows + 1) + rows;
    const double width = columnSizeUnit(arr, c);
    const double byWidth = width > 0 ? containerWidth / width : 0;
    const double candidate = std::min(byWidth, containerHeight / heightUnits);
    // Strictly larger: on a tie the smaller column count stays.
    if (candidate > best) {
      best = candidate;
      chosen = c;
    }
  }
  // Stays 0 when no candidate was above zero, as with a container of no area; calculateLayoutData
  // raises it to 1 before dividing by it.
  layoutcolumns = chosen;
  // A cap for levels with few words, so that two short rows do not fill the whole area.
  cellSize = static_cast<float>(std::min(best, static_cast<double>(containerHeight) / 4.5));
}

void CellsizeCalctor::calculateLayoutData(const std::vector<std::int32_t>& wordLengthArray,
                                          const engine::View* container) {
  calculateLayoutData(wordLengthArray, container ? container->Size() : engine::Vec2{});
}

void CellsizeCalctor::calculateLayoutData(const std::vector<std::int32_t>& wordLengthArray,
                                          engine::Vec2 containerSize) {
  positions.clear();
  containerWidth = containerSize.x;
  containerHeight = containerSize.y;
  const auto n = static_cast<std::int32_t>(wordLengthArray.size());
  if (n == 0) {
    cellSize = 0;
    layoutcolumns = 0;
    layoutrows = 0;
    return;
  }
  calculateColumnAndSize(wordLengthArray);
  const std::int32_t c = std::max(layoutcolumns, 1);
  const std::int32_t R = RowsFor(n, c);
  layoutcolumns = c;
  layoutrows = R;

  const double s = cellSize;
  const double W = containerWidth;
  const double H = containerHeight;
  const double spaceX = cellSpaceX;
  const double spaceY = cellSpaceY;
  // The block's height without outer gaps: 5 rows of 100 at spacing 0.2 give 500 + 80 = 580. T
  // then comes to G / 2 = 290, the top edge of row 0, and row 4 starts at 290 - 480 = -190, its
  // bottom at -290.
  const double G = R * s + (R - 1) * spaceY * s;
  const double T = H / 2 - (H - G) / 2;
  auto rowY = [&](std::int32_t row) { return T - s * (1 + spaceY) * row; };
  auto wordWidth = [&](double L) { return s * L + s * (L - 1) * spaceX; };

  positions.resize(static_cast<std::size_t>(n));
  if (c == 1) {
    for (std::int32_t w = 0; w < n; ++w) {
      const double L = wordLengthArray[static_cast<std::size_t>(w)];
      // In a single column each word is centred by itself: 5 letters of 100 are 540 wide and start
      // at -270.
      const double x0 = (W - wordWidth(L)) / 2 - W / 2;
      auto& row = positions[static_cast<std::size_t>(w)];
      for (std::int32_t j = 0; j < static_cast<std::int32_t>(L); ++j)
        row.push_back({static_cast<float>(x0 + (1 + spaceX) * s * j), static_cast<float>(rowY(w))});
    }
  } else {
    // Each column starts after the full width of the columns before it and their gaps.
    std::vector<double> offsets(static_cast<std::size_t>(c), 0);
    // With cells of 100, a column set by a 4-letter word pushes the next one right by 430 plus a
    // 40 gap, 470 in all.
    for (std::int32_t k = 1; k < c; ++k) {
      const double Lm = ColumnWidthWord(wordLengthArray, k - 1, R);
      offsets[static_cast<std::size_t>(k)] = offsets[static_cast<std::size_t>(k - 1)] + s * Lm + spaceX * s * (Lm - 1) +
                                             static_cast<double>(wordSpaceX) * s;
    }
    // The last word closes the last column, so the offset of that column plus this width is the
    // width of the whole block, which is centred as one.
    const double lastLength = wordLengthArray.back();
    const double x0 = (W - (offsets.back() + wordWidth(lastLength))) / 2 - W / 2;
    for (std::int32_t w = 0; w < n; ++w) {
      // Words fill a column from top to bottom before the next: with R = 3, word 7 goes to column
      // 2, row 1.
      const std::int32_t column = w / R;
      const double L = wordLengthArray[static_cast<std::size_t>(w)];
      auto& row = positions[static_cast<std::size_t>(w)];
      for (std::int32_t j = 0; j < static_cast<std::int32_t>(L); ++j)
        row.push_back({static_cast<float>(x0 + offsets[static_cast<std::size_t>(column)] + (1 + spaceX) * s * j),
                       static_cast<float>(rowY(w % R))});
    }
  }
  // Right-to-left content: the first letter of a word takes its rightmost cell. Rows and columns
  // keep their places.
  if (BackgroundControl::is_ar_language.load())
    for (auto& row : positions) std::reverse(row.begin(), row.end());
}

}  // namespace game
