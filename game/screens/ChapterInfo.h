#pragma once
// Chapters by index (from 0) for the selection screens: their level ranges and how far the player
// has got in them. Chapters 0-1 hold 5 levels, 2-5 hold 10 and every later one 20.

namespace game {

class ChapterInfo {
 public:
  enum class State { Locked, Current, Finished };

  // The chapter of a level number (its theme index before the wrap after 70 themes).
  static int ChapterOf(int level);
  static int FirstLevel(int chapter);
  static int LastLevel(int chapter);
  static int LevelsIn(int chapter) { return LastLevel(chapter) - FirstLevel(chapter) + 1; }
  // Chapters that hold at least one playable level of a list of levelCount levels (the last three
  // levels of a list are never played).
  static int ChapterCount(int levelCount);
  // Levels of the chapter that can be played at all (the last chapter may be cut short).
  static int PlayableLevelsIn(int chapter, int levelCount);
  // With the unlock level (the first level not yet completed).
  static State StateOf(int chapter, int unlockLevel);
  // Levels of the chapter completed before the unlock level.
  static int FinishedLevelsIn(int chapter, int unlockLevel);
  static State LevelState(int level, int unlockLevel);
};

}  // namespace game
