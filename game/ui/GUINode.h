#pragma once

#include "engine/scene/View.h"

namespace game {

class GUINode {
 public:
  // Changes the active state only when it differs, so no needless enable/disable callbacks run.
  static void SafeSetActive(engine::View* view, bool active) {
    if (view && view->ActiveSelf() != active) view->SetActive(active);
  }
};

}  // namespace game
