#pragma once
// The moves shared by the coin and word flights: along a smooth path, one equal linear step per
// point, in world positions; and the opacity of a flying view (its group, else its picture).

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tweens.h"

namespace engine {
class View;
}

namespace game {

class FlightPath {
 public:
  // A sequence that moves view to each point in turn, stepSeconds per point.
  static engine::Sequence MoveAlong(engine::View* view, const std::vector<engine::Vec3>& points, float stepSeconds);
  // The view's opacity: its CanvasGroup if it has one, else its Image; 1 when it has neither.
  static float Alpha(engine::View* view);
  static void SetAlpha(engine::View* view, float alpha);
  static engine::Tween Fade(engine::View* view, float alpha, float seconds);
  // A length given in units of the 1080 x 1920 reference layout, in world units at view: the
  // reference canvas is scaled to fit the window, so a flight's spread follows it.
  static float ReferenceToWorld(const engine::View* view, float length);
  // Removes view after the delay (a view already gone is left alone).
  static void DestroyLater(engine::View* view, float delay);
  // A shower of coins made from coinTemplate under parent: each starts within half the width of
  // from around it, swings along a bent smooth path to target in `duration` seconds, 0.02 s after
  // the one before, fading in for 80 % of the way and out for the rest, with the coin sounds.
  // Nothing happens when a view or the template is missing.
  static void CoinShower(engine::View* parent, engine::View* from, engine::View* target,
                         const std::string& coinTemplate, int coins, float duration);
};

}  // namespace game
