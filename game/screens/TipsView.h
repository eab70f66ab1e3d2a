#pragma once
// A guide's "got it" button: the guide goes away.

#include "engine/scene/Component.h"

namespace game {

class TipsView : public engine::Component {
 public:
  void GotIt();
};

}  // namespace game
