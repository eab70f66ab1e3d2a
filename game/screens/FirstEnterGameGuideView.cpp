/*
 * Runs one step of the swipe tutorial. Start picks the word, puts it into the message, the hand
 * and the letter handler's RequestMatchWord, and subscribes to the play events. From then on those
 * events drive it: new letters or anchor points hide the hand, a wrong word shows it again, and
 * the right word leads to Finish, which hands over to GuideViewController.
 */
#include "game/screens/FirstEnterGameGuideView.h"

#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "engine/text/TextShaper.h"
#include "game/content/BackgroundControl.h"
#include "game/content/Utf16.h"
#include "game/play/PickupedLetterHandler.h"
#include "game/play/TutorialWords.h"
#include "game/screens/GuideViewController.h"
#include "game/screens/ScreenTexts.h"
#include "game/screens/SwipeHand.h"
#include "game/shell/GameEventController.h"
#include "game/state/GameData.h"
#include "game/ui/ScaleControl.h"

namespace game {

FirstEnterGameGuideView::FirstEnterGameGuideView() {
  // The name is the key for the delayed call, so it must match the string OnPickupCorrectWord
  // passes to Invoke.
  RegisterInvoke("Finish", [this] { Finish(); });
}

std::string FirstEnterGameGuideView::Message(const std::string& format, const std::u16string& word) {
  const std::string utf8 = ToUtf8(word);
  // Shaping reorders a word put inside the text, so Arabic gets the word beside it.
  if (BackgroundControl::is_ar_language)
    return engine::TextShaper::Shape(utf8) + " " + engine::TextShaper::Shape(format);
  // With the word CAT, "Swipe {0}" and "Swipe" both give "Swipe CAT", and an empty format gives
  // just "CAT".
  if (format.find("{0}") == std::string::npos) return format.empty() ? utf8 : format + " " + utf8;
  return ScreenTexts::ReplaceAll(format, "{0}", utf8);
}

void FirstEnterGameGuideView::Start() {
  word_ = Second() ? TutorialWords::Second() : TutorialWords::First();
  if (firsttxt) {
    firsttxt->SetText(Message(Second() ? GameData::language_first_word_2 : GameData::language_first_word_1, word_));
    // Shaped text is in display order: wrapped, its lines would come out last first. One line, fitted.
    if (BackgroundControl::is_ar_language) firsttxt->SetWrap(false);
  }
  auto* handler = PickupedLetterHandler::Instance();
  if (auto* hub = GameEventController::Instance()) {
    ForLife(hub->onAddWord.Add(this, &FirstEnterGameGuideView::OnAddWord));
    ForLife(hub->onAddAnchorPoint.Add(this, &FirstEnterGameGuideView::OnAddAnchorPoint));
  }
  if (handler) {
    ForLife(handler->onPickupCorrectWord.Add(this, &FirstEnterGameGuideView::OnPickupCorrectWord));
    ForLife(handler->onPickupWrongWord.Add(this, &FirstEnterGameGuideView::OnPickupWrongWord));
    handler->RequestMatchWord = word_;
  }
  if (animationObject)
    if (auto* hand = animationObject->GetComponent<SwipeHand>()) hand->word = word_;
  Layout();
}

// The comparison with word_ leaves alone a request that something else has set in the meantime.
void FirstEnterGameGuideView::OnDisable() {
  // Gone for any reason (swiped, the screen left, the level changed): no word stays requested.
  if (auto* handler = PickupedLetterHandler::Instance(); handler && handler->RequestMatchWord == word_)
    handler->RequestMatchWord.clear();
}

void FirstEnterGameGuideView::Layout() {
  const float r = ScaleControl::currentRatio();
  if (r < 1) {
    // Below ratio 1 the message position and the container scale both follow y, so they shrink
    // together. For r = 0.8, y is (1536 - 140) * 0.5494506, about 767, which puts the message at
    // about 772 and the scale at about 0.87.
    const float y = (r * 1920 - 140) * 0.5494506f;
    if (msgRect) msgRect->SetAnchoredPosition({0, y + 5});
    const float s = (y / 858) * 0.975f;
    if (container) container->SetLocalScale({s, s, 1});
  } else {
    if (msgRect) msgRect->SetAnchoredPosition({0, Second() ? r * 858 + 5 : 863});
    if (container) container->SetLocalScale({0.975f, 0.975f, 1});
  }
}

void FirstEnterGameGuideView::HideHand() {
  if (animationObject && animationObject->ActiveSelf()) animationObject->SetActive(false);
}

void FirstEnterGameGuideView::ShowHand() {
  if (animationObject && !animationObject->ActiveSelf()) animationObject->SetActive(true);
}

void FirstEnterGameGuideView::OnAddWord(WordGestureReceiver*) { HideHand(); }
void FirstEnterGameGuideView::OnAddAnchorPoint(engine::Vec3, bool) { HideHand(); }

void FirstEnterGameGuideView::OnPickupWrongWord() {
  // A wrong word swiped during the closing delay must not bring the hand back.
  if (!done_) ShowHand();
}

void FirstEnterGameGuideView::OnPickupCorrectWord() {
  if (done_) return;
  // Set before anything else, so a second right word within the 0.3 s delay cannot schedule
  // another Finish.
  done_ = true;
  if (Second()) {
    Finish();
    return;
  }
  HideHand();
  Invoke("Finish", kDestroyDelay);
}

void FirstEnterGameGuideView::Finish() {
  // The controller takes this view down itself and decides whether the second guide follows;
  // destroying it here is only for a scene without a controller.
  if (auto* guides = GuideViewController::Instance())
    guides->OnPlayGuideDone(Second());
  else
    GetView()->Destroy();
}

}  // namespace game
