#pragma once
// The hub's companion: after the flight of every newly found answer it checks whether the level is
// now complete and, if so, announces the completion and asks for the level-complete scene.

#include "engine/scene/SingleInstance.h"

namespace game {

class GameController : public engine::SingleInstance<GameController> {
 public:
  // Seconds between the completion and the switch to the level-complete scene.
  static constexpr float kSwitchDelay = 0.5f;

  void Start() override;
  void checkCompletedWord();
};

}  // namespace game
