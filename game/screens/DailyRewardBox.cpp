/*
 * Drives one gift box through tweens, from breathing to open or faded away. ResetBox makes it
 * ready for each showing; Select raises the selection event and runs the bounce and the slide, and
 * Open raises onOpenGiftBox when the slide ends. Abandon and FadeOut leave the view inactive,
 * which ResetBox undoes.
 */
#include "game/screens/DailyRewardBox.h"

#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"

namespace game {

void DailyRewardBox::OnDisable() { StopTweens(); }

void DailyRewardBox::StopTweens() {
  engine::Tweens::Kill(GetView());
  if (canvasGroup) engine::Tweens::Kill(canvasGroup);
  if (giftBoxMask) engine::Tweens::Kill(giftBoxMask);
}

// Tweens are stopped before the look is set, since a running one would overwrite these values on
// its next step.
void DailyRewardBox::ResetBox() {
  StopTweens();
  opened_ = false;
  GetView()->SetActive(true);
  GetView()->SetAnchoredPosition(homePosition);
  GetView()->SetLocalScale(engine::Vec3::One());
  GetView()->SetLocalRotation(0);
  if (canvasGroup) canvasGroup->SetAlpha(1);
  if (giftBoxMask) giftBoxMask->SetAlpha(0);
  if (picture && !closedSprite.empty()) picture->SetPicture(closedSprite);
  if (btn) btn->SetInteractable(true);
  Breathe();
}

void DailyRewardBox::Breathe() {
  // Loops without end up to 1.06 and back, so it has to be killed before another tween drives the
  // scale.
  breathing_ = engine::Tweens::Scale(GetView(), 1.06f, 0.7f)
                   .SetEase(engine::Ease::InOutSine)
                   .SetLoops(-1, engine::LoopType::Yoyo);
}

void DailyRewardBox::Select() {
  // A disabled button marks a box already picked or abandoned.
  if (btn && !btn->interactable()) return;
  onSelectSelfAsDailyReward.Raise(this);
  if (btn) btn->SetInteractable(false);
  if (giftBoxMask) {
    auto flash = engine::Tweens::Sequence();
    flash.Append(engine::Tweens::Fade(giftBoxMask, MaskAlpha, 0.05f))
        .AppendInterval(0.15f)
        .Append(engine::Tweens::Fade(giftBoxMask, 0, 0.1f));
  }
  breathing_.Kill();
  engine::View* v = GetView();
  auto bounce = engine::Tweens::Sequence();
  bounce.Append(engine::Tweens::Scale(v, 1.f, 0.15f))
      .Append(engine::Tweens::Scale(v, 0.9f, 0.15f))
      .Append(engine::Tweens::Scale(v, 1.2f, 0.3f));
  // The slide ends at 0.15 + 0.5 = 0.65 seconds, just after the 0.6 seconds of the bounce, so the
  // box opens at its full size.
  engine::Tweens::AnchorPosX(v, 0, MoveSeconds).SetDelay(0.15f).SetEase(engine::Ease::OutCubic).OnComplete([this] {
    Open();
  });
}

void DailyRewardBox::Open() {
  opened_ = true;
  if (picture && !openSprite.empty()) picture->SetPicture(openSprite);
  // The lid pops: a short wobble as the box opens.
  engine::Tweens::ShakeRotation(GetView(), 0.4f, 8, 12);
  onOpenGiftBox.Raise();
}

void DailyRewardBox::Abandon() {
  // The button goes off first, so a box that is fading away cannot be picked.
  if (btn) btn->SetInteractable(false);
  breathing_.Kill();
  if (!canvasGroup) {
    GetView()->SetActive(false);
    return;
  }
  engine::Tweens::Fade(canvasGroup, 0, 0.35f).OnComplete([this] { GetView()->SetActive(false); });
}

void DailyRewardBox::FadeOut() {
  if (!canvasGroup) {
    GetView()->SetActive(false);
    return;
  }
  engine::Tweens::Fade(canvasGroup, 0, 0.3f).OnComplete([this] { GetView()->SetActive(false); });
}

}  // namespace game
