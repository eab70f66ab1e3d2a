// The answer grid's layout: cell size, column choice and cell positions for the worked examples.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "game/content/BackgroundControl.h"
#include "game/play/CellsizeCalctor.h"

namespace {

using game::CellsizeCalctor;

class CellsizeCalctorTest : public ::testing::Test {
 protected:
  void SetUp() override { calc = engine::View::Create("Grid")->AddComponent<CellsizeCalctor>(); }
  void TearDown() override { game::BackgroundControl::is_ar_language = false; }
  // The width of the word's block of cells, from its first cell's left edge.
  float RightEdge(int word) const {
    const auto& row = calc->positions[static_cast<std::size_t>(word)];
    return row.back().x + calc->cellSize;
  }
  engine::World world;
  CellsizeCalctor* calc = nullptr;
};

TEST_F(CellsizeCalctorTest, ScreenShapeSetsTheSingleColumnLimit) {
  struct Case {
    engine::Vec2 screen;
    int expected;
  } cases[] = {
      {{1080, 1920}, 7},  // 16:9
      {{1080, 2340}, 8},  // 19.5:9
      {{1080, 2106}, 7},  // exactly 1.95: not taller than the limit
      {{1536, 2048}, 5},  // 4:3
      {{1000, 1520}, 7},  // exactly 1.52 is not squat
  };
  for (const auto& c : cases)
    EXPECT_EQ(CellsizeCalctor::MaxSingleColumnWordFor(c.screen), c.expected) << c.screen.x << "x" << c.screen.y;
  // The component takes the world's screen when it is created.
  engine::World tall;
  tall.SetScreenSize({1080, 2400});
  auto* other = engine::View::Create("Tall")->AddComponent<CellsizeCalctor>();
  EXPECT_EQ(other->maxSingleColumnWord, 8);
}

TEST_F(CellsizeCalctorTest, FiveWordsStandInOneCentredColumn) {
  calc->maxSingleColumnWord = 8;
  calc->calculateLayoutData({3, 3, 4, 4, 5}, engine::Vec2{1000, 600});
  EXPECT_EQ(calc->layoutcolumns, 1);
  EXPECT_EQ(calc->layoutrows, 5);
  EXPECT_NEAR(calc->cellSize, 600 / 6.2, 1e-3);
  ASSERT_EQ(calc->positions.size(), 5u);
  const auto& first = calc->positions[0];
  ASSERT_EQ(first.size(), 3u);
  EXPECT_NEAR(first[0].x, -154.84, 0.01);
  EXPECT_NEAR(first[1].x, -48.39, 0.01);
  EXPECT_NEAR(first[2].x, 58.06, 0.01);
  for (const auto& p : first) EXPECT_NEAR(p.y, 280.65, 0.01);
  const auto& last = calc->positions[4];
  ASSERT_EQ(last.size(), 5u);
  EXPECT_NEAR(last[0].x, -261.29, 0.01);
  EXPECT_NEAR(last[0].y, -183.87, 0.01);
  // Every word is centred on its own: its block ends as far right of the middle as it starts left.
  for (int w = 0; w < 5; ++w) EXPECT_NEAR(RightEdge(w), -calc->positions[static_cast<std::size_t>(w)][0].x, 0.01);
}

TEST_F(CellsizeCalctorTest, EightWordsTakeTwoColumnsSpanningTheWidth) {
  calc->maxSingleColumnWord = 8;
  const std::vector<std::int32_t> lengths{3, 3, 3, 4, 4, 4, 5, 6};
  calc->containerWidth = 1000;
  calc->containerHeight = 600;
  // The candidate of each column count on its own.
  const double expected[] = {61.2, 89.3, 67.6, 51.3, 37.9, 30.0};
  for (int c = 1; c <= 6; ++c) {
    const int rows = CellsizeCalctor::RowsFor(8, c);
    const double candidate = std::min(1000 / calc->columnSizeUnit(lengths, c), 600 / (0.2 * (rows + 1) + rows));
    EXPECT_NEAR(candidate, expected[c - 1], 0.06) << c << " columns";
  }
  calc->calculateLayoutData(lengths, engine::Vec2{1000, 600});
  EXPECT_EQ(calc->layoutcolumns, 2);
  EXPECT_EQ(calc->layoutrows, 4);
  EXPECT_NEAR(calc->cellSize, 1000 / 11.2, 1e-3);
  EXPECT_NEAR(calc->positions[0][0].x, -500, 0.01);
  EXPECT_NEAR(RightEdge(7), 500, 0.01);
  // Words 4..7 form the second column, left-aligned, on rows 0..3 again.
  for (int w = 4; w < 8; ++w) {
    EXPECT_NEAR(calc->positions[static_cast<std::size_t>(w)][0].x, calc->positions[4][0].x, 1e-3);
    EXPECT_NEAR(calc->positions[static_cast<std::size_t>(w)][0].y,
                calc->positions[static_cast<std::size_t>(w - 4)][0].y, 1e-3);
  }
  // The second column starts after the first column's widest word (length 4) and the word gap.
  EXPECT_NEAR(calc->positions[4][0].x - calc->positions[0][0].x, calc->cellSize * (4 + 0.3 + 0.4), 1e-2);
}

TEST_F(CellsizeCalctorTest, FewWordsAreCappedByTheHeight) {
  calc->calculateLayoutData({3, 4}, engine::Vec2{1000, 600});
  EXPECT_EQ(calc->layoutcolumns, 1);
  EXPECT_NEAR(calc->cellSize, 600 / 4.5, 1e-3);  // not the uncapped 600 / 2.6
}

TEST_F(CellsizeCalctorTest, AFlatContainerSetsFiveWordsSideBySide) {
  calc->maxSingleColumnWord = 5;
  const std::vector<std::int32_t> lengths{3, 3, 4, 4, 5};
  calc->calculateLayoutData(lengths, engine::Vec2{1000, 100});
  EXPECT_EQ(calc->layoutcolumns, 5);
  EXPECT_EQ(calc->layoutrows, 1);
  EXPECT_NEAR(calc->cellSize, 100 / 4.5, 1e-3);
  for (int w = 0; w + 1 < 5; ++w) {
    const auto& next = calc->positions[static_cast<std::size_t>(w) + 1];
    EXPECT_NEAR(next[0].x - RightEdge(w), 0.4 * calc->cellSize, 1e-3) << "gap after word " << w;
    EXPECT_NEAR(next[0].y, calc->positions[0][0].y, 1e-4);
  }
  // The whole block is centred.
  EXPECT_NEAR(calc->positions[0][0].x, -RightEdge(4), 1e-2);
}

TEST_F(CellsizeCalctorTest, ATieKeepsTheSmallerColumnCount) {
  // Three and four columns both need two rows and are both limited by the height.
  calc->maxSingleColumnWord = 5;
  calc->calculateLayoutData({3, 3, 3, 3, 3}, engine::Vec2{600, 100});
  EXPECT_EQ(calc->layoutcolumns, 3);
  EXPECT_EQ(calc->layoutrows, 2);
}

TEST_F(CellsizeCalctorTest, BelowTheLimitOneColumnHoweverSmall) {
  calc->maxSingleColumnWord = 8;
  calc->calculateLayoutData({3, 3, 3, 3, 3, 3, 3}, engine::Vec2{1000, 100});
  EXPECT_EQ(calc->layoutcolumns, 1);
  EXPECT_EQ(calc->layoutrows, 7);
  EXPECT_NEAR(calc->cellSize, 100 / (0.2 * 8 + 7), 1e-3);
}

TEST_F(CellsizeCalctorTest, RightToLeftMirrorsTheLettersOfEachWordOnly) {
  calc->maxSingleColumnWord = 8;
  calc->calculateLayoutData({3, 5}, engine::Vec2{1000, 600});
  const auto ltr = calc->positions;
  game::BackgroundControl::is_ar_language = true;
  calc->calculateLayoutData({3, 5}, engine::Vec2{1000, 600});
  for (std::size_t w = 0; w < ltr.size(); ++w) {
    const auto& row = calc->positions[w];
    for (std::size_t j = 0; j < row.size(); ++j) {
      EXPECT_EQ(row[j].x, ltr[w][row.size() - 1 - j].x);
      EXPECT_EQ(row[j].y, ltr[w][j].y);
    }
    EXPECT_GT(row.front().x, row.back().x);  // the first letter is rightmost
  }
}

TEST_F(CellsizeCalctorTest, NoWordsGiveAnEmptyLayout) {
  calc->calculateLayoutData({}, engine::Vec2{1000, 600});
  EXPECT_TRUE(calc->positions.empty());
  EXPECT_EQ(calc->cellSize, 0);
}

}  // namespace
