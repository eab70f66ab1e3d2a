#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/View.h"

namespace game {

// Stretches its view over the parent, one unit over each edge so no seam shows.
class ExpandView : public engine::Component {
 public:
  void Start() override;
  // Lower-left offset (left, bottom), upper-right offset (-right, -top).
  static void SetRect(engine::View* view, float left, float top, float right, float bottom);
};

}  // namespace game
