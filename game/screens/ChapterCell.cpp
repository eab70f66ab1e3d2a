/*
 * Fills one chapter row and answers taps on it. Bind derives the level range, progress and lock
 * state from the chapter index and the unlocked level, then sets the parts that are present. Tap
 * relies on the chapter and state stored by the last Bind, so a cell must be bound again after the
 * unlocked level changes.
 */
#include "game/screens/ChapterCell.h"

#include <algorithm>
#include <string>

#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "engine/tween/Tweens.h"
#include "game/content/BackgroundControl.h"
#include "game/screens/ChapterListView.h"
#include "game/screens/ScreenTexts.h"
#include "game/screens/ThemeColors.h"
#include "game/screens/VerticalScroller.h"
#include "game/state/GameData.h"

namespace game {

void ChapterCell::Awake() {
  if (button) button->onClick.Add(this, &ChapterCell::Tap);
}

void ChapterCell::Bind(int index, int unlockLevel, int levelCount) {
  chapter = index;
  state = ChapterInfo::StateOf(index, unlockLevel);
  const int first = ChapterInfo::FirstLevel(index);
  const int total = ChapterInfo::PlayableLevelsIn(index, levelCount);
  // A chapter starting at level 21 with 10 playable levels ends at 30. With none playable, the
  // minimum of 1 keeps last equal to first, so the range shows a single number instead of running
  // backwards.
  const int last = first + std::max(1, total) - 1;
  // Capped at the playable total, so the count can't read more than full, such as 12/10.
  const int done = std::min(ChapterInfo::FinishedLevelsIn(index, unlockLevel), total);
  const engine::Color theme = BackgroundControl::ColorByLevel(first);
  // The discs use the readable variant of the theme colour, while the progress bar takes the theme
  // colour itself.
  const engine::Color readable = ThemeColors::Readable(theme);
  const bool locked = state == ChapterInfo::State::Locked;

  if (numberText) numberText->SetText(std::to_string(index + 1));
  if (numberDisc) numberDisc->SetColor(locked ? engine::Color{0.55f, 0.57f, 0.63f, 1} : readable);
  const std::string range = first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
  if (rangeText) rangeText->SetText(ScreenTexts::WithNumber(GameData::language_level_x, range));
  if (progressFill) {
    progressFill->SetFillAmount(total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 0.f);
    progressFill->SetColor(theme);
  }
  if (progressText) progressText->SetText(std::to_string(done) + "/" + std::to_string(total));
  if (finishedIcon) finishedIcon->SetActive(state == ChapterInfo::State::Finished);
  if (finishedDisc) finishedDisc->SetColor(readable);
  if (currentIcon) currentIcon->SetActive(state == ChapterInfo::State::Current);
  if (currentDisc) currentDisc->SetColor(readable);
  if (lockedIcon) lockedIcon->SetActive(locked);
  if (group) group->SetAlpha(locked ? 0.62f : 1.f);
}

void ChapterCell::Tap() {
  // A tap the scroller claims as part of a scroll must not open a chapter.
  if (list && list->scroller && list->scroller->SuppressTap()) return;
  if (chapter < 0) return;
  if (state == ChapterInfo::State::Locked) {
    engine::View* v = GetView();
    // A locked chapter only shakes sideways. While it is still moving, further taps start no
    // second shake, which could begin from a shifted position.
    if (!engine::Tweens::IsTweening(v)) engine::Tweens::PunchAnchorPos(v, {22, 0}, 0.4f, 8, 0.6f);
    return;
  }
  ChapterListView::OpenChapter(chapter);
}

}  // namespace game
