/*
 * Turns level numbers into chapter indexes and back by plain arithmetic on fixed ranges, and holds
 * no state. ChapterOf and FirstLevel must agree at each boundary, since LastLevel and the counts
 * are derived from FirstLevel.
 */
#include "game/screens/ChapterInfo.h"

#include <algorithm>

namespace game {

int ChapterInfo::ChapterOf(int level) {
  if (level <= 5) return 0;
  if (level <= 10) return 1;
  // Integer division groups the levels: 50 gives 39 / 10 + 2 = 5, and 51 gives 0 / 20 + 6 = 6.
  if (level <= 50) return (level - 11) / 10 + 2;
  return (level - 51) / 20 + 6;
}

int ChapterInfo::FirstLevel(int chapter) {
  if (chapter <= 0) return 1;
  if (chapter == 1) return 6;
  if (chapter <= 5) return 11 + 10 * (chapter - 2);
  return 51 + 20 * (chapter - 6);
}

int ChapterInfo::LastLevel(int chapter) { return FirstLevel(chapter + 1) - 1; }

int ChapterInfo::ChapterCount(int levelCount) {
  const int lastPlayable = levelCount - 3;
  return lastPlayable < 1 ? 0 : ChapterOf(lastPlayable) + 1;
}

int ChapterInfo::PlayableLevelsIn(int chapter, int levelCount) {
  const int lastPlayable = levelCount - 3;
  // With 60 levels the last playable is 57, so chapter 6 has 57 - 51 + 1 = 7; a chapter wholly
  // beyond it clamps to 0.
  return std::clamp(std::min(LastLevel(chapter), lastPlayable) - FirstLevel(chapter) + 1, 0, LevelsIn(chapter));
}

ChapterInfo::State ChapterInfo::StateOf(int chapter, int unlockLevel) {
  if (unlockLevel > LastLevel(chapter)) return State::Finished;
  if (unlockLevel >= FirstLevel(chapter)) return State::Current;
  return State::Locked;
}

int ChapterInfo::FinishedLevelsIn(int chapter, int unlockLevel) {
  return std::clamp(unlockLevel - FirstLevel(chapter), 0, LevelsIn(chapter));
}

ChapterInfo::State ChapterInfo::LevelState(int level, int unlockLevel) {
  if (level < unlockLevel) return State::Finished;
  if (level == unlockLevel) return State::Current;
  return State::Locked;
}

}  // namespace game
