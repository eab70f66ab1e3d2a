/*
 * Gives the developer panel's buttons their actions, most of them short calls into GameData, the
 * level data, the ads or the store. The enabled flag lives in GameConfig, is shared by the whole
 * run and is read here when the panel wakes. The two level buttons check GameData and the range of
 * levels, then share JumpToLevel, which relies on those checks.
 */
#include "game/play/TestMode.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/View.h"
#include "engine/store/PreferenceStore.h"
#include "game/content/BackgroundControl.h"
#include "game/content/GameInfoHolder.h"
#include "game/content/LevelData.h"
#include "game/monetization/AdController.h"
#include "game/monetization/GUIIAPHandler.h"
#include "game/play/LetterGridLayout.h"
#include "game/screens/SceneFlow.h"
#include "game/screens/ScreenServices.h"
#include "game/services/GameConfig.h"
#include "game/state/GameData.h"

namespace game {

void TestMode::SetEnabled(bool enabled) { GameConfig::TestMode = enabled; }
bool TestMode::Enabled() { return GameConfig::TestMode; }

// The flag is read once, at waking. Changing it later neither shows nor hides a panel that is
// already awake.
void TestMode::Awake() { GetView()->SetActive(GameConfig::TestMode); }

void TestMode::Add100000Coin() {
  if (auto* data = GameData::Instance()) data->GetCoin(kTestCoins);
}

void TestMode::PlayInterisitalAD() { ScreenServices::Call(ScreenServices::ShowInterstitialAdIfReady); }

void TestMode::UnlockToLastLevel() {
  if (auto* data = GameData::Instance()) data->SetUnlockLevel(GameInfoHolder::LevelCount());
}

// The index wraps around: after MAX_BG_NUM - 1 comes 0. The step also records a purchase count of
// 1 along with the ad removal, so it changes more than the picture.
void TestMode::ChangeBackground() {
  GameConfig::bgindex = (GameConfig::bgindex + 1) % BackgroundControl::MAX_BG_NUM;
  GameData::TrySetIAPCount(1);
  // Ads removed for good (stored only: the banner of this run stays until the next start).
  AdController::TrySetDontShowADEveryAgain(true);
  // Show the new theme at once rather than on the next level.
  if (auto* background = BackgroundControl::Instance(); background && background->backgroundImage)
    background->SetBackgrounImage();
}

void TestMode::HintAWord() {
  if (auto* grid = LetterGridLayout::Instance()) grid->RandomRevealOneWord();
}

// With 10 levels, level 9 leads to 10 and level 10 leads nowhere. Going forward also pays
// kTestCoins; going back pays nothing.
void TestMode::NextLevel() {
  auto* data = GameData::Instance();
  if (!data) return;
  const int order = data->LastPlayingLevelOrder();
  if (order < GameInfoHolder::LevelCount()) JumpToLevel(order + 1, true);
}

void TestMode::PreviousLevel() {
  auto* data = GameData::Instance();
  if (!data) return;
  const int order = data->LastPlayingLevelOrder();
  if (order > 1) JumpToLevel(order - 1, false);
}

// Callers must have checked that GameData exists and that the order is in range. The order and the
// current level are set before the scene switch, so the play scene can start from them. If no
// level is found for the order, the holder keeps its current one.
void TestMode::JumpToLevel(int order, bool withCoins) {
  auto* data = GameData::Instance();
  data->SetLastPlayingLevelOrder(order);
  auto* levels = LevelData::Instance();
  auto* holder = GameInfoHolder::Instance();
  if (levels && holder)
    if (const WordLevel* level = levels->LevelFrom(order)) holder->SetCurrentLevel(*level);
  if (withCoins) data->GetCoin(kTestCoins);
  flow::SwitchToPlayGameScene();
}

// The views go half a second later and may be destroyed by others in the meantime, so the delayed
// call holds weak handles and skips the dead ones. The selection itself is emptied at once, so a
// second call doesn't schedule the same views again.
void TestMode::RemoveSelection() {
  std::vector<std::weak_ptr<engine::View>> views;
  for (auto* view : selection)
    if (view) views.push_back(view->Weak());
  Invoke("RemoveSelection", 0.5f, [views] {
    for (auto& weak : views)
      if (auto view = weak.lock(); view && !view->IsDestroyed()) view->Destroy();
  });
  selection.clear();
}

void TestMode::TestIAP() { ScreenServices::Call(ScreenServices::ToggleTestIAP); }

void TestMode::BuyCoinPack() {
  if (auto* handler = GUIIAPHandler::Instance()) handler->BuyItem(1);
}

void TestMode::BuyAdRemoval() {
  if (auto* handler = GUIIAPHandler::Instance()) handler->BuyItem(0);
}

}  // namespace game
