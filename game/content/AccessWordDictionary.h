#pragma once
// Carried by the screens before which a level's found bonus words must be known: whenever it
// becomes active it reloads the found-bonus list from storage.

#include "engine/scene/Component.h"

namespace game {

class AccessWordDictionary : public engine::Component {
 public:
  void OnEnable() override;
};

}  // namespace game
