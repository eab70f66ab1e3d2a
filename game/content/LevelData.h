#pragma once
// The level list of the content language: read once at start-up from the packed level file,
// one level per line, and only read afterwards. Level n is normally at index n - 1, but a broken
// line leaves a gap in the numbers: look levels up by number with Level(n), never by position.

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/SingleInstance.h"
#include "game/content/WordLevel.h"

namespace game {

class LevelData : public engine::SingleInstance<LevelData> {
 public:
  // The answer order: shorter words first, words of one length by code unit.
  class CustomComparer {
   public:
    static int Compare(const std::u16string& x, const std::u16string& y);
    bool operator()(const std::u16string& x, const std::u16string& y) const { return Compare(x, y) < 0; }
  };

  std::vector<WordLevel> allLevelsData;

  void Awake() override;

  // The level with that number, or nullptr when no line carries it.
  const WordLevel* Level(int order) const;
  // The level with that number, or else the first one after it; nullptr past the end.
  const WordLevel* LevelFrom(int order) const;

  // The decompressed level text of the content language; empty when it cannot be read.
  std::optional<std::string> getJsonString() const;
  // Fills allLevelsData from the level file (once per run, when the component is created).
  void CreaterWordLevelArray();
  // The levels of a level text, in line order; lines without '-' are skipped but still counted.
  // Broken lines and levels the player cannot finish are logged with their line number.
  static std::vector<WordLevel> ParseLevels(const std::string& text);
};

}  // namespace game
