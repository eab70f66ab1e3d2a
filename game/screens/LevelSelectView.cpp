/*
 * Fills the level grid for one chapter. Refresh settles the unlock level, picks the chapter,
 * updates the header and progress, then places and binds the ready-made cells. The cells are
 * reused from one refresh to the next, and those beyond the chapter's playable levels are hidden.
 */
#include "game/screens/LevelSelectView.h"

#include <algorithm>
#include <string>

#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "game/content/BackgroundControl.h"
#include "game/content/GameInfoHolder.h"
#include "game/screens/ChapterInfo.h"
#include "game/screens/LevelCell.h"
#include "game/screens/LevelReplay.h"
#include "game/screens/ScreenTexts.h"
#include "game/screens/SelectLevelViewController.h"
#include "game/screens/ThemeColors.h"
#include "game/state/GameData.h"

namespace game {

void LevelSelectView::OnEnable() { Refresh(); }

void LevelSelectView::Refresh() {
  // Must run before the states are worked out, since a replay may have lowered the stored unlock
  // level.
  LevelReplay::RestoreFrontier();
  const int levelCount = GameInfoHolder::LevelCount();
  const int unlock = LevelReplay::Frontier();
  const int chapters = std::max(1, ChapterInfo::ChapterCount(levelCount));
  int chapter = SelectLevelViewController::selectedChapter;
  // A negative selection means no chapter was chosen, so the one holding the furthest level is
  // shown.
  if (chapter < 0) chapter = ChapterInfo::ChapterOf(unlock);
  chapter_ = std::clamp(chapter, 0, chapters - 1);

  const int first = ChapterInfo::FirstLevel(chapter_);
  const int playable = ChapterInfo::PlayableLevelsIn(chapter_, levelCount);
  // Capped so that the bar and the count cannot go past the playable levels when the list ends
  // inside a chapter.
  const int done = std::min(ChapterInfo::FinishedLevelsIn(chapter_, unlock), playable);
  const engine::Color theme = BackgroundControl::ColorByLevel(first);

  if (background) {
    background->SetColor(engine::Color::White());
    background->SetPicture(BackgroundControl::BackgroundPictureForLevel(first));
  }
  if (headerDisc) headerDisc->SetColor(ThemeColors::Readable(theme));
  if (chapterNumberText) chapterNumberText->SetText(std::to_string(chapter_ + 1));
  // First level 6 with 5 playable gives "6-10"; with none playable, last equals first and a single
  // number is shown.
  const int last = first + std::max(playable, 1) - 1;
  if (rangeText) {
    const std::string range =
        first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
    rangeText->SetText(ScreenTexts::WithNumber(GameData::language_level_x, range));
  }
  if (progressFill) {
    progressFill->SetColor(theme);
    // A chapter without playable levels shows an empty bar instead of dividing by zero.
    progressFill->SetFillAmount(playable > 0 ? static_cast<float>(done) / static_cast<float>(playable) : 0.f);
  }
  if (progressText) progressText->SetText(std::to_string(done) + "/" + std::to_string(playable));

  // Rows of five, centred, the last row too.
  const int rows = (playable + kColumns - 1) / kColumns;
  // At least one row's height is kept, even when no cell is shown.
  if (gridPanel)
    gridPanel->SetSize({gridPanel->Size().x, static_cast<float>(std::max(rows, 1)) * cellPitch + gridPanelPadding});
  for (std::size_t i = 0; i < cells.size(); ++i) {
    LevelCell* cell = cells[i];
    const int index = static_cast<int>(i);
    engine::View* v = cell->GetView();
    if (index >= playable) {
      v->SetActive(false);
      continue;
    }
    const int row = index / kColumns;
    const int inRow = std::min(kColumns, playable - row * kColumns);
    const int column = index % kColumns;
    // Offsets are counted from the middle of the row. With 7 levels the second row holds 2, at
    // -0.5 and +0.5 pitches, while the full first row runs from -2 to +2; vertically the two rows
    // lie at +0.5 and -0.5.
    const float x = (static_cast<float>(column) - static_cast<float>(inRow - 1) / 2) * cellPitch;
    const float y = (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * cellPitch;
    v->SetActive(true);
    v->SetAnchoredPosition({x, y});
    const int level = first + index;
    cell->Bind(level, ChapterInfo::LevelState(level, unlock), theme);
  }
}

// Hidden cells keep the number of their last Bind, so a match on the number alone could return a
// cell from a chapter shown earlier.
LevelCell* LevelSelectView::CellForLevel(int level) const {
  for (auto* cell : cells)
    if (cell->level == level && cell->GetView()->ActiveSelf()) return cell;
  return nullptr;
}

}  // namespace game
