#pragma once
// The answer grid of the play screen: one row of cells per answer word of the level shown, laid
// out by CellsizeCalctor in the grid area, filled when a word is found (by swiping or by hints),
// with the level's star letters, the saved hint reveals and the pulse of the last word.
//
// The component's own view is the grid area; containerTransform, a child centred in it, holds the
// cell views. Cells come from objectPool and go back to it; they are never destroyed.
//
// Saved hint pieces ("save_hint_word", "hint_word_index"): the answers not yet found that have
// hinted letters, in answer order, joined with ","; for each, the indices of its revealed cells in
// ascending order joined with ","; the groups joined with "|". TEA and TEAM with T, and T and A
// uncovered: "TEA,TEAM" and "0|0,2".
//
// Two guards the hint keeps: it never picks a cell whose found word is still flying into it (the
// letter is already the player's), and when its reveal completes the level while such a word is
// still in the air, it leaves the completion to that word's landing, so the level is completed once.
//
// Signatures chosen here: words are UTF-16 like the level's answers; the switch to the
// level-complete scene is requested through the hub's SwitchToCompleteGameScene request.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/scene/SingleInstance.h"
#include "game/content/WordLevel.h"
#include "game/play/Coordinate2D.h"

namespace engine {
class View;
}

namespace game {

class GameLetterGridCell;
class ObjectPoolSimple;

class LetterGridLayout : public engine::SingleInstance<LetterGridLayout> {
 public:
  static constexpr float kHintEffectSeconds = 1.5f;
  static constexpr float kRowLeaveSeconds = 0.06f;
  static constexpr float kLastWordCellStep = 0.1f;
  static constexpr float kSwitchDelay = 0.5f;
  static constexpr float kSwitchDelayAfterStar = 1.0f;
  static inline const std::string kCellTemplate = "Play/Prefabs/LetterCell";

  // The cells of one answer, in letter order.
  struct WordCells {
    std::u16string word;
    std::vector<GameLetterGridCell*> cells;
  };

  WordLevel LevelData;  // the level shown
  float CellSpaceY = 5;
  float maxGridLayoutWidth = 1024;
  float maxGridLayoutHeight = 900;
  engine::View* containerTransform = nullptr;
  std::unordered_map<Coordinate2D, GameLetterGridCell*> levelCellDic;
  ObjectPoolSimple* objectPool = nullptr;
  // In answer order (the order the words were added).
  std::vector<WordCells> LevelPuzzle_CellDictionary;
  engine::View* coinTarget = nullptr;
  engine::View* hintObjectRect = nullptr;
  // Cleared when the last answer is found, so that grid taps stop responding.
  bool buttonCanResponse = true;

  void Awake() override;
  void Start() override;
  void OnDisable() override;

  // Layout.
  void SetSubviewLayout(const WordLevel& level);
  void ShowLetterGridWithAnimation();
  void HideLetterGridWithAnimation();
  void ReturnAllCell();
  void HintOnCell(engine::View* t);
  void HideHintObject();
  void disableButtonOnGameComplete();

  // Evaluation.
  void OnNewAnswerMatch(const std::u16string& word);
  void CheckUnexpectedMatchWord();
  void OnMatchedWordMatchAgain(const std::u16string& word);
  void revealLastMatchedWord();

  // Hints, stars and saved reveals.
  void RandomRevealOneLetter();
  void CheckNewMatchAfterHint();
  void SaveHintWordPiece();
  void FetchSavedHintWord();
  void DetectiveStarWord();
  void HintLastWord();
  void OnGuideViewPresent(const std::string& type);
  void OnGuideViewDismiss(const std::string& type);
  void RandomRevealOneWord();

  // Lookups.
  const std::vector<GameLetterGridCell*>* CellsOf(const std::u16string& word) const;
  GameLetterGridCell* CellAt(Coordinate2D c) const;
  // The first hidden cell in hint order (position-major, answers in answer order), or null.
  GameLetterGridCell* NextHintCell() const;

 private:
  engine::Routine HideRowByRow();
  bool LevelIsNewest() const;
  bool LevelComplete() const;
  void RaiseGuideCells(const std::u16string& word);
  void LowerGuideCells(const std::u16string& word);
  std::u16string GuideWordFor(const std::string& type) const;
  void FlyWordIntoCells(const std::vector<GameLetterGridCell*>& cells);
  void SubscribeToJudgement();
  void NextAttention();
  void RaiseSecondWord();

  std::vector<GameLetterGridCell*> allCells_;
  std::int32_t layoutrows_ = 0;
  // The cells of the last word still to pulse, one per scheduled step.
  std::vector<GameLetterGridCell*> attentionQueue_;
  RoutineId hideRoutine_ = 0;
  // The answers raised above a guide overlay, by guide type.
  std::vector<std::pair<std::string, std::u16string>> raisedGuideWords_;
};

}  // namespace game
