#include "scenes/MainScene.h"

#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "game/content/ColorConfig.h"
#include "game/content/GameInfoHolder.h"
#include "game/content/LevelData.h"
#include "game/content/WordDictionary.h"
#include "game/monetization/AdController.h"
#include "game/monetization/AdManager.h"
#include "game/monetization/GUIIAPHandler.h"
#include "game/monetization/GUIInAppPurchase.h"
#include "game/screens/ScreenServices.h"
#include "game/services/AccessAndroidNotification.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/GameConfig.h"
#include "game/shell/ShellServices.h"
#include "scenes/FreeCoinsScene.h"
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
  AddOnce<game::AnalyticsManager>(services);
  // The come-back reminders: scheduled when the player leaves, cancelled on the way back.
  game::ShellServices::SendNotice = [] { game::AccessAndroidNotification::Instance().SendNotice(); };
  game::ShellServices::CancelNotification = [] { game::AccessAndroidNotification::Instance().CancelNotification(); };
}

void BuildAdServices(engine::World& world) {
  engine::View* services = BuildRunServices(world);
  // The ad front copies the configured ids and finds the play screen's video button: it comes
  // after both.
  AddOnce<game::AdController>(services);
  AddOnce<game::AdManager>(services);
}

void BuildPurchaseServices(engine::World& world) {
  engine::View* services = BuildRunServices(world);
  // The purchase listener lives on "Singleton" for the run: purchases left unfinished by an earlier
  // run are delivered to it when the store starts.
  engine::View* singleton = services->Find("Singleton");
  if (!singleton) singleton = engine::View::Create("Singleton", services);
  AddOnce<game::GUIIAPHandler>(singleton);
  AddOnce<game::GUIInAppPurchase>(singleton);
  game::ScreenServices::ToggleTestIAP = [] {
    if (auto* handler = game::GUIIAPHandler::Instance()) handler->testIAP = !handler->testIAP;
  };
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
  out.bonusWords = BuildBonusWordList(out.shell);
  out.dailyReward = BuildDailyRewardPage(out.shell);
  out.shop = BuildShop(out.shell);
  out.onSale = BuildOnSale(out.shell);
  RegisterFreeCoinsPrefab();
  out.shell.SetScreen(game::SceneType::Home, out.home.root);
  out.shell.SetScreen(game::SceneType::GamePlay, out.play.root);
  out.shell.SetScreen(game::SceneType::GameComplete, out.complete.root);
  out.shell.SetScreen(game::SceneType::LevelSelect, out.levels.root);
  out.shell.SetScreen(game::SceneType::ChapterSelect, out.chapters.root);
  out.ads = BuildAdOverlay(canvas);
  out.purchases = BuildPurchaseDialog(canvas);
  BuildAdServices(world);
  BuildPurchaseServices(world);
  return out;
}

void RegisterMainScene(engine::World& world, const CanvasFactory& makeCanvas) {
  world.RegisterScene(kMainScene, [makeCanvas](engine::World& w) {
    engine::View* canvas = makeCanvas ? makeCanvas(w) : MakeReferenceCanvas(w, "MainCanvas");
    BuildMainScene(w, canvas);
  });
}

}  // namespace scenes
