#pragma once
// Coins a completed level has earned but the level-complete screen has not paid yet: the bonus
// words' credit and the chapter reward. They are written in the step that advances the level, so
// a game closed or killed on the level-complete screen keeps them; the screen pays from the record
// and clears it, and a record still there when home appears (the next start) is paid there once.
//
//   "pending_reward_level"  int    the completed level the record belongs to
//   "pending_bonus_words"   int    bonus words found in it      "pending_bonus_coins"   float
//   "pending_chapter_coins" float  the chapter reward

#include <string>

namespace game {

class PendingRewards {
 public:
  static inline const std::string LevelKey = "pending_reward_level";
  static inline const std::string BonusWordsKey = "pending_bonus_words";
  static inline const std::string BonusCoinsKey = "pending_bonus_coins";
  static inline const std::string ChapterCoinsKey = "pending_chapter_coins";

  // Records what `level` earned (nothing is written when it earned nothing); a record still there
  // from an earlier level is paid first.
  static void Record(int level, int bonusWords, float bonusCoins, float chapterCoins);
  static int Level();
  static int BonusWords();
  static float BonusCoins();
  static float ChapterCoins();
  static bool Any();
  // Pays that part of the record to the coin balance and clears it; returns the coins paid.
  static float PayBonus();
  static float PayChapter();
  // Pays whatever is left, provided the level advance it came with was stored as well (a record
  // written just before a kill that stopped the advance is dropped: the level is played again).
  static float PayAll();

 private:
  static void ClearIfEmpty();
  static void Clear();
};

}  // namespace game
