#pragma once
// The order in which views draw (and, reversed, receive the pointer): canvases by sorting order,
// then depth-first in child order. Inactive views and destroyed ones are left out, and so is every
// view on the layer "Invisible" (kInvisibleLayer) with its subtree: a layer no camera draws.

#include <vector>

#include "engine/scene/View.h"

namespace engine {

class World;
class Canvas;
class CanvasGroup;
class Image;
class LineRenderer;
class Text;

inline constexpr int kInvisibleLayer = 8;

// A view's drawing components, the first live one of each kind, found in one pass.
struct DrawParts {
  Canvas* canvas = nullptr;
  Image* image = nullptr;
  Text* text = nullptr;
  CanvasGroup* group = nullptr;
  LineRenderer* line = nullptr;
};
DrawParts FindDrawParts(const View& view);

struct DrawItem {
  View* view;
  float groupAlpha;        // product of the CanvasGroup alphas above
  bool blocksPointer;      // false under a CanvasGroup that does not block raycasts
  bool interactable;       // false under a non-interactable CanvasGroup
  int sortingOrder;        // of the canvas it draws in
  int sequence;            // depth-first position
  Image* image = nullptr;  // what it draws, found while the list is built
  Text* text = nullptr;
  LineRenderer* line = nullptr;
};

std::vector<DrawItem> BuildDrawList(const World& world);

}  // namespace engine
