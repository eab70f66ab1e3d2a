#pragma once
// A small scene that shows the front end at work until the game's own screens exist: a background,
// a row of answer cells, a wheel of letters to swipe over and the trace line that follows the finger.

namespace engine {
class World;
}

namespace app {

// Registers the scene under the name "Demo".
void RegisterDemoScene(engine::World& world);

}  // namespace app
