/*
 * Builds the tweens that carry a view along a path and change its opacity. CoinShower puts the
 * helpers together: for each coin it computes a curve, runs MoveAlong and a fade side by side
 * under the same delay, and hands the landed coin to DestroyLater.
 */
#include "game/play/FlightPath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/draw/Drawables.h"
#include "engine/res/Resources.h"
#include "engine/scene/View.h"
#include "game/play/PlaySounds.h"
#include "game/ui/GUIBezierPathTool.h"

namespace game {

engine::Sequence FlightPath::MoveAlong(engine::View* view, const std::vector<engine::Vec3>& points, float stepSeconds) {
  auto sequence = engine::Tweens::Sequence();
  // Linear easing keeps the speed even within each step; an eased step would slow down and speed
  // up at every point of the path.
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
  // With nothing to fade, an empty wait of the same length is returned, so a sequence built from
  // fades keeps its timing.
  return engine::Tweens::DelayedCall(seconds, [] {});
}

float FlightPath::ReferenceToWorld(const engine::View* view, float length) {
  if (!view) return length;
  const engine::View* root = view;
  while (root->Parent()) root = root->Parent();
  // The absolute value keeps the length positive under a mirrored root.
  return length * std::abs(root->LossyScale().x);
}

void FlightPath::DestroyLater(engine::View* view, float delay) {
  if (!view) return;
  // The view may be destroyed before the delay ends, so the callback holds a weak reference and
  // checks it instead of keeping a raw pointer.
  std::weak_ptr<engine::View> weak = view->Weak();
  engine::Tweens::DelayedCall(delay, [weak] {
    if (auto alive = weak.lock(); alive && !alive->IsDestroyed()) alive->Destroy();
  });
}

void FlightPath::CoinShower(engine::View* parent, engine::View* from, engine::View* target,
                            const std::string& coinTemplate, int coins, float duration) {
  if (!parent || !from || !target || coinTemplate.empty() || !engine::Resources::HasPrefab(coinTemplate)) return;
  // Half the width bounds the spread on both axes, so the starting area is a square. For a width
  // of 200 and a parent scale of 0.5, coins start up to 50 world units away along each axis.
  const float half = from->Size().x / 2;
  const float unit = parent->LossyScale().x;
  for (int i = 0; i < coins; ++i) {
    engine::View* coin = engine::Resources::Instantiate(coinTemplate, parent);
    if (!coin) return;
    coin->SetLocalPosition(engine::Vec3::Zero());
    const float s = engine::Random::Range(0.7692308f, 0.7769231f);
    coin->SetLocalScale(engine::Vec3::One() * s);
    const float x = engine::Random::Range(-half, half);
    const float y = engine::Random::Range(-half, half);
    coin->SetPosition(from->Position() + engine::Vec3{x, y, 0} * unit);
    coin->SetActive(true);

    // Bent towards the lower-left corner of the two ends, so the coins swing in.
    const engine::Vec3 p = coin->Position();
    const engine::Vec3 t = target->Position();
    const engine::Vec3 corner{std::min(p.x, t.x), std::min(p.y, t.y), p.z};
    // From p (0, 10) to t (10, 0), the corner is (0, 0) and the midpoint (5, 5); 0.6 of the way
    // between them puts the bend at (3, 3).
    const engine::Vec3 bend = engine::Vec3::Lerp(corner, (p + t) / 2, 0.6f);
    const auto points = GUIBezierPathTool::bezierPathForPoints({p, bend, t}, 5);
    const float delay = static_cast<float>(i) * 0.02f;
    // An empty path would otherwise divide by zero.
    const float step = points.empty() ? duration : duration / static_cast<float>(points.size());

    MoveAlong(coin, points, step).SetDelay(delay).OnComplete([coin] {
      playsounds::CoinDone(0);
      DestroyLater(coin, 0.1f);
    });
    playsounds::Coin(delay);
    auto fade = engine::Tweens::Sequence();
    // The two fades add up to the flight's duration and share its delay, so the coin is fully
    // faded as it lands: in a 1 s flight, 0.8 s in and 0.2 s out.
    fade.Append(Fade(coin, 1, 0.8f * duration)).Append(Fade(coin, 0, 0.2f * duration)).SetDelay(delay).SetLink(coin);
  }
}

}  // namespace game
