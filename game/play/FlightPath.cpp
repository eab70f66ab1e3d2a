#include "game/play/FlightPath.h"

#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"

namespace game {

engine::Sequence FlightPath::MoveAlong(engine::View* view, const std::vector<engine::Vec3>& points, float stepSeconds) {
  auto sequence = engine::Tweens::Sequence();
  for (const auto& point : points)
    sequence.Append(engine::Tweens::Move(view, point, stepSeconds).SetEase(engine::Ease::Linear));
  sequence.SetLink(view);
  return sequence;
}

float FlightPath::Alpha(engine::View* view) {
  if (!view) return 1;
  if (auto* group = view->GetComponent<engine::CanvasGroup>()) return group->alpha();
  if (auto* image = view->GetComponent<engine::Image>()) return image->color().a;
  return 1;
}

void FlightPath::SetAlpha(engine::View* view, float alpha) {
  if (!view) return;
  if (auto* group = view->GetComponent<engine::CanvasGroup>())
    group->SetAlpha(alpha);
  else if (auto* image = view->GetComponent<engine::Image>())
    image->SetAlpha(alpha);
}

engine::Tween FlightPath::Fade(engine::View* view, float alpha, float seconds) {
  if (view) {
    if (auto* group = view->GetComponent<engine::CanvasGroup>()) return engine::Tweens::Fade(group, alpha, seconds);
    if (auto* image = view->GetComponent<engine::Image>()) return engine::Tweens::Fade(image, alpha, seconds);
  }
  return engine::Tweens::DelayedCall(seconds, [] {});
}

void FlightPath::DestroyLater(engine::View* view, float delay) {
  if (!view) return;
  std::weak_ptr<engine::View> weak = view->Weak();
  engine::Tweens::DelayedCall(delay, [weak] {
    if (auto alive = weak.lock(); alive && !alive->IsDestroyed()) alive->Destroy();
  });
}

}  // namespace game
