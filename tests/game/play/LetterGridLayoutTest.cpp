// The answer grid's layout side on the real play screen: cells in their places at the level's
// size, pooled from level to level, the row-by-row leaving, the hint effect and duplicate answers.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/scene/View.h"
#include "game/content/GameInfoHolder.h"
#include "game/content/LevelData.h"
#include "game/play/CellsizeCalctor.h"
#include "game/play/GameLetterGridCell.h"
#include "game/play/LetterGridLayout.h"
#include "game/shell/GameEventController.h"
#include "game/ui/ObjectPoolSimple.h"
#include "tests/support/ScreenTestWorld.h"

namespace {

using game::GameLetterGridCell;

using testsupport::Packs;
using testsupport::SceneType;
using testsupport::ScreenTestWorld;

// Extends the standard pack. Level 9 has the letters A and B and the answers AB, AB and BA. The
// bonus and special lists are padded to the length of the level list, so each added level has an
// entry in both.
Packs GridFixture() {
  Packs f = Packs::PlayLevels();
  f.levels.push_back("AB-AB;AB;BA");  // level 9: a duplicate answer
  // The last two levels of a list are never played: level 9 needs three after it.
  for (int i = 0; i < 3; ++i) f.levels.push_back("AB-AB");
  f.bonus.resize(f.levels.size(), "x-");
  f.special.resize(f.levels.size(), "none");
  return f;
}

class LetterGridLayoutTest : public ::testing::Test {
 protected:
  // Lays out another level on the open screen. The level has to be set as current first, because
  // SetSubviewLayout is given the current level of the holder. The 0.6 s let the showing animation
  // run.
  void Show(int level) {
    game::GameInfoHolder::Instance()->SetCurrentLevel(*game::LevelData::Instance()->Level(level));
    t.Grid().SetSubviewLayout(*game::GameInfoHolder::Instance()->currentLevel());
    t.Grid().ShowLetterGridWithAnimation();
    t.World().RunFor(0.6);
  }
  ScreenTestWorld t{GridFixture()};
};

// Compares the grid with the positions and cell size of the calculator instead of fixed numbers,
// so the test holds for any screen size.
TEST_F(LetterGridLayoutTest, CellsStandWhereTheLayoutPutsThemAtTheLevelsSize) {
  t.SetLevel(2);
  t.Start(SceneType::GamePlay);
  auto& grid = t.Grid();
  auto* calc = game::CellsizeCalctor::Instance();
  const engine::Vec2 area = grid.GetView()->Size();
  EXPECT_EQ(grid.maxGridLayoutWidth, area.x);
  // The grid uses 10 units less than the height of its area; the container is given the same
  // reduced size.
  EXPECT_EQ(grid.maxGridLayoutHeight, area.y - 10);
  EXPECT_EQ(grid.containerTransform->Size(), engine::Vec2(area.x, area.y - 10));
  EXPECT_EQ(grid.LevelData.order, 2);
  ASSERT_EQ(grid.LevelPuzzle_CellDictionary.size(), 3u);
  EXPECT_EQ(grid.LevelPuzzle_CellDictionary[0].word, u"CAT");
  EXPECT_EQ(grid.LevelPuzzle_CellDictionary[2].word, u"BIRD");
  // One entry per cell: 3 + 3 + 4 letters of CAT, DOG and BIRD.
  EXPECT_EQ(grid.levelCellDic.size(), 10u);
  // Cell views keep their design size and are scaled to the calculated one, equally in x and y.
  const float scale = calc->cellSize / GameLetterGridCell::kDesignSize;
  for (int i = 0; i < 3; ++i) {
    const auto& cells = grid.LevelPuzzle_CellDictionary[static_cast<std::size_t>(i)].cells;
    for (int j = 0; j < static_cast<int>(cells.size()); ++j) {
      GameLetterGridCell* cell = grid.CellAt({i, j});
      // The grid keeps its cells twice, by row and column and in a list per word. Both must lead
      // to the same object, or code using one would change a cell the other does not know.
      ASSERT_EQ(cell, cells[static_cast<std::size_t>(j)]);
      EXPECT_EQ(cell->GetView()->Parent(), grid.containerTransform);
      EXPECT_EQ(cell->GetView()->AnchoredPosition(),
                calc->positions[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]);
      EXPECT_EQ(cell->GetView()->LocalScale(), engine::Vec3(scale, scale, 1));
      EXPECT_EQ(cell->Letter, grid.LevelPuzzle_CellDictionary[static_cast<std::size_t>(i)].word.substr(
                                  static_cast<std::size_t>(j), 1));
    }
  }
  // The cells' block sits inside the grid area.
  engine::Vec2 corners[4];
  // Corner 0 is the lower left and corner 2 the upper right, so two corners bound each box. Half a
  // unit is allowed for rounding.
  grid.GetView()->WorldCorners(corners);
  for (const auto& [at, cell] : grid.levelCellDic) {
    engine::Vec2 c[4];
    cell->GetView()->WorldCorners(c);
    EXPECT_GE(c[0].x, corners[0].x - 0.5f);
    EXPECT_LE(c[2].x, corners[2].x + 0.5f);
    EXPECT_GE(c[0].y, corners[0].y - 0.5f);
    EXPECT_LE(c[2].y, corners[2].y + 0.5f);
  }
}

TEST_F(LetterGridLayoutTest, CellViewsComeFromThePoolAndGoBackToIt) {
  t.SetLevel(2);  // ten cells
  t.Start(SceneType::GamePlay);
  auto* pool = t.Grid().objectPool;
  // Idle plus used views is the number made so far. A view that is handed out or returned leaves
  // this sum unchanged, so it grows just when the pool has to make one.
  const std::size_t made = pool->IdleCount() + pool->UsedCount();
  EXPECT_EQ(made, 10u);
  Show(1);  // nine cells
  EXPECT_EQ(pool->UsedCount(), 9u);
  Show(3);  // twelve cells: two more are made
  Show(2);
  Show(4);
  EXPECT_EQ(pool->IdleCount() + pool->UsedCount(), 12u);
  // Twelve views exist but the container holds the eight in use and the effect, so idle views must
  // not stay among its children.
  EXPECT_EQ(t.Grid().containerTransform->ChildCount(), 8u + 1u);  // NOTE and TONE, and the hint effect
  t.Grid().ReturnAllCell();
  EXPECT_TRUE(t.Grid().levelCellDic.empty());
  EXPECT_TRUE(t.Grid().LevelPuzzle_CellDictionary.empty());
  EXPECT_EQ(pool->UsedCount(), 0u);
}

TEST_F(LetterGridLayoutTest, TheGridLeavesRowByRowFromTheBottom) {
  t.SetLevel(2);  // rows CAT, DOG, BIRD
  t.Start(SceneType::GamePlay);
  // A row counts as leaving once the inner view of its first cell is more than one unit below
  // zero; the margin keeps tiny movements from counting.
  auto dropped = [&](int row) { return t.Cell(row, 0)->View()->AnchoredPosition().y < -1; };
  t.Grid().HideLetterGridWithAnimation();
  t.World().Step();
  EXPECT_TRUE(dropped(2));
  EXPECT_FALSE(dropped(1));
  EXPECT_FALSE(dropped(0));
  // Each 0.07 s lets the next row up begin, while the one above it is still at rest.
  t.World().RunFor(0.07);
  EXPECT_TRUE(dropped(1));
  EXPECT_FALSE(dropped(0));
  t.World().RunFor(0.07);
  EXPECT_TRUE(dropped(0));
}

TEST_F(LetterGridLayoutTest, TheHintEffectSitsOnTheCellForOneAndAHalfSeconds) {
  t.SetLevel(2);
  // Enough for the two hints below, which cost 100 each.
  t.SetCoins(1000);
  t.Start(SceneType::GamePlay);
  auto* effect = t.Grid().hintObjectRect;
  ASSERT_FALSE(effect->ActiveSelf());
  t.Grid().RandomRevealOneLetter();  // the C of CAT
  EXPECT_TRUE(effect->ActiveSelf());
  EXPECT_LT(engine::Vec2::Distance(effect->Position().xy(), t.Cell(0, 0)->View()->Position().xy()), 0.5f);
  t.World().RunFor(1.0);
  t.Grid().RandomRevealOneLetter();  // the D of DOG: the effect moves and its time starts again
  EXPECT_LT(engine::Vec2::Distance(effect->Position().xy(), t.Cell(1, 0)->View()->Position().xy()), 0.5f);
  t.World().RunFor(1.0);
  EXPECT_TRUE(effect->ActiveSelf());
  // The effect was still active 2.0 s after the first hint, which shows that the second restarted
  // its time. Now 1.6 s have passed since the second hint, more than its 1.5 s, and it is hidden.
  t.World().RunFor(0.6);
  EXPECT_FALSE(effect->ActiveSelf());
}

TEST_F(LetterGridLayoutTest, ADuplicateAnswerKeepsItsFirstRowAndIsLogged) {
  t.SetLevel(9);
  // The repeated answer is reported while the grid is laid out during the start, so capturing has
  // to begin earlier.
  engine::Log::StartCapture();
  t.Start(SceneType::GamePlay);
  const auto lines = engine::Log::StopCapture();
  bool logged = false;
  for (const auto& l : lines) logged = logged || l.text.find("stands twice") != std::string::npos;
  EXPECT_TRUE(logged);
  EXPECT_EQ(t.Grid().LevelPuzzle_CellDictionary.size(), 2u);  // AB, BA
  // The repeated row still has cells: three rows of two letters give six positions, although the
  // word list holds two entries.
  EXPECT_EQ(t.Grid().levelCellDic.size(), 6u);
}

TEST_F(LetterGridLayoutTest, GridTapsStopOnceTheLastWordIsFound) {
  t.SetLevel(2);
  t.Start(SceneType::GamePlay);
  EXPECT_TRUE(t.Grid().buttonCanResponse);
  // The notice is raised by hand, with no word found, so the test covers the grid's reaction to it
  // and nothing else.
  game::GameEventController::Instance()->WordCollectCompleted();
  EXPECT_FALSE(t.Grid().buttonCanResponse);
  Show(2);
  EXPECT_TRUE(t.Grid().buttonCanResponse) << "a new layout takes taps again";
}

}  // namespace
