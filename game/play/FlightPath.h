#pragma once
// The moves shared by the coin and word flights: along a smooth path, one equal linear step per
// point, in world positions; and the opacity of a flying view (its group, else its picture).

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
  // Removes view after the delay (a view already gone is left alone).
  static void DestroyLater(engine::View* view, float delay);
};

}  // namespace game
