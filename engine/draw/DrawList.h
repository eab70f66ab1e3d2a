#pragma once
// The order in which views draw (and, reversed, receive the pointer): canvases by sorting order,
// then depth-first in child order. Inactive views and destroyed ones are left out, and so is every
// view on the layer "Invisible" (kInvisibleLayer) with its subtree: a layer no camera draws.

#include <vector>

#include "engine/scene/View.h"

namespace engine {

class World;

inline constexpr int kInvisibleLayer = 8;

struct DrawItem {
  View* view;
  float groupAlpha;    // product of the CanvasGroup alphas above
  bool blocksPointer;  // false under a CanvasGroup that does not block raycasts
  bool interactable;   // false under a non-interactable CanvasGroup
  int sortingOrder;    // of the canvas it draws in
  int sequence;        // depth-first position
};

std::vector<DrawItem> BuildDrawList(const World& world);

}  // namespace engine
