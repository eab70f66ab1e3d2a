/*
 * Shows the word being swiped and how it was judged. The letter handler's events drive it: a word
 * change shows the text at once, while a verdict starts an animation or a fade and schedules
 * ResetPickupWord, which clears the text through the same update path. There is one delayed reset
 * for all verdicts, so each of them cancels the pending one before scheduling its own.
 */
#include "game/play/PickupLetterTextController.h"

#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "engine/text/TextShaper.h"
#include "game/content/ColorConfig.h"
#include "game/content/Utf16.h"
#include "game/play/PickupedLetterHandler.h"
#include "game/shell/GUIEventHandler.h"
#include "game/shell/GameEventController.h"
#include "game/shell/GuideTypes.h"
namespace game {

void PickupLetterTextController::Awake() {
  RegisterInvoke("ResetPickupWord", [this] { ResetPickupWord(); });
}

void PickupLetterTextController::Start() {
  // The judgement's events reach the display whenever it is there to show them.
  if (auto* handler = PickupedLetterHandler::Instance()) {
    ForLife(handler->onPickupWordChange.Add(this, &PickupLetterTextController::UpdatePickupWord));
    ForLife(handler->onPickupNewLevelWord.Add(this, &PickupLetterTextController::PickupCorrectWord));
    ForLife(handler->onPickupNewDictionaryWord.Add(this, &PickupLetterTextController::PickupCorrectWord));
    ForLife(handler->onPickupExistedLevelWord.Add(this, &PickupLetterTextController::PickupExistedWord));
    ForLife(handler->onPickupExistedDictionaryWord.Add(this, &PickupLetterTextController::PickupExistedWord));
    ForLife(handler->onPickupWrongWord.Add(this, &PickupLetterTextController::PickupWrongWord));
  }
  if (auto* hub = GameEventController::Instance())
    ForLife(hub->onPlayViewWillDisappear.Add(this, &PickupLetterTextController::ResetPickupWord));
}

void PickupLetterTextController::OnEnable() {
  ColorConfig* colors = ColorConfig::Instance();
  if (colors && textBackground) textBackground->SetColor(colors->currentSeriesColor());
  if (colors && pickupLetterText) pickupLetterText->SetColor(colors->currentSeriesTextColor());
  SetPickupWord(_pickupWord);  // visible exactly while there is a word
  if (auto* hub = GameEventController::Instance())
    WhileEnabled(hub->onPopupViewOnScreen.Add(this, &PickupLetterTextController::onSwipeInterrupt));
  if (auto* relay = GUIEventHandler::Instance()) {
    WhileEnabled(relay->onGuideViewPresent.Add(this, &PickupLetterTextController::OnGuideViewPresent));
    WhileEnabled(relay->onGuideViewDismiss.Add(this, &PickupLetterTextController::OnGuideViewDismiss));
  }
}

// Drops the pending reset, the fade and the word, so the next OnEnable finds an empty word and
// starts with the tray hidden.
void PickupLetterTextController::OnDisable() {
  SwitchOffVerdicts();
  CancelInvoke("ResetPickupWord");
  fade_.Kill();
  _pickupWord.clear();
  if (pickupLetterText) pickupLetterText->SetText("");
  if (PickupLetterTray) PickupLetterTray->SetActive(false);
}

void PickupLetterTextController::SwitchOffVerdicts() {
  if (correctAnimation) correctAnimation->SetActive(false);
  if (wrongAnimation) wrongAnimation->SetActive(false);
}

void PickupLetterTextController::SetPickupWord(const std::u16string& word) {
  _pickupWord = word;
  // Shaping affects only the displayed text; _pickupWord keeps the word as received.
  if (pickupLetterText) pickupLetterText->SetText(engine::TextShaper::Shape(ToUtf8(word)));
  if (PickupLetterTray) PickupLetterTray->SetActive(!word.empty());
  // A correct word fades the group towards 0, so the next word has to bring it back to 1.
  if (!word.empty() && canvasGroup) canvasGroup->SetAlpha(1);
}

void PickupLetterTextController::UpdatePickupWord(const std::u16string& word) {
  // A new swipe can begin while the last verdict is still showing. Its reset would wipe the new
  // word and its fade would pull the alpha down again, so both are stopped before the word is set.
  CancelInvoke("ResetPickupWord");
  fade_.Kill();
  SwitchOffVerdicts();
  SetPickupWord(word);
}

// A new find plays no verdict animation here; the word just fades out and is then cleared.
void PickupLetterTextController::PickupCorrectWord(const std::u16string& /*word*/) {
  SwitchOffVerdicts();
  fade_.Kill();
  if (canvasGroup) fade_ = engine::Tweens::Fade(canvasGroup, 0, kCorrectFadeSeconds);
  CancelInvoke("ResetPickupWord");
  Invoke("ResetPickupWord", kCorrectClearSeconds);
}

void PickupLetterTextController::PickupExistedWord(const std::u16string& /*word*/) {
  SwitchOffVerdicts();
  // Switched off just before, so the activation starts over when the same verdict comes twice in a
  // row.
  if (correctAnimation) correctAnimation->SetActive(true);
  CancelInvoke("ResetPickupWord");
  Invoke("ResetPickupWord", kVerdictSeconds);
}

void PickupLetterTextController::PickupWrongWord() {
  SwitchOffVerdicts();
  if (wrongAnimation) wrongAnimation->SetActive(true);
  CancelInvoke("ResetPickupWord");
  Invoke("ResetPickupWord", kVerdictSeconds);
}

void PickupLetterTextController::ResetPickupWord() { UpdatePickupWord(std::u16string()); }

void PickupLetterTextController::onSwipeInterrupt() { ResetPickupWord(); }

// FirstEnterGame1 raises the tray, FirstEnterGame2 leaves the tray and the word alone, and any
// other guide clears the word.
void PickupLetterTextController::OnGuideViewPresent(const std::string& type) {
  if (type == GuideType::FirstEnterGame1) {
    // Above the tutorial overlay, which dims everything else.
    if (!PickupLetterTray) return;
    if (!guideLayer_) guideLayer_ = PickupLetterTray->GetComponent<engine::Canvas>();
    if (!guideLayer_) guideLayer_ = PickupLetterTray->AddComponent<engine::Canvas>();
    guideLayer_->SetOverrideSorting(true);
    // One below the wheel letters, which LetterTray raises to 13 for the same guide.
    guideLayer_->SetSortingOrder(12);
  } else if (type != GuideType::FirstEnterGame2) {
    ResetPickupWord();
  }
}

// The tray stays raised when FirstEnterGame1 is dismissed and comes down only with
// FirstEnterGame2.
void PickupLetterTextController::OnGuideViewDismiss(const std::string& type) {
  if (type != GuideType::FirstEnterGame2 || !guideLayer_) return;
  guideLayer_->SetOverrideSorting(false);
  guideLayer_->SetSortingOrder(0);
}

}  // namespace game
