/*
 * Runs the bonus word page from opening to hiding. OnEnable resets the state, starts the entrance
 * and the fade, builds the items and puts the page on the pop-up stack. CloseView starts the exit,
 * and Finish, run when the fade ends, takes the page off the stack and deactivates it. closing_
 * covers the time between the two, and fade_ holds the one fade that may run.
 */
#include "game/screens/BonusDictionaryViewController.h"

#include <algorithm>
#include <cmath>

#include "engine/draw/Drawables.h"
#include "engine/res/Resources.h"
#include "engine/scene/View.h"
#include "game/content/BackgroundControl.h"
#include "game/content/WordDictionary.h"
#include "game/screens/BonusDictionaryItem.h"
#include "game/shell/UIViewController.h"

namespace game {

void BonusDictionaryViewController::HideAnimations() {
  if (showAnimationObj) showAnimationObj->SetActive(false);
  if (hideAnimationObj) hideAnimationObj->SetActive(false);
}

void BonusDictionaryViewController::OnEnable() {
  // A page disabled halfway through closing could otherwise come back with closing_ set, and
  // CloseView would refuse to close it.
  closing_ = false;
  HideAnimations();
  if (showAnimationObj) showAnimationObj->SetActive(true);
  fade_.Kill();
  if (backgroundShadow) {
    auto c = backgroundShadow->color();
    // Starting from zero makes each opening fade the full way to 0.7, even if the last fade was
    // cut short.
    c.a = 0;
    backgroundShadow->SetColor(c);
    fade_ = engine::Tweens::Fade(backgroundShadow, ShadowAlpha, ShowSeconds);
  }
  LayoutWords();
  if (auto* ui = UIViewController::Instance()) ui->PushViewToPresendingStack(GetView());
}

void BonusDictionaryViewController::OnDisable() {
  HideAnimations();
  fade_.Kill();
}

void BonusDictionaryViewController::CloseByButton() {
  if (auto* ui = UIViewController::Instance())
    ui->ClosePage(GetView());
  else
    CloseView();
}

void BonusDictionaryViewController::CloseView() {
  // A second call during the 0.3 s exit is ignored; it would restart the fade and delay the end.
  if (closing_ || !GetView()->ActiveSelf()) return;
  closing_ = true;
  HideAnimations();
  if (hideAnimationObj) hideAnimationObj->SetActive(true);
  fade_.Kill();
  if (backgroundShadow)
    fade_ = engine::Tweens::Fade(backgroundShadow, 0, HideSeconds).OnComplete([this] { Finish(); });
  else
    Finish();
}

// Also called directly when there is no shadow, since then there is no fade to wait for.
void BonusDictionaryViewController::Finish() {
  // Whoever closed the page, no entry of it may stay behind on the stack.
  if (auto* ui = UIViewController::Instance()) ui->RemovePageEntries(GetView());
  closing_ = false;
  GetView()->SetActive(false);
}

void BonusDictionaryViewController::LayoutWords() {
  for (auto* item : items_)
    if (item && !item->GetView()->IsDestroyed()) item->GetView()->Destroy();
  items_.clear();
  auto* dictionary = WordDictionary::Instance();
  if (!wordItemTransform || !dictionary || itemTemplate.empty()) return;
  for (const auto& word : dictionary->playerDiscoveredBonusWord) {
    engine::View* v = engine::Resources::Instantiate(itemTemplate, wordItemTransform);
    auto* item = v ? v->GetComponent<BonusDictionaryItem>() : nullptr;
    // A prefab without the item component is destroyed again, so no stray view stays in the
    // container and items_ holds no null from here.
    if (!item) {
      if (v) v->Destroy();
      continue;
    }
    v->SetLocalScale({1, 1, 1});
    item->vc = this;
    item->SetWord(word);
    items_.push_back(item);
  }
  Arrange();
}

void BonusDictionaryViewController::Arrange() {
  // Columns across the container, rows from the top; more words make more columns and then
  // lower rows, so every word stays on the page.
  const engine::Vec2 area = wordItemTransform->Size();
  const auto count = static_cast<int>(items_.size());
  if (count == 0 || area.x <= 0 || area.y <= 0) return;
  int columns = 3;
  // Rounds up: 7 words in 3 columns give (7 + 2) / 3 = 3 rows.
  auto rowsFor = [count](int cols) { return (count + cols - 1) / cols; };
  while (columns < 5 && static_cast<float>(rowsFor(columns)) * ItemHeight > area.y) ++columns;
  const int rows = rowsFor(columns);
  // In a container 600 high, 20 words need 7 rows in 3 columns (784, too high) but 5 rows in 4
  // columns (560), so rows keep the full 112. With 40 words even 5 columns need 8 rows, and each
  // shrinks to 75.
  const float rowHeight = std::min(ItemHeight, area.y / static_cast<float>(rows));
  const float columnWidth = area.x / static_cast<float>(columns);
  for (int i = 0; i < count; ++i) {
    engine::View* v = items_[static_cast<std::size_t>(i)]->GetView();
    const int row = i / columns;
    // Arabic reads from the right: the first word found sits at the top right.
    const int column = BackgroundControl::is_ar_language ? columns - 1 - i % columns : i % columns;
    v->SetAnchors({0, 1}, {0, 1});
    v->SetPivot({0.5f, 0.5f});
    // The vertical gap shrinks with the row: a 112 row leaves 96 for the item, a 75 row about 64.
    // The horizontal gap stays at 16.
    v->SetSizeDelta({columnWidth - ItemGap, std::max(rowHeight - ItemGap * rowHeight / ItemHeight, 1.f)});
    // Anchored to the top left with a centred pivot, so the position is the middle of the cell and
    // y runs negative downwards. With columns 300 wide, column 1 is centred at 450.
    v->SetAnchoredPosition(
        {columnWidth * (static_cast<float>(column) + 0.5f), -rowHeight * (static_cast<float>(row) + 0.5f)});
  }
}

}  // namespace game
