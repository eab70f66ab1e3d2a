/*
 * Runs the level-complete screen from the controller's onViewWillAppear event to the switch to the
 * next scene. prepareGameView clears what an earlier showing left, then starts one of two timed
 * sequences that reveal the parts and set up the button, with the bonus payment on its own timer.
 * A tap enters at Continue, waits if a scene switch is still under way, and GoOn picks the way
 * onwards. Later steps ask again whether the level is new and ends a chapter, so they depend on
 * the completed level held by GameInfoHolder.
 */
#include "game/screens/CompleteGameView.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "game/audio/SoundKey.h"
#include "game/audio/SoundManager.h"
#include "game/content/BackgroundControl.h"
#include "game/content/Chapters.h"
#include "game/content/GameInfoHolder.h"
#include "game/play/BonusWordBtn.h"
#include "game/screens/CompleteLevelViewController.h"
#include "game/screens/LevelReplay.h"
#include "game/screens/NextBtn.h"
#include "game/screens/SceneFlow.h"
#include "game/screens/ScreenServices.h"
#include "game/screens/ScreenTexts.h"
#include "game/services/GameConfig.h"
#include "game/shell/ApplicationSceneManager.h"
#include "game/shell/GUIEventHandler.h"
#include "game/state/GameData.h"
#include "game/state/PendingRewards.h"

