/*
 * Copies one side of the reference's size, scaled and shifted, onto its own view each frame and
 * leaves the other side as it was.
 */
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/View.h"

namespace game {

enum class LayoutConstraint { EqualWidth = 0, EqualHeight = 1 };

// Sizes a view from a reference view every frame.
class GUIAutoLayout : public engine::Component {
 public:
  // Until this is set, Update does nothing.
  engine::View* ReferenceObject = nullptr;
  LayoutConstraint constraint = LayoutConstraint::EqualWidth;
  float aspectRatio = 1;
  // Added after scaling: a reference width of 200 with ratio 0.5 and constant 10 gives 110.
  float constant = 0;

  void Update() override {
    auto* self = GetView();
    if (!ReferenceObject || !self) return;
    const engine::Vec2 own = self->Size(), ref = ReferenceObject->Size();
    if (constraint == LayoutConstraint::EqualWidth)
      self->SetSize({ref.x * aspectRatio + constant, own.y});
    else
      self->SetSize({own.x, ref.y * aspectRatio + constant});
  }
};

}  // namespace game
