/*
 * Turns the letters gathered during a swipe into one verdict when the finger lifts. The event hub
 * delivers letters, removals and the lift; listeners get the spelled word after each added or
 * removed letter. The verdict asks MatchedWordHandler first and WordDictionary second, and each
 * path that has letters ends by emptying the list. The judging code itself only sets the combo
 * back to zero; the hub's reveal events are what raise it.
 */
#include "game/play/PickupedLetterHandler.h"

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "game/content/GameInfoHolder.h"
#include "game/content/TextCase.h"
#include "game/content/WordDictionary.h"
#include "game/play/BonusWordBtn.h"
#include "game/play/MatchedWordHandler.h"
#include "game/play/PlaySounds.h"
#include "game/play/WordGestureReceiver.h"
#include "game/shell/GUIEventHandler.h"
#include "game/shell/GameEventController.h"
#include "game/shell/GuideTypes.h"
#include "game/state/GameData.h"

namespace game {
namespace {

const std::string kWrong = SoundKey::word_wrong;
const std::string kRight = SoundKey::word_right;
const std::string kBonus = SoundKey::word_bonus;
const std::string kAlready = SoundKey::word_already;

}  // namespace

int PickupedLetterHandler::tempPlayingBrilliancePoint() const { return engine::PlayerPrefs::GetInt(ComboKey, 0); }

// Storage is what the next read uses and the member is only a mirror, so the count is changed
// through here to keep both, and GameData, on the same value.
void PickupedLetterHandler::SetTempPlayingBrilliancePoint(int value) {
  engine::PlayerPrefs::SetInt(ComboKey, value);
  tempBrillianceComboPoint = value;
  if (auto* data = GameData::Instance()) data->SetPlayingGameCombos(value);
}

void PickupedLetterHandler::Awake() { tempBrillianceComboPoint = tempPlayingBrilliancePoint(); }

void PickupedLetterHandler::Start() {
  if (auto* hub = GameEventController::Instance()) {
    ForLife(hub->onAddWord.Add(this, &PickupedLetterHandler::AddWord));
    ForLife(hub->onRemoveSelectWordAtIndex.Add(this, &PickupedLetterHandler::removeWord));
    ForLife(hub->onFingerLeftScreen.Add(this, &PickupedLetterHandler::CheckOnFingerLeftScreen));
    ForLife(hub->onWordReveal.Add(this, &PickupedLetterHandler::Combo));
    ForLife(hub->onBonusWordReveal.Add(this, &PickupedLetterHandler::Combo));
    ForLife(hub->onLevelCompleted.Add(this, &PickupedLetterHandler::SyncTempBrilliancePointOnLevelCompleted));
  } else {
    engine::Log::Warning("PickupedLetterHandler: no event hub; no word will be judged");
  }
  if (auto* bonus = BonusWordBtn::Instance())
    onPickupExistedDictionaryWord.Add(bonus, &BonusWordBtn::BonusWordAlreadyExist);
  if (auto* hub = GameEventController::Instance())
    ForLife(hub->onPlayViewWillDisappear.Add(this, &PickupedLetterHandler::cleanWords));
}

void PickupedLetterHandler::OnEnable() {
  if (auto* hub = GameEventController::Instance())
    WhileEnabled(hub->onPopupViewOnScreen.Add(this, &PickupedLetterHandler::OnPopupViewOnScreen));
  if (auto* relay = GUIEventHandler::Instance())
    WhileEnabled(relay->onGuideViewPresent.Add(this, &PickupedLetterHandler::OnGuideViewPresent));
}

// A pop-up drops the swipe without a verdict: no sound, no event raised here and no change to the
// combo.
void PickupedLetterHandler::OnPopupViewOnScreen() {
  if (!pickupedWords.empty()) cleanWords();
}

void PickupedLetterHandler::OnGuideViewPresent(const std::string& type) {
  // The first-play guides are played by swiping; any other guide cuts the swipe short.
  if (GuideType::FirstPlayGuide(type)) return;
  if (!pickupedWords.empty()) cleanWords();
}

void PickupedLetterHandler::AddWord(WordGestureReceiver* receiver) {
  if (!receiver) return;
  pickupedWords.push_back(receiver);
  receiver->Select();
  pickupWordChange();
}

void PickupedLetterHandler::removeWord(std::int32_t idx) {
  // Valid indexes run from 0 to size - 1: with three letters 3 is refused, and with an empty list
  // every index is.
  if (idx < 0 || static_cast<std::size_t>(idx) >= pickupedWords.size()) {
    engine::Log::Warning("PickupedLetterHandler: no picked letter at " + std::to_string(idx));
    return;
  }
  WordGestureReceiver* letter = pickupedWords[static_cast<std::size_t>(idx)];
  letter->didAddToList = false;
  letter->Cancel();
  // Later letters move down one place: after index 1 of three is erased, the old index 2 answers
  // to 1.
  pickupedWords.erase(pickupedWords.begin() + idx);
  pickupWordChange();
}

// Releases the letters without raising onPickupWordChange, so a caller that wants listeners to see
// an empty word raises it itself.
void PickupedLetterHandler::cleanWords() {
  for (auto* letter : pickupedWords) {
    letter->didAddToList = false;
    letter->Cancel();
  }
  pickupedWords.clear();
}

std::u16string PickupedLetterHandler::PickedWord() const {
  std::u16string word;
  word.reserve(pickupedWords.size());
  for (const auto* letter : pickupedWords) word.push_back(ToUpperUnit(letter->character));
  return word;
}

void PickupedLetterHandler::pickupWordChange() {
  if (!onPickupWordChange.Empty()) onPickupWordChange.Raise(PickedWord());
}

// Counts from the stored value, not the mirror: a stored 2 becomes 3.
void PickupedLetterHandler::Combo() { SetTempPlayingBrilliancePoint(tempPlayingBrilliancePoint() + 1); }

void PickupedLetterHandler::SyncTempBrilliancePointOnLevelCompleted() { ResetCombo(); }

void PickupedLetterHandler::CheckOnFingerLeftScreen() {
  const std::size_t n = pickupedWords.size();
  const bool tutorial = !RequestMatchWord.empty();
  auto* matched = MatchedWordHandler::Instance();

  if (n == 0) {
    // Lifting without a letter means nothing in normal play.
    if (!tutorial) return;
    playsounds::Effect(kWrong);
    onPickupWrongWord.Raise();
    ResetCombo();
    return;
  }
  // A missing MatchedWordHandler counts as a wrong length, which is why the two judging methods
  // can use its pointer unchecked.
  if (!matched || matched->isWordLengthWrong(static_cast<int>(n))) {
    onWordLengthWrong.Raise();
    cleanWords();
    onPickupWordChange.Raise(std::u16string());
    ResetCombo();
    playsounds::Effect(kWrong);
    return;
  }
  // In normal play a lone letter is dropped without a sound or a wrong-word event, yet it still
  // ends the combo.
  if (n == 1) {
    if (tutorial) {
      playsounds::Effect(kWrong);
      onPickupWrongWord.Raise();
    }
    cleanWords();
    onPickupWordChange.Raise(std::u16string());
    ResetCombo();
    return;
  }
  // Copied before judging, because cleanWords empties the list the word is built from.
  const std::u16string word = PickedWord();
  if (tutorial)
    JudgeTutorialWord(word);
  else
    JudgeWord(word);
}

void PickupedLetterHandler::JudgeTutorialWord(const std::u16string& word) {
  auto* matched = MatchedWordHandler::Instance();
  // Picked letters are upper-cased, so the request is too: a request of "cat" matches a picked
  // CAT.
  if (word != ToUpper(RequestMatchWord)) {
    playsounds::Effect(kWrong);
    onPickupWrongWord.Raise();
    ResetCombo();
    cleanWords();
    return;
  }
  // Spelling the requested word sounds right even if it was found before; the repeat then raises
  // the existing-word event and ends the combo.
  playsounds::Effect(kRight);
  onPickupCorrectWord.Raise();
  if (!matched->isNewMatchWord(word)) {
    onPickupExistedLevelWord.Raise(word);
    ResetCombo();
    cleanWords();
    return;
  }
  {
    // The found word and the coins its stars pay are kept together or not at all.
    engine::PlayerPrefs::WriteGroup together;
    matched->AddWord(word);
    onPickupNewLevelWord.Raise(word);
  }
  cleanWords();
}

void PickupedLetterHandler::JudgeWord(const std::u16string& word) {
  auto* matched = MatchedWordHandler::Instance();
  // Level answers are tried first, so a word that is also in the dictionary counts as an answer
  // and not as a bonus.
  if (matched->Match(word)) {
    onPickupCorrectWord.Raise();
    if (!matched->isNewMatchWord(word)) {
      playsounds::Effect(kAlready);
      onPickupExistedLevelWord.Raise(word);
      ResetCombo();
      cleanWords();
      return;
    }
    playsounds::Effect(kRight);
    {
      engine::PlayerPrefs::WriteGroup together;
      matched->AddWord(word);
      onPickupNewLevelWord.Raise(word);
    }
    cleanWords();
    return;
  }

  // Replayed levels have no bonus words: only the newest unlocked level pays them.
  auto* dictionary = WordDictionary::Instance();
  auto* info = GameInfoHolder::Instance();
  auto* data = GameData::Instance();
  const WordLevel* level = info ? info->currentLevel() : nullptr;
  // Every condition must hold, and the dictionary is asked last. With level 12 unlocked, a
  // dictionary word spelled in a replay of level 5 that is no answer there is judged wrong and
  // ends the combo.
  const bool bonus = dictionary && level && data && level->order == data->UnlockLevel() && dictionary->Match(word);
  if (!bonus) {
    ResetCombo();
    playsounds::Effect(kWrong);
    onPickupWrongWord.Raise();
    cleanWords();
    return;
  }
  onPickupCorrectWord.Raise();
  if (dictionary->isNewMatchWord(word)) {
    playsounds::Effect(kBonus);
    dictionary->AddWord(word);
    onPickupNewDictionaryWord.Raise(word);
  } else {
    playsounds::Effect(kAlready);
    onPickupExistedDictionaryWord.Raise(word);
    ResetCombo();
  }
  cleanWords();
}

}  // namespace game
