#pragma once
// The game's engine scenes: "Scene/loading" (the first) and "Scene/main" (the five screens and the
// shell over them), with the whole-run singletons on a root that survives the switch.

namespace engine {
class World;
}

namespace app {

inline constexpr const char* kLoadingScene = "Scene/loading";
inline constexpr const char* kMainScene = "Scene/main";

// Registers both scenes and the view templates they use.
void RegisterGameScenes(engine::World& world);
// Builds the whole-run singletons and loads the first scene.
void StartGame(engine::World& world);

}  // namespace app
