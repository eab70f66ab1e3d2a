#include "game/content/LevelData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/content/BackgroundControl.h"
#include "game/content/SafetyUtils.h"
#include "game/content/TextCase.h"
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

// Why a level cannot be finished, or empty when it can: every answer must be spelled with the
// wheel's letters, each letter used once (the judged word is upper-cased).
std::string Unwinnable(const WordLevel& level) {
  if (level.puzzleItems.empty()) return "it has no answers";
  std::u16string wheel = ToUpper(level.words);
  std::sort(wheel.begin(), wheel.end());
  for (const auto& item : level.puzzleItems) {
    const std::u16string& answer = item.puzzle;
    if (answer.empty()) return "it has an empty answer";
    if (answer.back() == u'\r') return "its line ends with a carriage return";
    std::u16string letters = ToUpper(answer);
    std::sort(letters.begin(), letters.end());
    if (!std::includes(wheel.begin(), wheel.end(), letters.begin(), letters.end()))
      return "the wheel cannot spell \"" + ToUtf8(answer) + "\"";
  }
  return {};
}

}  // namespace

const WordLevel* LevelData::Level(int order) const {
  const WordLevel* level = LevelFrom(order);
  return level && level->order == order ? level : nullptr;
}

const WordLevel* LevelData::LevelFrom(int order) const {
  // Numbers only grow along the list, and usually equal the position plus one.
  if (order >= 1 && static_cast<std::size_t>(order) <= allLevelsData.size() &&
      allLevelsData[static_cast<std::size_t>(order - 1)].order == order)
    return &allLevelsData[static_cast<std::size_t>(order - 1)];
  auto it = std::lower_bound(allLevelsData.begin(), allLevelsData.end(), order,
                             [](const WordLevel& level, int n) { return level.order < n; });
  return it == allLevelsData.end() ? nullptr : &*it;
}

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
    if (fields.size() < 2) {
      // The number still advances with the line; only a final empty line is expected here.
      if (i + 1 < lines.size() || !lines[i].empty())
        engine::Log::Error("LevelData: line " + std::to_string(i + 1) + " has no '-'; level " + std::to_string(i + 1) +
                           " is missing");
      continue;
    }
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
    if (std::string why = Unwinnable(level); !why.empty())
      engine::Log::Error("LevelData: level " + std::to_string(level.order) + " cannot be finished: " + why);
    levels.push_back(std::move(level));
  }
  return levels;
}

}  // namespace game
