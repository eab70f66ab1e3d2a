#pragma once
// Chapters: levels 1-10 come in chapters of 5, levels 11-50 in chapters of 10, and every level
// after that in chapters of 20. Level numbers count from 1. (The level-complete,
// home and selection screens call these directly.)

namespace game {

class Chapters {
 public:
  // Number of levels in the chapter of lvl.
  static constexpr int ChapterLevels(int lvl) { return lvl <= 10 ? 5 : lvl <= 50 ? 10 : 20; }

  // Position of lvl within its chapter, from 1.
  static constexpr int ChapterLevelPosition(int lvl) {
    if (lvl < 6) return lvl;
    if (lvl <= 10) return lvl - 5;
    if (lvl <= 50) return (lvl - 1) % 10 + 1;  // 11-20 -> 1-10, ..., 41-50 -> 1-10
    const int p = (lvl - 50) % 20;
    return p == 0 ? 20 : p;
  }

  static constexpr bool IsChapterLastLevel(int lvl) {
    if (lvl <= 50) return lvl == 5 || lvl == 10 || lvl == 20 || lvl == 30 || lvl == 40 || lvl == 50;
    return (lvl - 50) % 20 == 0;
  }
};

}  // namespace game
