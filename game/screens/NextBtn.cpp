/*
 * Swaps the button's two labels, gates its taps and sends coins to a counter on screen. The three
 * SetViewAs methods end in ShowLabels, while enabling and disabling the component drive
 * SetAcceptsTaps. PlayCoinAnimation hides the button's picture and collect label, then builds the
 * coins and leaves their movement, shrinking and fading to tweens that run on after it returns.
 */
#include "game/screens/NextBtn.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/draw/Drawables.h"
#include "engine/res/Resources.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "game/play/FlightPath.h"
#include "game/play/PlaySounds.h"
#include "game/ui/GUIBezierPathTool.h"

namespace game {
namespace {

// The coin counter on screen now (the toolbar's, tagged "CoinTarget").
engine::View* ShownCoinTarget() {
  auto* world = engine::World::Current();
  if (!world) return nullptr;
  // Several views may carry the tag, so the first one active in the hierarchy wins; with none
  // active the result is null.
  for (auto* view : world->FindAllWithTag(NextBtn::kCoinTargetTag))
    if (view->ActiveInHierarchy()) return view;
  return nullptr;
}

}  // namespace

void NextBtn::OnEnable() {
  if (btnImg) btnImg->SetEnabled(true);
  SetAcceptsTaps(true);
}

void NextBtn::OnDisable() { SetAcceptsTaps(false); }

void NextBtn::SetAcceptsTaps(bool accepts) {
  if (btn) btn->SetInteractable(accepts);
}

// A missing button counts as one that refuses taps.
bool NextBtn::AcceptsTaps() const { return btn && btn->interactable(); }

void NextBtn::ShowLabels(bool next) {
  if (nextTextObj) nextTextObj->SetActive(next);
  if (collectObj) collectObj->SetActive(!next);
}

void NextBtn::SetViewAsNext() { ShowLabels(true); }
void NextBtn::SetViewAsLevelCompleted() { ShowLabels(true); }
void NextBtn::SetViewAsCollectBonusLevelCompleted() { ShowLabels(false); }

void NextBtn::PlayCoinAnimation() {
  // The picture and label go before the checks below, so they vanish even when no coins can fly.
  // OnEnable restores the picture; the collect label returns through ShowLabels(false).
  if (btnImg) btnImg->SetEnabled(false);
  if (collectObj) collectObj->SetActive(false);
  // A counter found here is kept for later calls.
  if (!coinTarget) coinTarget = ShownCoinTarget();
  if (!coinGeneratePlace || !coinTarget || !engine::Resources::HasPrefab(coinTemplate)) {
    engine::Log::Warning("NextBtn: no coin flight can be shown");
    return;
  }
  // Half the place's width as drawn (world units, like the positions), whatever scales it.
  engine::Vec2 corners[4];
  coinGeneratePlace->WorldCorners(corners);
  const float w = std::abs(corners[2].x - corners[1].x) / 2;
  const engine::Vec3 centre = coinGeneratePlace->Position();
  const engine::Vec3 target = coinTarget->Position();
  for (int i = 0; i < kCoins; ++i) {
    engine::View* coin = engine::Resources::Instantiate(coinTemplate, GetView());
    if (!coin) return;
    const float s = engine::Random::Range(0.45f, 0.55f);
    coin->SetLocalScale(engine::Vec3::One() * s);
    const engine::Vec3 start = centre + engine::Vec3{engine::Random::Range(-w, w), engine::Random::Range(-w, w), 0};
    coin->SetPosition(start);
    // Made transparent before it is activated, so a coin waiting out its delay does not show.
    FlightPath::SetAlpha(coin, 0);
    coin->SetActive(true);

    // The bend lies towards the lower-left corner of the two ends, so the coins swing in.
    const engine::Vec3 corner{std::min(start.x, target.x), std::min(start.y, target.y), start.z};
    // With start (0, 10) and target (10, 0), the corner is (0, 0) and the midpoint (5, 5), which
    // puts the bend at (3, 3).
    const engine::Vec3 bend = engine::Vec3::Lerp(corner, (start + target) / 2, 0.6f);
    const auto points = GUIBezierPathTool::bezierPathForPoints({start, bend, target}, 5);
    // Coins leave 0.02 seconds apart, the fifth after 0.08; the same delay goes to its sound,
    // scaling and fade to keep them in step.
    const float delay = static_cast<float>(i) * 0.02f;
    FlightPath::MoveAlong(coin, points, duration / static_cast<float>(points.size()))
        .SetDelay(delay)
        .OnComplete([coin] {
          playsounds::CoinDone(0);
          FlightPath::DestroyLater(coin, 0.1f);
        });
    playsounds::Coin(delay);
    engine::Tweens::Scale(coin, s * 0.7f, duration).SetDelay(delay);
    auto fade = engine::Tweens::Sequence();
    // Half the duration to appear and half to vanish: 0.2 seconds each at the default 0.4.
    fade.Append(FlightPath::Fade(coin, 1, duration / 2)).Append(FlightPath::Fade(coin, 0, duration / 2));
    fade.SetDelay(delay).SetLink(coin);
  }
}

}  // namespace game
