#include "game/screens/HomeViewManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "game/content/BackgroundControl.h"
#include "game/content/Chapters.h"
#include "game/content/GameInfoHolder.h"
#include "game/content/LevelData.h"
#include "game/screens/ChapterInfo.h"
#include "game/screens/LevelReplay.h"
#include "game/screens/SceneFlow.h"
#include "game/screens/ScreenTexts.h"
#include "game/screens/ThemeColors.h"
#include "game/shell/ShellServices.h"
#include "game/state/GameData.h"

namespace game {
namespace {

bool NextLevelPlayable() {
  auto* data = GameData::Instance();
  return data && static_cast<long long>(data->LastPlayingLevelOrder()) + 2 < GameInfoHolder::LevelCount();
}

}  // namespace

void HomeViewManager::OnEnable() {
  playBtnClick = false;
  LevelReplay::RestoreFrontier();
  if (ScreenTexts::Ready()) {
    SetLabel();
  } else {
    // The interface texts are still being read on start-up.
    if (LevelText) LevelText->SetText("");
    StartCoroutine(SetLabelWhenReady());
  }
  ShowChapterProgress();
  // A player who is here needs no reminders.
  ShellServices::Call(ShellServices::CancelNotification);
}

engine::Routine HomeViewManager::SetLabelWhenReady() {
  co_await engine::WaitUntil{[] { return ScreenTexts::Ready(); }};
  SetLabel();
}

void HomeViewManager::Start() {
  if (!flow::isPopupViewAboutToShow() || !playBtn) return;
  // A launch pop-up is on its way: an early tap must not skip it.
  playBtn->SetInteractable(false);
  Invoke("EnablePlayButton", kHoldBackSeconds, [this] {
    if (playBtn) playBtn->SetInteractable(true);
  });
}

std::string HomeViewManager::PlayLabel() {
  auto* data = GameData::Instance();
  if (data && data->NeverPlayBefore()) return ScreenTexts::Localized(GameData::language_play);
  if (NextLevelPlayable()) return ScreenTexts::LevelCaption(data->UnlockLevel());
  return ScreenTexts::Localized(GameData::language_comming_soon);
}

void HomeViewManager::SetLabel() {
  if (LevelText) LevelText->SetText(PlayLabel());
}

void HomeViewManager::ShowChapterProgress() {
  auto* data = GameData::Instance();
  if (!data) return;
  const int level = data->UnlockLevel();
  const int chapter = ChapterInfo::ChapterOf(level);
  const int done = ChapterInfo::FinishedLevelsIn(chapter, level);
  const int total = ChapterInfo::LevelsIn(chapter);
  if (chapterProgressFill) {
    chapterProgressFill->SetFillAmount(static_cast<float>(done) / static_cast<float>(total));
    chapterProgressFill->SetColor(BackgroundControl::ColorByLevel(level));
  }
  if (chapterProgressText) chapterProgressText->SetText(std::to_string(done) + "/" + std::to_string(total));
  if (chapterNumberText) chapterNumberText->SetText(std::to_string(chapter + 1));
  if (chapterNumberDisc) chapterNumberDisc->SetColor(ThemeColors::Readable(BackgroundControl::ColorByLevel(level)));
}

void HomeViewManager::Play() {
  if (playBtnClick) return;
  playBtnClick = true;
  // A tap inside the lock of the switch that brought home waits for it, as the level-complete
  // button does; the button stays taken meanwhile.
  if (flow::SwitchLocked()) {
    StartCoroutine(PlayAfterSwitchLock());
    return;
  }
  StartPlay();
}

engine::Routine HomeViewManager::PlayAfterSwitchLock() {
  co_await engine::WaitWhile{[] { return flow::SwitchLocked(); }};
  StartPlay();
}

void HomeViewManager::StartPlay() {
  auto* data = GameData::Instance();
  if (!data) {
    engine::Log::Error("HomeViewManager: no player state; cannot start a level");
    return;
  }
  if (data->NeverPlayBefore()) data->SetNeverPlayBefore(false);
  // Nothing past the last playable level; the button stays inert until home shows again.
  if (!NextLevelPlayable()) return;
  auto* levels = LevelData::Instance();
  auto* holder = GameInfoHolder::Instance();
  const int unlock = data->UnlockLevel();
  if (levels && holder)
    if (const WordLevel* level = levels->LevelFrom(unlock)) holder->SetCurrentLevel(*level);
  flow::SwitchToPlayGameScene();
  // A refused switch gives the button back, so the next tap tries again.
  if (!flow::Presenting(SceneType::GamePlay)) playBtnClick = false;
}

}  // namespace game
