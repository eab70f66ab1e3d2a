#pragma once
// Pointer callbacks for components whose view takes pointer input (an image or text that is a
// raycast target, or a HitShape). The topmost target under the pointer gets the event; when it has
// no handler, the nearest ancestor with one does.

#include "engine/core/Math.h"

namespace engine {

class View;
class World;

struct PointerEventData {
  Vec2 position;      // canvas pixels
  View* pressTarget;  // the view that got the press, if any
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& data) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& data) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& data) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& data) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class PointerEvents {
 public:
  // Delivers this frame's pointer callbacks and button clicks (the world calls it once per frame).
  static void Process(World& world);
  // The topmost view under a point that takes pointer input, or nullptr.
  static View* Raycast(const World& world, Vec2 position);
  static bool IsPointerOverUI(const World& world);
  // True when the view would be hit at position by its own shape (ignoring what covers it).
  static bool HitTest(const View& view, Vec2 position);
  static void Reset();
};

}  // namespace engine
