/*
 * Collects a star choice and acts on it at submit. SetStarNumber stores a zero-based index and
 * repaints the row, and Submit either starts the shake or reports the choice and closes. The shake
 * is a countdown in shakeLeft_ that Update turns into a rotation, so it advances while the
 * component is being updated.
 */
#include "game/screens/RateView.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "game/screens/ExternalPages.h"
#include "game/services/AnalyticsManager.h"
#include "game/shell/GUIEventHandler.h"
#include "game/shell/UIViewController.h"

namespace game {
void RateView::OnEnable() {
  didSelectStar = false;
  // Zero is also the index of the first star, so didSelectStar is what tells "no choice yet" from
  // "one star".
  rateStar = 0;
  for (auto* image : starImages) Paint(image, false);
  if (auto* main = UIViewController::Instance()) main->PushViewToPresendingStack(GetView());
}

void RateView::OnDisable() { StopShake(); }

void RateView::SetStarNumber(int idx) {
  // An index outside the row leaves the earlier choice as it was.
  if (idx < 0 || idx >= static_cast<int>(starImages.size())) return;
  didSelectStar = true;
  for (int i = 0; i < static_cast<int>(starImages.size()); ++i)
    Paint(starImages[static_cast<std::size_t>(i)], i <= idx);
  rateStar = idx;
}

void RateView::Submit() {
  if (!didSelectStar) {
    Shake();
    return;
  }
  if (auto* relay = GUIEventHandler::Instance()) relay->RateCompleted();
  // The index is zero-based: 4 means five stars, and the report below adds one.
  if (rateStar == 4) ShowInvitationView();
  CloseView();
  AnalyticsManager::ReportRateStar(rateStar + 1);
}

void RateView::ShowInvitationView() { ExternalPages::OpenStorePage(); }

void RateView::CloseView() {
  if (closing_) return;  // the stack calls back in while taking the view off
  closing_ = true;
  if (auto* main = UIViewController::Instance()) main->PopPresendingViewMatchView(GetView());
  GetView()->SetActive(false);
  closing_ = false;
}

void RateView::Paint(engine::Image* image, bool on) const {
  if (!image) return;
  image->SetSprite(on ? star : noStar);
  image->SetColor(on ? starColor : noStarColor);
}

void RateView::Shake() {
  if (Shaking()) return;  // a second tap does not restart it
  shakeLeft_ = kShakeSeconds;
}

void RateView::StopShake() {
  shakeLeft_ = 0;
  // Turns the stars upright again, since the shake can end at any angle.
  for (auto* image : starImages)
    if (image) image->GetView()->SetLocalRotation(0);
}

void RateView::Update() {
  if (!Shaking()) return;
  // Unscaled time lets the shake run out even while game time is slowed or stopped.
  shakeLeft_ -= engine::Time::unscaledDeltaTime();
  if (shakeLeft_ <= 0) {
    StopShake();
    return;
  }
  // The sine's argument grows from 0 to 20 over the half second, a little over three swings. After
  // 0.04 seconds it is 1.6, which tilts the stars by almost the full 14 degrees.
  const float angle = kShakeDegrees * std::sin((kShakeSeconds - shakeLeft_) * 40.f);
  for (auto* image : starImages)
    if (image) image->GetView()->SetLocalRotation(angle);
}

}  // namespace game
