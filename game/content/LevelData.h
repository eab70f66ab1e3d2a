#pragma once
// The level list of the content language: read once at start-up from the packed level file,
// one level per line, and only read afterwards. Level n is normally at index n - 1, but a broken
// line leaves a gap in the numbers: look levels up by number with Level(n), never by position.

#include <optional>
#include <string>
#include <string_view>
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

  // Every level with a line, by number. A level's letters and answers are read from its line
  // when it is first looked up (Level, LevelFrom), so start-up only finds the lines.
  mutable std::vector<WordLevel> allLevelsData;

  void Awake() override;

  // The level with that number, or nullptr when no line carries it.
  const WordLevel* Level(int order) const;
  // The level with that number, or else the first one after it; nullptr past the end.
  const WordLevel* LevelFrom(int order) const;

  // The decompressed level text of the content language; empty when it cannot be read.
  std::optional<std::string> getJsonString() const;
  // Fills allLevelsData from the level file (once per run, when the component is created).
  void CreaterWordLevelArray();
  // Lists the levels of a level text, each read when first looked up.
  void SetLevelText(std::string text);
  // The levels of a level text, in line order, each read at once; lines without '-' are skipped
  // but still counted. Broken lines are logged with their line number, and levels the player
  // cannot finish with their number when read.
  static std::vector<WordLevel> ParseLevels(const std::string& text);

 private:
  struct LineSpan {
    std::size_t begin = 0, size = 0;
  };
  static void FindLevels(std::string_view text, std::vector<WordLevel>& levels, std::vector<LineSpan>& lines);
  static void ReadLevel(std::string_view line, WordLevel& level);
  const WordLevel* Read(std::size_t index) const;

  std::string text_;
  std::vector<LineSpan> lines_;  // of allLevelsData's levels, in text_
};

}  // namespace game
