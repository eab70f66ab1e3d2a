#include "app/GameScenes.h"

#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "platform/sdl/ReferenceCanvas.h"
#include "scenes/LoadingScene.h"
#include "scenes/MainScene.h"

namespace app {
namespace {

// A root canvas authored on the 1080 x 1920 reference and kept fitted to the screen (letterboxed
// in a window of another shape).
engine::View* FittedCanvas(engine::World& world) {
  engine::View* canvas = scenes::MakeReferenceCanvas(world, "Canvas");
  canvas->AddComponent<platform::ReferenceCanvasFitter>();
  return canvas;
}

}  // namespace

void RegisterGameScenes(engine::World& world) {
  scenes::RegisterLoadingScene(world, FittedCanvas);
  scenes::RegisterMainScene(world, FittedCanvas);
}

void StartGame(engine::World& world) { world.LoadSceneNow(scenes::kLoadingScene); }

}  // namespace app
