#pragma once
// The found answers of the level in play: loaded from storage every time the play screen shows,
// saved at once when a word is found, and announced when one word is left and when all are found.
//
// Words are UTF-16, like the level's answers; comparisons are exact, code unit by code unit.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/SingleInstance.h"

namespace game {

class MatchedWordHandler : public engine::SingleInstance<MatchedWordHandler> {
 public:
  static constexpr float kEnableCheckDelay = 0.15f;
  static constexpr float kOneWordToGoDelay = 3.f;
  // After the entry check, so that the pulse starts 3 s after the screen shows.
  static constexpr float kOneWordToGoOnEnableDelay = 2.85f;
  static constexpr float kAlreadyFinishedDelay = 0.35f;

  std::vector<std::u16string> levelWord;           // every answer, in answer order
  std::vector<std::u16string> matchedLevelWord;    // found answers, in the order found
  std::vector<std::u16string> unMatchedLevelWord;  // answers still to find, in answer order
  std::vector<std::int32_t> wordLengthList;        // distinct answer lengths, first seen first

  // The hub has announced this level's completion since it was loaded (a level is completed once,
  // even when a hint completes it while a swiped word is still flying).
  bool completionAnnounced = false;

  // Every answer of a level with answers has been found.
  bool levelCompleted() const { return !levelWord.empty() && matchedLevelWord.size() == levelWord.size(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Rebuilds the lists from the current level and the stored found answers.
  void LoadLevelWords();
  void CheckOnEnable();
  void CheckIfAlreadyFinishLevelLastTime();
  // Records a newly found answer (swiped or completed by hints).
  void AddWord(const std::u16string& word);
  void oneWordToGo();
  void lastWord();
  void OnLevelCompleted() { completionAnnounced = true; }
  bool isWordLengthWrong(int length) const;
  bool Match(const std::u16string& word) const;
  bool isNewMatchWord(const std::u16string& word) const;

 private:
  void SaveLists();
  void SubscribeLastWord();
};

}  // namespace game
