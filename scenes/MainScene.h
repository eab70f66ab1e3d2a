#pragma once
// "Scene/main": the five screens and the shell over them.
//
//   scenes::RegisterLoadingScene(world, makeCanvas);
//   scenes::RegisterMainScene(world, makeCanvas);   // the loading screen loads it when it is done
//   world.LoadSceneNow(scenes::kLoadingScene);
//
// Building it: the run-long services that the loading screen made stay (a direct start without
// the loading screen makes them and reads the saved or packaged configuration at once); the
// content singletons come next (level list, dictionary, current level, theme colour; the build
// waits for the dictionary's interface texts, which the screens' labels show at once), then the
// shell, the five screens with the play view and the hint price, the hand-over of the play
// screen's bonus-word button and coin counter to the toolbar, and last the ad screen over
// everything with the ad policy and the ad front. The scene manager presents home on
// the first frame.

#include <string>

#include "scenes/AdOverlayScene.h"
#include "scenes/BonusWordListScene.h"
#include "scenes/ChapterSelectScene.h"
#include "scenes/CompleteScene.h"
#include "scenes/DailyRewardScene.h"
#include "scenes/GuideScene.h"
#include "scenes/HomeScene.h"
#include "scenes/LevelSelectScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/PlayScene.h"
#include "scenes/PlayViewScene.h"
#include "scenes/PurchaseDialogScene.h"
#include "scenes/RateScene.h"
#include "scenes/SettingScene.h"
#include "scenes/ShellScene.h"
#include "scenes/ShopScene.h"

namespace scenes {

inline const std::string kMainScene = "Scene/main";

struct MainSceneViews {
  engine::View* canvas = nullptr;
  ShellViews shell;
  HomeScreenViews home;
  PlayScreenViews play;
  PlayViewParts playView;
  CompleteScreenViews complete;
  LevelSelectViews levels;
  ChapterSelectViews chapters;
  HintPriceViews hintPrice;
  GuideViews guides;
  SettingPageViews settings;
  RatePageViews rate;
  AdOverlayViews ads;
  PurchaseDialogViews purchases;
  BonusWordListViews bonusWords;
  DailyRewardViews dailyReward;
  ShopViews shop;
  OnSaleViews onSale;
};

// The level list, the dictionary (parsing on its worker thread), the current level and the theme
// colour, on the persistent "Services" root; nothing is made twice.
void BuildContentServices(engine::World& world);

// The ad policy and the ad front, on the "Services" root, once the screens exist.
void BuildAdServices(engine::World& world);
// The purchase handler and listener, on the run-long "Singleton".
void BuildPurchaseServices(engine::World& world);

MainSceneViews BuildMainScene(engine::World& world, engine::View* canvas);

void RegisterMainScene(engine::World& world, const CanvasFactory& makeCanvas = nullptr);

}  // namespace scenes
