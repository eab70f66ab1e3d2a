/*
 * Reads the player's progress and keeps a small pool of cards placed over the visible part of the
 * chapter list. Refresh recomputes the counts and the scroll height, tops up the pool and binds
 * it; LateUpdate then moves the cards along when scrolling brings another chapter to the top. The
 * pool does not shrink, so surplus cards are hidden instead.
 */
#include "game/screens/ChapterListView.h"

#include <algorithm>
#include <cmath>

#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "game/content/GameInfoHolder.h"
#include "game/screens/ChapterCell.h"
#include "game/screens/ChapterInfo.h"
#include "game/screens/LevelReplay.h"
#include "game/screens/SceneFlow.h"
#include "game/screens/ScreenTexts.h"
#include "game/screens/SelectLevelViewController.h"
#include "game/screens/VerticalScroller.h"

namespace game {

void ChapterListView::OpenChapter(int chapter) {
  SelectLevelViewController::selectedChapter = chapter;
  flow::SwitchToSelectLevelScene();
}

void ChapterListView::PlayNextLevel() {
  if (!LevelReplay::StartLevel(LevelReplay::Frontier())) return;
  flow::SwitchToPlayGameScene();
}

void ChapterListView::OnEnable() {
  Refresh();
  ScrollToChapter(ChapterInfo::ChapterOf(LevelReplay::Frontier()));
}

// The order matters: the frontier is restored before it is read, and the counts are set before the
// cells that depend on them are made and bound.
void ChapterListView::Refresh() {
  LevelReplay::RestoreFrontier();
  levelCount_ = GameInfoHolder::LevelCount();
  unlockLevel_ = LevelReplay::Frontier();
  chapterCount_ = ChapterInfo::ChapterCount(levelCount_);
  // n cards have n - 1 gaps, so one spacing comes off, except for an empty list.
  if (scroller) scroller->contentHeight = 2 * padding + chapterCount_ * Pitch() - (chapterCount_ > 0 ? spacing : 0);
  if (headerText) headerText->SetText(ScreenTexts::LevelCaption(unlockLevel_));
  EnsureCells();
  BindVisible(true);
}

void ChapterListView::ScrollToChapter(int chapter) {
  if (!scroller || !scroller->viewport) return;
  const float visible = scroller->viewport->Size().y;
  const float centre = padding + static_cast<float>(chapter) * Pitch() + cellHeight / 2;
  scroller->SetOffset(centre - visible / 2);
  BindVisible(true);
}

void ChapterListView::EnsureCells() {
  if (!makeCell || !content) return;
  const float visible = scroller && scroller->viewport ? scroller->viewport->Size().y : 1920.f;
  // Two spare cards cover the partly visible ones at the ends: a height of 1920 at a pitch of 228
  // gives 9 + 2 = 11.
  const int wanted = std::min(chapterCount_, static_cast<int>(std::ceil(visible / Pitch())) + 2);
  while (static_cast<int>(cells_.size()) < wanted) {
    ChapterCell* cell = makeCell(content);
    if (!cell) break;
    cell->list = this;
    cells_.push_back(cell);
  }
}

void ChapterListView::LateUpdate() { BindVisible(false); }

void ChapterListView::BindVisible(bool force) {
  if (cells_.empty()) return;
  const float offset = scroller ? scroller->Offset() : 0.f;
  // At offset 500, floor(460 / 228) makes chapter 2 the first; the upper clamp keeps the window
  // from running past the last chapter.
  const int first = std::clamp(static_cast<int>(std::floor((offset - padding) / Pitch())), 0,
                               std::max(0, chapterCount_ - static_cast<int>(cells_.size())));
  if (!force && first == firstBound_) return;
  firstBound_ = first;
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    ChapterCell* cell = cells_[i];
    const int chapter = first + static_cast<int>(i);
    engine::View* v = cell->GetView();
    if (chapter >= chapterCount_) {
      v->SetActive(false);
      continue;
    }
    v->SetActive(true);
    v->SetAnchoredPosition({0, -(padding + static_cast<float>(chapter) * Pitch())});
    cell->Bind(chapter, unlockLevel_, levelCount_);
  }
}

// A hidden cell is not rebound and may still carry an old chapter, hence the active check in the
// loop.
ChapterCell* ChapterListView::CellForChapter(int chapter) const {
  for (auto* cell : cells_)
    if (cell->chapter == chapter && cell->GetView()->ActiveSelf()) return cell;
  return nullptr;
}

}  // namespace game
