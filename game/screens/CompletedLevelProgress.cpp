/*
 * Fills the chapter progress display from the completed level each time it is enabled. OnEnable
 * colours the bar and the badge, then either sets the final state at once or starts one step of
 * growth whose end updates the text and may bring in the badge. Reset runs on both enable and
 * disable, so no showing inherits a tween or timer from the last.
 */
#include "game/screens/CompletedLevelProgress.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "engine/tween/Tweens.h"
#include "game/content/BackgroundControl.h"
#include "game/content/Chapters.h"
#include "game/screens/CompleteGameView.h"
#include "game/screens/ThemeColors.h"
#include "game/state/GameData.h"

namespace game {

std::string CompletedLevelProgress::ProgressText(int cur, int total) {
  return std::to_string(cur) + "/" + std::to_string(total);
}

void CompletedLevelProgress::OnEnable() {
  // Starts from a hidden, idle state, so with no completed level both the bar and the badge stay
  // hidden.
  Reset();
  const int level = CompleteGameView::CompletedOrder();
  if (level < 1) {
    engine::Log::Warning("CompletedLevelProgress: no completed level to show");
    return;
  }
  // After the advance, the level before the current one is the completed one.
  const engine::Color color = BackgroundControl::ColorByLevel(GameData::TryGetLastPlayingLevelOrder() - 1);
  if (progressFillImage) progressFillImage->SetColor(color);
  if (seriesCompletedObject)
    if (auto* badge = seriesCompletedObject->GetComponent<engine::Image>())
      badge->SetColor(ThemeColors::Readable(color));

  const int cur = Chapters::ChapterLevelPosition(level);
  const int total = Chapters::ChapterLevels(level);
  // The casts avoid integer division, which would give 0 for any n below total.
  const auto fraction = [total](int n) { return static_cast<float>(n) / static_cast<float>(total); };
  // For position 3 of 5 the bar starts at 0.4 with "2/5", then grows to 0.6 and the text becomes
  // "3/5".
  if (CompleteGameView::CompletedLevelIsNew()) {
    if (progressFillImage) progressFillImage->SetFillAmount(fraction(cur - 1));
    if (seriesNameProgressText) seriesNameProgressText->SetText(ProgressText(cur - 1, total));
    if (progressObject) progressObject->SetActive(true);
    // Runs after 0.25 + 0.5 = 0.75 seconds, from the tween or, when there is no bar image, from a
    // timer, so the text and the badge do not depend on the image. At 5 of 5 the badge follows
    // 0.25 seconds later.
    auto finish = [this, cur, total] {
      if (seriesNameProgressText) seriesNameProgressText->SetText(ProgressText(cur, total));
      if (cur == total) Invoke("ShowSeriesCompletedObject", kBadgeDelay, [this] { ShowSeriesCompletedObject(); });
    };
    if (progressFillImage)
      engine::Tweens::Fill(progressFillImage, fraction(cur), kFillSeconds).SetDelay(kFillDelay).OnComplete(finish);
    else
      Invoke("FinishProgress", kFillDelay + kFillSeconds, finish);
  } else {
    if (progressFillImage) progressFillImage->SetFillAmount(fraction(cur));
    if (seriesNameProgressText) seriesNameProgressText->SetText(ProgressText(cur, total));
    if (progressObject) progressObject->SetActive(true);
  }
}

void CompletedLevelProgress::OnDisable() { Reset(); }

void CompletedLevelProgress::Reset() {
  // The tween and the timers call back into this component, so both are stopped before the parts
  // are hidden.
  if (progressFillImage) engine::Tweens::Kill(progressFillImage);
  CancelInvoke();
  if (progressObject) progressObject->SetActive(false);
  if (seriesCompletedObject) seriesCompletedObject->SetActive(false);
}

void CompletedLevelProgress::ShowSeriesCompletedObject() {
  if (progressObject) progressObject->SetActive(false);
  if (seriesCompletedObject) seriesCompletedObject->SetActive(true);
}

}  // namespace game
