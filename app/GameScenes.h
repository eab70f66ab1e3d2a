#pragma once
// The game's engine scenes: "Scene/loading" (the first) and "Scene/main" (the five screens and the
// shell over them), with the whole-run singletons on a root that survives the switch.

namespace engine {
class World;
}

namespace app {

// Registers both scenes and the view templates they use.
void RegisterGameScenes(engine::World& world);
// Loads the first scene (it makes the whole-run singletons and loads "Scene/main" when ready).
void StartGame(engine::World& world);

}  // namespace app
