#include "scenes/MainScene.h"

#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "game/content/ColorConfig.h"
#include "game/content/GameInfoHolder.h"
#include "game/content/LevelData.h"
#include "game/content/WordDictionary.h"
#include "game/services/GameConfig.h"
#include "scenes/PlayPrefabs.h"

namespace scenes {
namespace {

template <typename T>
void AddOnce(engine::View* v) {
  if (!T::Instance()) v->AddComponent<T>();
}

}  // namespace

void BuildContentServices(engine::World& world) {
  engine::View* services = BuildRunServices(world);
  // Without the loading screen nothing fetched the configuration: the saved or packaged copy.
  if (auto* config = game::GameConfig::Instance(); config && !config->Ready()) config->Init();
  // The level list first: the current level is taken from it.
  AddOnce<game::LevelData>(services);
  AddOnce<game::WordDictionary>(services);
  // The screens put the interface texts into their labels as they are built.
  if (auto* dictionary = game::WordDictionary::Instance()) dictionary->WaitUntilLoaded();
  AddOnce<game::GameInfoHolder>(services);
  AddOnce<game::ColorConfig>(services);
}

MainSceneViews BuildMainScene(engine::World& world, engine::View* canvas) {
  MainSceneViews out;
  RegisterPlayPrefabs();
  BuildContentServices(world);
  out.canvas = canvas;
  out.shell = BuildShell(canvas);
  out.home = BuildHomeScreen(canvas);
  out.play = BuildPlayScreen(canvas);
  out.playView = AttachPlayGameView(out.play);
  out.complete = BuildCompleteScreen(canvas, out.shell.coinTarget);
  out.levels = BuildLevelSelectScreen(canvas);
  out.chapters = BuildChapterSelectScreen(canvas);
  out.hintPrice = AttachHintPrice(out.shell.hintButton);
  AdoptPlayScreen(out.shell, out.play);
  out.guides = BuildGuides(canvas);
  out.settings = BuildSettingPage(out.shell);
  out.rate = BuildRatePage(out.shell);
  out.shell.SetScreen(game::SceneType::Home, out.home.root);
  out.shell.SetScreen(game::SceneType::GamePlay, out.play.root);
  out.shell.SetScreen(game::SceneType::GameComplete, out.complete.root);
  out.shell.SetScreen(game::SceneType::LevelSelect, out.levels.root);
  out.shell.SetScreen(game::SceneType::ChapterSelect, out.chapters.root);
  return out;
}

void RegisterMainScene(engine::World& world, const CanvasFactory& makeCanvas) {
  world.RegisterScene(kMainScene, [makeCanvas](engine::World& w) {
    engine::View* canvas = makeCanvas ? makeCanvas(w) : MakeReferenceCanvas(w, "MainCanvas");
    BuildMainScene(w, canvas);
  });
}

}  // namespace scenes
