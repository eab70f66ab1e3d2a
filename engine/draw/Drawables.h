#pragma once
// Drawable data components. The renderer reads them; the game only sets them.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Property.h"

namespace engine {

// A drawing layer: views below a canvas draw in its sorting order; a nested canvas with
// overrideSorting starts its own order.
class Canvas : public Component {
 public:
  DrawRole drawRole() const override { return DrawRole::Canvas; }

  ENGINE_PROPERTY(int, sortingOrder, SetSortingOrder, sortingOrder_, 0)
  ENGINE_PROPERTY(bool, overrideSorting, SetOverrideSorting, overrideSorting_, false)
};

enum class ImageShape { Sprite, Rect, RoundedRect, Circle, Ring };
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Component {
 public:
  DrawRole drawRole() const override { return DrawRole::Image; }

  ENGINE_PROPERTY(std::string, sprite, SetSprite, sprite_, "")  // resource path without extension
  ENGINE_PROPERTY(ImageShape, shape, SetShape, shape_, ImageShape::Rect)
  ENGINE_PROPERTY(float, cornerRadius, SetCornerRadius, cornerRadius_, 0)  // RoundedRect, in view units
  ENGINE_PROPERTY(float, ringWidth, SetRingWidth, ringWidth_, 4)           // Ring, in view units
  ENGINE_PROPERTY(Color, color, SetColor, color_, Color::White())
  ENGINE_PROPERTY(FillMethod, fillMethod, SetFillMethod, fillMethod_, FillMethod::None)
  ENGINE_PROPERTY(float, fillAmount, SetFillAmount, fillAmount_, 1.f)
  ENGINE_PROPERTY(bool, fillClockwise, SetFillClockwise, fillClockwise_, true)
  ENGINE_PROPERTY(bool, raycastTarget, SetRaycastTarget, raycastTarget_, true)
  ENGINE_PROPERTY(bool, preserveAspect, SetPreserveAspect, preserveAspect_, false)
 public:
  // A picture sets the sprite and the shape in one go.
  void SetPicture(std::string path) {
    SetSprite(std::move(path));
    SetShape(ImageShape::Sprite);
  }
  void SetAlpha(float a) {
    Color c = color_;
    c.a = a;
    SetColor(c);
  }
};

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Component {
 public:
  DrawRole drawRole() const override { return DrawRole::Text; }

  ENGINE_PROPERTY(std::string, text, SetText, text_, "")  // UTF-8
  ENGINE_PROPERTY(Color, color, SetColor, color_, Color::Black())
  ENGINE_PROPERTY(int, fontSize, SetFontSize, fontSize_, 40)
  ENGINE_PROPERTY(bool, bold, SetBold, bold_, false)
  ENGINE_PROPERTY(TextAnchor, alignment, SetAlignment, alignment_, TextAnchor::MiddleCenter)
  // Shrinks the font until the text fits the view's rect (never below minFontSize).
  ENGINE_PROPERTY(bool, bestFit, SetBestFit, bestFit_, false)
  ENGINE_PROPERTY(int, minFontSize, SetMinFontSize, minFontSize_, 10)
  ENGINE_PROPERTY(bool, wrap, SetWrap, wrap_, false)
  ENGINE_PROPERTY(bool, raycastTarget, SetRaycastTarget, raycastTarget_, false)
  ENGINE_PROPERTY(Color, outlineColor, SetOutlineColor, outlineColor_, Color::Clear())
 public:
  void SetAlpha(float a) {
    Color c = color_;
    c.a = a;
    SetColor(c);
  }
};

// Multiplies the alpha of everything below; can make a subtree ignore the pointer.
class CanvasGroup : public Component {
 public:
  DrawRole drawRole() const override { return DrawRole::CanvasGroup; }

  ENGINE_PROPERTY(float, alpha, SetAlpha, alpha_, 1.f)
  ENGINE_PROPERTY(bool, interactable, SetInteractable, interactable_, true)
  ENGINE_PROPERTY(bool, blocksRaycasts, SetBlocksRaycasts, blocksRaycasts_, true)
};

// A thick polyline with round joins, in world space or the view's local space.
class LineRenderer : public Component {
 public:
  DrawRole drawRole() const override { return DrawRole::LineRenderer; }

  ENGINE_PROPERTY(std::vector<Vec3>, positions, SetPositions, positions_, {})
  ENGINE_PROPERTY(float, width, SetWidth, width_, 20.f)
  ENGINE_PROPERTY(Color, color, SetColor, color_, Color::White())
  ENGINE_PROPERTY(int, sortingOrder, SetSortingOrder, sortingOrder_, 0)
  ENGINE_PROPERTY(bool, useWorldSpace, SetUseWorldSpace, useWorldSpace_, false)
 public:
  int positionCount() const { return static_cast<int>(positions_.size()); }
  void SetPositionCount(int n) {
    positions_.resize(static_cast<std::size_t>(n < 0 ? 0 : n));
    MarkWorldDirty();
  }
  void SetPosition(int i, Vec3 p) {
    if (i >= 0 && i < positionCount()) positions_[static_cast<std::size_t>(i)] = p;
    MarkWorldDirty();
  }
  Vec3 GetPosition(int i) const {
    return i >= 0 && i < positionCount() ? positions_[static_cast<std::size_t>(i)] : Vec3{};
  }
};

// A tappable control: a click is a press and a release over the same view.
class Button : public Component {
  ENGINE_PROPERTY(bool, interactable, SetInteractable, interactable_, true)
 public:
  Event<> onClick;
  // What a tap does, for the renderer-free runner and tests.
  void Click() {
    if (interactable_ && isActiveAndEnabled()) onClick.Raise();
  }
};

// An explicit pointer target shape for views without an image.
enum class HitShapeKind { Rect, Circle };
class HitShape : public Component {
  ENGINE_PROPERTY(HitShapeKind, kind, SetKind, kind_, HitShapeKind::Rect)
  ENGINE_PROPERTY(float, radius, SetRadius, radius_, 0)  // Circle; 0 = half the smaller side
};

// Lays out active children in a row or column (positions only; sizes as set).
enum class LayoutAxis { Horizontal, Vertical };
class LayoutGroup : public Component {
  ENGINE_PROPERTY(LayoutAxis, axis, SetAxis, axis_, LayoutAxis::Horizontal)
  ENGINE_PROPERTY(float, spacing, SetSpacing, spacing_, 0)
  ENGINE_PROPERTY(float, paddingLeft, SetPaddingLeft, paddingLeft_, 0)
  ENGINE_PROPERTY(float, paddingRight, SetPaddingRight, paddingRight_, 0)
  ENGINE_PROPERTY(float, paddingTop, SetPaddingTop, paddingTop_, 0)
  ENGINE_PROPERTY(float, paddingBottom, SetPaddingBottom, paddingBottom_, 0)
  ENGINE_PROPERTY(bool, centered, SetCentered, centered_, true)  // centre the run on the cross and main axes
 public:
  void LateUpdate() override { Arrange(); }
  void Arrange();
};

}  // namespace engine
