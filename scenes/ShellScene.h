#pragma once
// The shell of "Scene/main": everything that is not one of the five screens.
//
//   engine::View* canvas = ...;                      // the main scene's root (1080 x 1920 reference)
//   scenes::ShellViews shell = scenes::BuildShell(canvas);
//   ...build the five screens under canvas (after the shell, so they draw over its background)...
//   shell.SetScreen(game::SceneType::Home, homeRoot);  // each screen's root view, before the first frame
//
// What it builds, in drawing order:
//   "Background"  the shared background layer (sorting -1, faded in by the screens that want it),
//                 with the BackgroundControl that shows the current level's theme picture
//   "SceneManager" ApplicationSceneManager (presents home when it starts) and ApplicationController
//   "MainView"    UIViewController's layer (sorting 5): the top bar with toolbar slots 0 to 3
//                 (0 shop, 1 settings, 2 back, 3 coin counter), the bottom bar (BottomViewRect,
//                 following the banner) with slots 4 shuffle, 5 hint and 6 bonus words, the purchase
//                 coin shower's place, and "Popups" (sorting 10): one empty holder per pop-up page.
//
// The play screen brings its own coin counter and bonus-word button; in the full game both belong
// to the toolbar, so after building the play screen call AdoptPlayScreen: the bonus-word button
// moves into slot 6 and the play screen's counter hides (coins fly to the toolbar's instead).
// The hint button's price label and half-price countdown come with the play view
// (scenes::AttachHintPrice(shell.hintButton)).
//
// Each slot enters and leaves by re-activating its "Enter" / "Leave" cue, which slides the slot's
// "Mover" on or off the screen. Pages are built later into their holders: a builder makes the page
// under ShellViews::pages.X and sets the matching UIViewController field; until then opening that
// page does nothing.

#include <string>

#include "game/shell/SceneType.h"

namespace engine {
class View;
}

namespace game {
class ApplicationController;
class ApplicationSceneManager;
class UIViewController;
}  // namespace game

namespace scenes {

struct ShellPageHolders {
  engine::View* dailyReward = nullptr;
  engine::View* onSale = nullptr;
  engine::View* simpleDictionary = nullptr;
  engine::View* setting = nullptr;
  engine::View* iap = nullptr;
  engine::View* mainDictionary = nullptr;
  engine::View* bonusWordDictionary = nullptr;
  engine::View* rate = nullptr;
};

struct ShellViews {
  engine::View* background = nullptr;  // the shared background layer
  engine::View* mainView = nullptr;    // UIViewController's view
  engine::View* topBar = nullptr;
  engine::View* bottomBar = nullptr;
  engine::View* popups = nullptr;
  engine::View* coinTarget = nullptr;  // the coin counter's coin, tag "CoinTarget"
  engine::View* hintButton = nullptr;  // slot 5's button, with "Price/Text" and "CountDown/Text"
  ShellPageHolders pages;
  game::ApplicationSceneManager* sceneManager = nullptr;
  game::ApplicationController* applicationController = nullptr;
  game::UIViewController* viewController = nullptr;

  // Hands a screen's root view to the scene manager (SceneObjects[type]).
  void SetScreen(game::SceneType type, engine::View* root) const;
};

inline const std::string kCoinPrefab = "CompleteLevel/Prefabs/coinPrefab";

ShellViews BuildShell(engine::View* canvas);

struct PlayScreenViews;
void AdoptPlayScreen(const ShellViews& shell, const PlayScreenViews& play);

// The flying coin's template, registered once (the shell's coin shower uses it).
void RegisterCoinPrefab();

}  // namespace scenes
