#pragma once
// The first scene, "Scene/loading": the background picture of the level the player plays next,
// the game's name and a progress bar, run by the Loading component, which loads "Scene/main"
// when the start-up tasks are done.
//
//   scenes::RegisterLoadingScene(world);                 // a plain 1080 x 1920 root canvas
//   scenes::RegisterLoadingScene(world, makeCanvas);     // or the app's own (fitted to the window)
//   world.LoadSceneNow(scenes::kLoadingScene);
//
// The run-long components the loading screen needs are made first when they do not exist yet
// (BuildRunServices): player state, settings, statistics, the new-day check, the configuration,
// the summary sync, the event relay and the sounds, on a root that survives scene loads.

#include <functional>
#include <string>

namespace engine {
class Image;
class View;
class World;
}  // namespace engine

namespace game {
class Loading;
}

namespace scenes {

inline const std::string kLoadingScene = "Scene/loading";

using CanvasFactory = std::function<engine::View*(engine::World&)>;

// A root view with its own drawing layer, sized to the 1080 x 1920 reference.
engine::View* MakeReferenceCanvas(engine::World& world, const std::string& name);

struct LoadingViews {
  engine::View* root = nullptr;
  engine::Image* background = nullptr;
  engine::Image* fill = nullptr;
  game::Loading* loading = nullptr;
};

// The loading screen under canvas.
LoadingViews BuildLoading(engine::View* canvas);

// The persistent "Services" root; nothing is made twice.
engine::View* BuildRunServices(engine::World& world);

void RegisterLoadingScene(engine::World& world, const CanvasFactory& makeCanvas = nullptr);

}  // namespace scenes
