#include "game/content/LevelData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/content/BackgroundControl.h"
#include "game/content/SafetyUtils.h"
#include "game/content/Utf16.h"

namespace game {
namespace {

// Every piece between separators, empty pieces included ("a;;b" gives a, "", b).
std::vector<std::u16string> Split(const std::u16string& text, char16_t separator) {
  std::vector<std::u16string> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t at = text.find(separator, start);
    if (at == std::u16string::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

}  // namespace

int LevelData::CustomComparer::Compare(const std::u16string& x, const std::u16string& y) {
  if (x.size() != y.size()) return x.size() > y.size() ? 1 : -1;
  for (std::size_t i = 0; i < x.size(); ++i) {
    // char16_t is unsigned, so this compares the code units as unsigned 16-bit values.
    if (x[i] != y[i]) return x[i] > y[i] ? 1 : -1;
  }
  return 0;
}

void LevelData::Awake() { CreaterWordLevelArray(); }

std::optional<std::string> LevelData::getJsonString() const {
  return SafetyUtils::TryDecompress(BackgroundControl::GetLevelsFile());
}

void LevelData::CreaterWordLevelArray() {
  auto text = getJsonString();
  if (!text) {
    engine::Log::Error("LevelData: no levels could be read; the level list stays empty");
    return;
  }
  allLevelsData = ParseLevels(*text);
}

std::vector<WordLevel> LevelData::ParseLevels(const std::string& text) {
  std::vector<WordLevel> levels;
  const auto lines = Split(ToUtf16(text), u'\n');
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto fields = Split(lines[i], u'-');
    if (fields.size() < 2) continue;  // the number still advances with the line
    auto answers = Split(fields[1], u';');
    std::sort(answers.begin(), answers.end(), CustomComparer{});

    WordLevel level;
    level.order = static_cast<std::int32_t>(i + 1);
    level.rowLength = 3;
    level.columnLength = 3;
    level.words = fields[0];
    level.puzzleItems.reserve(answers.size());
    for (auto& answer : answers) {
      WordPuzzleItem item;
      item.puzzle = std::move(answer);
      level.puzzleItems.push_back(std::move(item));
    }
    levels.push_back(std::move(level));
  }
  return levels;
}

}  // namespace game
