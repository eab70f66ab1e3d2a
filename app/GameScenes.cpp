#include "app/GameScenes.h"

#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "platform/sdl/ReferenceCanvas.h"
#include "scenes/PlayPrefabs.h"
#include "scenes/PlayScene.h"

namespace app {
namespace {

// A root canvas authored on the 1080 x 1920 reference and kept fitted to the screen.
engine::View* ReferenceCanvas(const char* name, int sortingOrder) {
  engine::View* canvas = engine::View::Create(name);
  canvas->AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
  canvas->AddComponent<platform::ReferenceCanvasFitter>();
  return canvas;
}

void BuildMainScene(engine::World&) {
  engine::View* canvas = ReferenceCanvas("Canvas", 0);
  scenes::BuildStandalonePlay(canvas, true);
}

}  // namespace

void RegisterGameScenes(engine::World& world) {
  scenes::RegisterPlayPrefabs();
  world.RegisterScene(kMainScene, BuildMainScene);
}

void StartGame(engine::World& world) {
  scenes::BuildPlayServices()->DontDestroyOnLoad();
  world.LoadSceneNow(kMainScene);
}

}  // namespace app
