/*
 * Decides which guide popover appears and when. Relay and hub events reach the handlers, which
 * check the level and the PlayerPrefs flags and then usually schedule a Show method by name. After
 * the delay the Show method checks again, because the screen may have changed, and then calls
 * Present. Guides take turns: CurrentGuide looks for a live view on guideCanvas, and the Show
 * methods give way if there is one. The play-level guides also need playViewUp_, which is set on
 * entering the play view and cleared on leaving it.
 */
#include "game/screens/GuideViewController.h"

#include "engine/core/Log.h"
#include "engine/scene/View.h"
#include "engine/store/PreferenceStore.h"
#include "game/content/GameInfoHolder.h"
#include "game/content/WordDictionary.h"
#include "game/play/MatchedWordHandler.h"
#include "game/play/PickupedLetterHandler.h"
#include "game/play/TutorialWords.h"
#include "game/screens/FirstEnterGameGuideView.h"
#include "game/screens/LevelReplay.h"
#include "game/shell/GUIEventHandler.h"
#include "game/shell/GameEventController.h"
#include "game/shell/ShellServices.h"
#include "game/ui/GUIView.h"

namespace game {
namespace {

int CurrentLevelNumber() {
  auto* info = GameInfoHolder::Instance();
  const WordLevel* level = info ? info->currentLevel() : nullptr;
  // Without a loaded level this gives 0, so the checks for level 1 fail.
  return level ? level->order : 0;
}

bool Found(const std::u16string& word) {
  auto* matched = MatchedWordHandler::Instance();
  // An empty word counts as not found, which is why PlayGuideNeeded tests for empty words itself.
  return !word.empty() && matched && !matched->isNewMatchWord(word);
}

}  // namespace

GuideViewController::GuideViewController() {
  // Invoke and CancelInvoke refer to these methods by string, so a renamed entry has to be changed
  // at those calls too.
  RegisterInvoke("ShowPlayGuideView_1", [this] { ShowPlayGuideView_1(); });
  RegisterInvoke("ShowFirstCompleteOneSeriesView", [this] { ShowFirstCompleteOneSeriesView(); });
  RegisterInvoke("ShowRemoveAdView", [this] { ShowRemoveAdView(); });
  RegisterInvoke("ShowUseShuffleOrHintGuideView", [this] { ShowUseShuffleOrHintGuideView(); });
  RegisterInvoke("ShowFirstMeetStarWordView", [this] { ShowFirstMeetStarWordView(); });
  // The hub wires the bonus-word guide at its turn of its start-up order.
  ForLife(GameEventController::Later().guideOnBonusWordReveal.Add([this](GameEventController& hub) {
    ForLife(hub.onBonusWordReveal.Add(this, &GuideViewController::onBonusWordReveal));
  }));
}

GuideViewController::~GuideViewController() = default;

void GuideViewController::Start() {
  if (auto* relay = GUIEventHandler::Instance()) {
    ForLife(relay->onEnterPlayGameView.Add(this, &GuideViewController::onEnterPlayGameView));
    ForLife(relay->onInterstitialCompleted.Add(this, &GuideViewController::onInterstitialCompleted));
    ForLife(
        relay->onFinishSeriesAtChapterSelectPage.Add(this, &GuideViewController::onFinishSeriesAtChapterSelectPage));
  }
  if (auto* hub = GameEventController::Instance()) {
    ForLife(hub->onPlayViewWillDisappear.Add(this, &GuideViewController::OnPlayViewLeaving));
    ForLife(hub->onBeforeGotoNextLevel.Add(this, &GuideViewController::OnPlayViewLeaving));
  }
  if (!guideCanvas) engine::Log::Warning("GuideViewController: no guide canvas; no guide will show");
}

engine::View* GuideViewController::Present(const std::string& path) {
  if (!guideCanvas) return nullptr;
  return GUIView::PresentPopoverViewFormNode(guideCanvas, path, {1, 1, 1}, {0, 0, 0}, presentType::directly, 0.5f,
                                             engine::Ease::Linear, true);
}

// Looks at the canvas instead of a stored pointer. Destroyed children are skipped, so a guide that
// was just destroyed does not block the next one, and the reward video panel is left out because
// it may stay on the canvas beside a guide.
engine::View* GuideViewController::CurrentGuide() const {
  if (!guideCanvas) return nullptr;
  for (std::size_t i = 0; i < guideCanvas->ChildCount(); ++i)
    if (engine::View* v = guideCanvas->Child(i); v && !v->IsDestroyed() && v != rewardVideoPanel) return v;
  return nullptr;
}

void GuideViewController::DestroyGuideView() {
  if (engine::View* guide = CurrentGuide()) {
    // Inactive first, so the guide says it went away before anything else is shown this frame.
    guide->SetActive(false);
    guide->Destroy();
  }
}

// --- triggers ---

int GuideViewController::PlayGuideNeeded() const {
  // Gives the number of the play guide to show, or 0 for none. With the first word found and the
  // second not, the answer is 2; with both found it is 0. An empty first word gives 0 whatever the
  // second is.
  if (CurrentLevelNumber() != 1) return 0;
  const std::u16string first = TutorialWords::First();
  if (first.empty()) return 0;
  if (!Found(first)) return 1;
  const std::u16string second = TutorialWords::Second();
  if (!second.empty() && !Found(second)) return 2;
  return 0;
}

bool GuideViewController::PlayGuideUp() const {
  engine::View* guide = CurrentGuide();
  // Tells a play guide from the other popovers, so leaving with, say, the star word note open does
  // not delete FirstPlayKey.
  return guide && guide->GetComponent<FirstEnterGameGuideView>();
}

void GuideViewController::onEnterPlayGameView() {
  playViewUp_ = true;
  // Calls still waiting from an earlier entry are dropped first, so a guide is neither scheduled
  // twice nor shown on the wrong level. After that, one entry schedules at most one guide.
  CancelInvoke("ShowPlayGuideView_1");
  CancelInvoke("ShowUseShuffleOrHintGuideView");
  CancelInvoke("ShowFirstMeetStarWordView");
  const int level = CurrentLevelNumber();
  if (level == 1) {
    // The flag is written when the guide is really shown, so leaving within the delay loses nothing.
    if (!engine::PlayerPrefs::HasKey(FirstPlayKey)) Invoke("ShowPlayGuideView_1", kPlayGuideDelay);
    return;
  }
  // On this level the shuffle guide goes before the star word guide, which has to wait for an
  // entry where ShuffleHintKey is already written or for another level.
  if (level == kShuffleHintLevel && !engine::PlayerPrefs::HasKey(ShuffleHintKey)) {
    Invoke("ShowUseShuffleOrHintGuideView", kPlayGuideDelay);
    return;
  }
  auto* dictionary = WordDictionary::Instance();
  if (dictionary && dictionary->SpecialWordOf(level) && !engine::PlayerPrefs::HasKey(FirstStarWordKey))
    Invoke("ShowFirstMeetStarWordView", kPlayGuideDelay);
}

void GuideViewController::onBonusWordReveal() {
  // The key is written only when the guide is shown, so a bonus word found while another guide is
  // up leaves the chance to the next one.
  if (engine::PlayerPrefs::HasKey(FirstBonusWordKey)) return;
  ShowFirstFoundBonusWordView();
}

void GuideViewController::onFinishSeriesAtChapterSelectPage() {
  // The chance is used up by the first finished series, shown or not.
  if (engine::PlayerPrefs::HasKey(FirstSeriesKey)) return;
  // Stored at once: the note is not bound to the page, so leaving within the delay loses nothing
  // (it shows over the next screen).
  engine::PlayerPrefs::SetInt(FirstSeriesKey, 1);
  // The limit applies to the furthest level reached, not to a level being replayed.
  if (LevelReplay::Frontier() <= kSeriesGuideUpToLevel) Invoke("ShowFirstCompleteOneSeriesView", kSeriesDelay);
}

void GuideViewController::onInterstitialCompleted() {
  // ShowRemoveAdView repeats both tests, since ads may be switched off during the delay or a
  // second interstitial may have scheduled the offer twice.
  if (engine::PlayerPrefs::HasKey(FirstInterstitialKey) || ShellServices::DontShowADEveryAgain()) return;
  Invoke("ShowRemoveAdView", kRemoveAdDelay);
}

void GuideViewController::ForgetUnfinishedTutorial() {
  // This also covers leaving during the second guide: with the key gone, the next visit asks
  // PlayGuideNeeded again which word is still to be taught.
  if (!PlayGuideUp()) return;
  // The player left before swiping the word: the next visit to level 1 teaches it again.
  engine::PlayerPrefs::DeleteKey(FirstPlayKey);
  engine::Log::Info("Tutorial: left before its word was swiped; it shows again on the next visit to level 1");
}

void GuideViewController::OnApplicationQuit() { ForgetUnfinishedTutorial(); }

// Running this twice is harmless, as the second pass finds no guide and nothing scheduled.
// playViewUp_ stays false until onEnterPlayGameView comes again.
void GuideViewController::OnPlayViewLeaving() {
  // From the moment the play view starts to leave, no play guide is shown.
  playViewUp_ = false;
  // Has to come before DestroyGuideView, because PlayGuideUp needs the guide still on the canvas.
  ForgetUnfinishedTutorial();
  CancelInvoke("ShowPlayGuideView_1");
  CancelInvoke("ShowUseShuffleOrHintGuideView");
  CancelInvoke("ShowFirstMeetStarWordView");
  DestroyGuideView();
  ClearRequestedWord();
}

void GuideViewController::ClearRequestedWord() {
  if (auto* handler = PickupedLetterHandler::Instance()) handler->RequestMatchWord.clear();
}

// --- the guides ---

void GuideViewController::ShowPlayGuideView_1() {
  if (!playViewUp_ || CurrentGuide() || engine::PlayerPrefs::HasKey(FirstPlayKey)) return;
  const int needed = PlayGuideNeeded();
  // Written even when needed is 0: if both words are already found there is nothing to teach, and
  // the guide is not scheduled again.
  engine::PlayerPrefs::SetInt(FirstPlayKey, 1);
  if (needed == 0) return;
  // The first word can already be found when the delay ends, so the tutorial may begin with its
  // second guide.
  if (needed == 2) {
    ShowPlayGuideView_2();
    return;
  }
  Present(PlayGuideView_1Path);
}

void GuideViewController::ShowPlayGuideView_2() {
  // Neither reads nor writes a key, since FirstPlayKey stands for both play guides.
  if (!playViewUp_ || CurrentGuide()) return;
  Present(PlayGuideView_2Path);
}

void GuideViewController::OnPlayGuideDone(bool second) {
  DestroyGuideView();
  // The old request is cleared before the second guide is presented; clearing afterwards could
  // wipe the word that guide asks for in its Start.
  ClearRequestedWord();
  auto* matched = MatchedWordHandler::Instance();
  if (!second && PlayGuideNeeded() == 2 && !(matched && matched->levelCompleted())) ShowPlayGuideView_2();
}

void GuideViewController::ShowUseShuffleOrHintGuideView() {
  // Returning before the key is written keeps the guide available for the next entry to this
  // level.
  if (!playViewUp_ || CurrentGuide()) return;
  engine::PlayerPrefs::SetInt(ShuffleHintKey, 1);
  Present(useShuffleOrHintGuideViewPath);
}

void GuideViewController::ShowFirstMeetStarWordView() {
  if (!playViewUp_ || CurrentGuide()) return;
  engine::PlayerPrefs::SetInt(FirstStarWordKey, 1);
  Present(firstMeetStarWordViewPath);
}

void GuideViewController::ShowFirstFoundBonusWordView() {
  if (CurrentGuide()) return;
  engine::PlayerPrefs::SetInt(FirstBonusWordKey, 1);
  Present(firstFoundBonusWordViewPath);
}

void GuideViewController::ShowFirstCompleteOneSeriesView() {
  // FirstSeriesKey was stored when the note was scheduled, so a note that finds another guide up
  // is not tried again.
  if (CurrentGuide()) return;
  Present(FirstCompleteOneSeriesViewPath);
}

void GuideViewController::ShowRemoveAdView() {
  // Written when shown: an offer that finds another guide up waits for the next interstitial.
  if (engine::PlayerPrefs::HasKey(FirstInterstitialKey) || ShellServices::DontShowADEveryAgain() || CurrentGuide())
    return;
  engine::PlayerPrefs::SetInt(FirstInterstitialKey, 1);
  Present(RemoveAdViewPath);
}

void GuideViewController::ShowRewardVideoPanel() {
  // A panel that was only hidden is shown again; a new one is made the first time or after the old
  // one was destroyed. No check for a current guide is made, so the panel can open beside one.
  if (rewardVideoPanel && !rewardVideoPanel->IsDestroyed()) {
    rewardVideoPanel->SetActive(true);
    return;
  }
  rewardVideoPanel = Present(rewardVideoViewPath);
}

}  // namespace game
