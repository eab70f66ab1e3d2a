#pragma once
// The letters picked in the current swipe, and the judgement of the word when the finger lifts:
// a word of a length no answer has, a wrong word, a new answer, an answer found before, a new
// bonus word, a bonus word found before, or (during the first tutorials) the one word asked for.
// Each outcome has its sound, its events and its effect on the combo counter.
//
// Words travel as UTF-16, upper-cased; letters as WordGestureReceiver*.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/SingleInstance.h"

namespace game {

class WordGestureReceiver;

class PickupedLetterHandler : public engine::SingleInstance<PickupedLetterHandler> {
 public:
  static inline const std::string ComboKey = "temp_Playing_BrilliancePointKey";

  // Empty in normal play; during a first-play tutorial the one word the player must spell.
  std::u16string RequestMatchWord;
  std::vector<WordGestureReceiver*> pickupedWords;
  int tempBrillianceComboPoint = 0;  // the combo count, mirrored from storage

  engine::Signal<PickupedLetterHandler, const std::u16string&> onPickupWordChange;
  engine::Signal<PickupedLetterHandler> onWordLengthWrong;
  engine::Signal<PickupedLetterHandler> onPickupCorrectWord;
  engine::Signal<PickupedLetterHandler> onPickupWrongWord;
  engine::Signal<PickupedLetterHandler, const std::u16string&> onPickupNewLevelWord;
  engine::Signal<PickupedLetterHandler, const std::u16string&> onPickupExistedLevelWord;
  engine::Signal<PickupedLetterHandler, const std::u16string&> onPickupNewDictionaryWord;
  engine::Signal<PickupedLetterHandler, const std::u16string&> onPickupExistedDictionaryWord;

  // The combo count, stored under "temp_Playing_BrilliancePointKey"; every write also goes to
  // GameData.PlayingGameCombos, which awards brilliance for a positive count.
  int tempPlayingBrilliancePoint() const;
  void SetTempPlayingBrilliancePoint(int value);

  void Awake() override;
  void Start() override;
  void OnEnable() override;

  void AddWord(WordGestureReceiver* receiver);
  void removeWord(std::int32_t idx);
  void CheckOnFingerLeftScreen();
  void Combo();
  void SyncTempBrilliancePointOnLevelCompleted();
  void cleanWords();
  // The picked letters in pick order, upper-cased.
  std::u16string PickedWord() const;

 private:
  void pickupWordChange();
  void ResetCombo() { SetTempPlayingBrilliancePoint(0); }
  void JudgeTutorialWord(const std::u16string& word);
  void JudgeWord(const std::u16string& word);
  void OnPopupViewOnScreen();
  void OnGuideViewPresent(const std::string& type);
};

}  // namespace game
