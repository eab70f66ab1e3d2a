/*
 * Runs the play screen by itself: it waits for its tables, shows the level, and after a completion
 * can hide the screen and move to the next one. ShowLevel switches the root on and a coroutine
 * builds the level a frame later, ending with the hub's notice. Hiding tells listeners at once and
 * switches the root off after kHideSeconds.
 */
#include "game/play/PlayScreenStandIn.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "game/content/BackgroundControl.h"
#include "game/content/GameInfoHolder.h"
#include "game/content/NumberFormat.h"
#include "game/content/WordDictionary.h"
#include "game/play/BonusWordBtn.h"
#include "game/play/LetterGridLayout.h"
#include "game/play/PlaySounds.h"
#include "game/screens/ScreenTexts.h"
#include "game/services/GameConfig.h"
#include "game/shell/GameEventController.h"
#include "game/state/GameData.h"

namespace game {

void PlayScreenStandIn::Awake() {
  RegisterInvoke("NextLevel", [this] { NextLevel(); });
  RegisterInvoke("DeactivateScreen", [this] {
    if (screenRoot) screenRoot->SetActive(false);
  });
}

void PlayScreenStandIn::Start() {
  if (auto* hub = GameEventController::Instance())
    ForLife(hub->onSwitchToCompleteGameScene.Add(this, &PlayScreenStandIn::OnSwitchToCompleteGameScene));
  if (showOnStart) StartCoroutine(ShowWhenReady());
}

engine::Routine PlayScreenStandIn::ShowWhenReady() {
  // The configuration gives the prices, the dictionary the star words of the level.
  co_await engine::WaitUntil{[] {
    auto* config = GameConfig::Instance();
    auto* dictionary = WordDictionary::Instance();
    // A component that does not exist counts as ready, so the wait cannot hang on it.
    return (!config || config->Ready()) && (!dictionary || dictionary->TablesPublished());
  }};
  ShowLevel();
}

void PlayScreenStandIn::ShowLevel() {
  auto* info = GameInfoHolder::Instance();
  // An already chosen level is kept; restoring is tried only when there is none.
  if (info && !info->currentLevel()) info->RestorePlayingLevel();
  if (!info || !info->currentLevel()) {
    engine::Log::Error("PlayScreenStandIn: no current level to show");
    return;
  }
  // A switch-off still pending from HideScreen would blank the level about to be shown.
  CancelInvoke("DeactivateScreen");
  shown_ = false;
  if (screenRoot) screenRoot->SetActive(true);
  StartCoroutine(ShowNextFrame());
}

engine::Routine PlayScreenStandIn::ShowNextFrame() {
  co_await engine::NextFrame{};
  PrepareLevelView();
}

void PlayScreenStandIn::PrepareLevelView() {
  auto* info = GameInfoHolder::Instance();
  const WordLevel* level = info ? info->currentLevel() : nullptr;
  // The level is read again, as a frame has passed since ShowLevel checked it.
  if (!level) return;
  if (auto* background = BackgroundControl::Instance(); background && background->backgroundImage)
    background->SetBackgrounImage();
  if (auto* grid = LetterGridLayout::Instance()) {
    grid->SetSubviewLayout(*level);
    grid->ShowLetterGridWithAnimation();
  }
  if (levelText) levelText->SetText(ScreenTexts::LevelCaption(level->order));
  if (auto* bonus = BonusWordBtn::Instance()) bonus->UpdateText();
  UpdateHintPrice();
  // Raised after the grid is laid out, so listeners meet the new level's grid.
  if (auto* hub = GameEventController::Instance()) hub->PlayViewWillAppear();
  shown_ = true;
}

void PlayScreenStandIn::UpdateHintPrice() {
  auto* data = GameData::Instance();
  if (hintPriceText && data)
    hintPriceText->SetText(ShortestNumber(GameData::priceForHint() * data->HintCostMultiply()));
}

void PlayScreenStandIn::HideScreen() {
  shown_ = false;
  if (auto* grid = LetterGridLayout::Instance()) grid->HideLetterGridWithAnimation();
  if (auto* hub = GameEventController::Instance()) hub->PlayViewWillDisappear();
  Invoke("DeactivateScreen", kHideSeconds);
}

void PlayScreenStandIn::Hint() {
  if (auto* grid = LetterGridLayout::Instance()) grid->RandomRevealOneLetter();
  UpdateHintPrice();
}

void PlayScreenStandIn::Shuffle() {
  playsounds::Effect("refresh");
  if (auto* hub = GameEventController::Instance()) hub->Shuffle();
}

void PlayScreenStandIn::OnSwitchToCompleteGameScene(float delay) {
  if (!advanceAfterCompletion) return;
  // A second completion notice replaces the pending advance, so the game moves on once, not twice.
  CancelInvoke("NextLevel");
  Invoke("NextLevel", delay + kCompleteScreenSeconds);
}

void PlayScreenStandIn::NextLevel() {
  HideScreen();
  // The pointer goes in as a parameter, which the coroutine keeps in its own frame; a capture
  // would be gone once the temporary lambda is destroyed.
  StartCoroutine([](PlayScreenStandIn* self) -> engine::Routine {
    // The extra 0.05 seconds let DeactivateScreen, queued for kHideSeconds, run before ShowLevel
    // would cancel it.
    co_await engine::WaitForSeconds{kHideSeconds + 0.05f};
    if (auto* info = GameInfoHolder::Instance()) info->GoToNextLevel();
    self->ShowLevel();
  }(this));
}

}  // namespace game