namespace game {
namespace {

void PlayUISound(const char* name) {
  if (auto* sound = SoundManager::Instance()) sound->PlayUIAudio(name);
}

}  // namespace

int CompleteGameView::CompletedOrder() {
  auto* holder = GameInfoHolder::Instance();
  const WordLevel* level = holder ? holder->completedLevel() : nullptr;
  return level ? level->order : 0;
}

// Without a holder or a completed level the answer is false, so the screen then behaves as it does
// for a replay.
bool CompleteGameView::CompletedLevelIsNew() {
  auto* holder = GameInfoHolder::Instance();
  return holder && holder->completedLevel() && holder->completedLevel()->order == holder->lastUnlockLevel;
}

bool CompleteGameView::CompletedChapterLastLevel() { return Chapters::IsChapterLastLevel(CompletedOrder()); }

void CompleteGameView::Start() {
  if (!controller) controller = CompleteLevelViewController::Instance();
  if (controller) {
    // Start only subscribes; the screen is prepared each time the event fires, not here.
    ForLife(controller->onViewWillAppear.Add(this, &CompleteGameView::prepareGameView));
  } else {
    engine::Log::Error("CompleteGameView: no view controller; the screen never prepares");
  }
  if (!nextBtn && nextBtnObject) nextBtn = nextBtnObject->GetView()->GetComponent<NextBtn>();
}

void CompleteGameView::OnDisable() { HideParts(); }

void CompleteGameView::HideParts() {
  for (auto* part : objects)
    if (part) part->SetActive(false);
}

// The index must be 0 to 3, as the array access is not range-checked; an empty slot is skipped.
void CompleteGameView::ShowPart(int index) {
  if (auto* part = objects[static_cast<std::size_t>(index)]) part->SetActive(true);
}

void CompleteGameView::prepareGameView() {
  // Drops the sequence and the timers of an earlier showing, which would otherwise reveal parts or
  // start a payment in the middle of this one.
  StopAllCoroutines();
  CancelInvoke();
  HideParts();
  // Taken before RestoreFrontier, so the choice of sequence rests on the state the completion
  // left.
  const bool isNew = CompletedLevelIsNew();
  // A replay moved the unlock level back to the level after it; the player keeps their place (and
  // a replay that has reached the frontier is over).
  LevelReplay::RestoreFrontier();

  // After a chapter's last level the finished chapter's picture stays until the next screen.
  if (!CompletedChapterLastLevel())
    if (auto* background = BackgroundControl::Instance(); background && background->backgroundImage)
      background->SetBackgrounImage();

  if (titleText) titleText->SetText(ScreenTexts::Localized(GameData::language_congratulation));
  if (levelText) levelText->SetText(CompletedOrder() > 0 ? ScreenTexts::LevelCaption(CompletedOrder()) : "");

  StartCoroutine(isNew ? NewSequence() : EarlySequence());
  Invoke("CheckBonusWord", kBonusCheckDelay, [this] { CheckBonusWord(); });
}

// The parts appear at 0, 0.1, 0.65 and 1.45 seconds, with the brilliance points banked at 0.3.
// Whether the level is new is tested again at that moment, after the waits.
engine::Routine CompleteGameView::NewSequence() {
  ShowPart(0);
  co_await engine::WaitForSeconds{0.1f};
  ShowPart(1);
  co_await engine::WaitForSeconds{0.2f};
  if (CompletedLevelIsNew())
    if (auto* data = GameData::Instance()) data->UpdateBrilliancePointAfterPlayingANewLevel();
  co_await engine::WaitForSeconds{0.35f};
  ShowPart(2);
  co_await engine::WaitForSeconds{0.8f};
  ShowPart(3);
  determineNextBtnAppearence();
}

// Shows the parts at 0, 0.1, 0.2 and 0.3 seconds and banks no points.
engine::Routine CompleteGameView::EarlySequence() {
  ShowPart(0);
  co_await engine::WaitForSeconds{0.1f};
  ShowPart(1);
  co_await engine::WaitForSeconds{0.1f};
  ShowPart(2);
  co_await engine::WaitForSeconds{0.1f};
  ShowPart(3);
  determineNextBtnAppearence();
}

// Pays only when the pending record belongs to the level just completed, so a record left by
// another level is not touched here.
void CompleteGameView::CheckBonusWord() {
  // The credit was recorded at completion (first completions only); it is paid from the record
  // when the coins land, so a game closed before that is paid at its next start.
  if (!CompletedLevelIsNew() || PendingRewards::Level() != CompletedOrder()) return;
  const int words = PendingRewards::BonusWords();
  if (words <= 0 || PendingRewards::BonusCoins() <= 0) return;
  // With a bonus button the record is paid in the button's delivery callback; without one there is
  // nothing to wait for and it is paid at once.
  auto* bonus = BonusWordBtn::Instance();
  if (!bonus) {
    PendingRewards::PayBonus();
    return;
  }
  bonus->BonusWordNumber = words;
  bonus->DeliverBonusCredit([](int) { PendingRewards::PayBonus(); });
}

// Both sequences end here, after the last part, so the interstitial is asked for half a second
// later even when there is no button to set up.
void CompleteGameView::determineNextBtnAppearence() {
  Invoke("TryShowInterstitalAD", kInterstitialDelay, [this] { TryShowInterstitalAD(); });
  if (!nextBtn) return;
  if (CompletedChapterLastLevel() && CompletedLevelIsNew())
    nextBtn->SetViewAsCollectBonusLevelCompleted();
  else if (CompletedChapterLastLevel())
    nextBtn->SetViewAsLevelCompleted();
  else
    nextBtn->SetViewAsNext();
}

void CompleteGameView::TryShowInterstitalAD() { ScreenServices::Call(ScreenServices::TryShowInterstitalAD); }

void CompleteGameView::Continue() {
  if (nextBtn) {
    // The first tap turns further taps off, so a second one on the same button cannot start the
    // reward or the switch again.
    if (!nextBtn->AcceptsTaps() && nextBtn->btn) return;
    nextBtn->SetAcceptsTaps(false);
  }
  // The button of a replayed level shows before the switch that brought this screen is out of its
  // lock, which would drop the switch onwards; the tap then waits for the lock to end.
  auto* manager = ApplicationSceneManager::Instance();
  if (manager && manager->isChangingScene) {
    StartCoroutine(ContinueAfterSwitchLock());
    return;
  }
  GoOn();
}

// Looks the manager up afresh on each check; if there is none any more, the wait ends too.
engine::Routine CompleteGameView::ContinueAfterSwitchLock() {
  co_await engine::WaitWhile{[] {
    auto* manager = ApplicationSceneManager::Instance();
    return manager && manager->isChangingScene;
  }};
  GoOn();
}

// There are three ways on. A new level that ends a chapter pays the reward and leaves 0.55 seconds
// later through completeToNext; a replayed chapter end returns to chapter select without
// advancing; any other level advances and goes straight to the play scene.
void CompleteGameView::GoOn() {
  const bool isNew = CompletedLevelIsNew();
  const bool chapterEnd = CompletedChapterLastLevel();
  if (isNew && chapterEnd) {
    if (nextBtn) nextBtn->PlayCoinAnimation();
    PayChapterReward();
    PlayUISound(SoundKey::click);
    Invoke("RateCheck", kRateCheckDelayAfterReward, [this] { RateCheck(); });
    Invoke("completeToNext", kNextAfterReward, [this] { completeToNext(); });
    return;
  }
  if (isNew) Invoke("RateCheck", kRateCheckDelay, [this] { RateCheck(); });
  if (!isNew && chapterEnd) {
    if (auto* part = objects[3]) part->SetActive(false);
    PlayUISound(SoundKey::click);
    flow::SwitchToSelectChapterScene();
    return;
  }
  if (auto* holder = GameInfoHolder::Instance()) holder->GoToNextLevel();
  PlayUISound(SoundKey::play);
  flow::SwitchToPlayGameScene();
}

// The number is noted before the record is looked at, so repeated calls for the same level stop at
// the guard whether or not anything was owed.
void CompleteGameView::PayChapterReward() {
  const int order = CompletedOrder();
  if (order <= 0 || rewardPaidFor_ == order) return;
  rewardPaidFor_ = order;
  // Recorded at completion; a record already paid (on home after a restart) pays nothing.
  if (PendingRewards::Level() == order) PendingRewards::PayChapter();
}

void CompleteGameView::completeToNext() {
  if (auto* holder = GameInfoHolder::Instance()) holder->GoToNextLevel();
  flow::SwitchToPlayGameScene();
}

// Asks for a rating only when the player has not rated yet and the completed level is listed in
// ReviewLevels; an empty list means no request at all.
void CompleteGameView::RateCheck() {
  auto* data = GameData::Instance();
  auto* config = GameConfig::Instance();
  if (!data || !config || data->isRated()) return;
  const auto& levels = config->ReviewLevels;
  if (std::find(levels.begin(), levels.end(), CompletedOrder()) == levels.end()) return;
  if (auto* relay = GUIEventHandler::Instance()) relay->DisplayRateView();
}

}  // namespace game
