#include "game/content/LevelData.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/core/Log.h"
#include "game/content/BackgroundControl.h"
#include "game/content/SafetyUtils.h"
#include "game/content/TextCase.h"
#include "game/content/Utf16.h"

namespace game {
namespace {

// Upper case as ToUpperUnit, with ASCII answered without a table look-up.
char16_t UpperUnit(char16_t unit) {
  if (unit < 0x80) return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - 32) : unit;
  return ToUpperUnit(unit);
}

// The wheel (upper-cased) spells the word with each of its letters used at most once. A wheel
// holds a handful of letters, so a scan that marks used letters beats sorting both sides.
bool Spells(std::u16string_view wheel, std::u16string_view word) {
  if (word.size() > wheel.size()) return false;
  if (wheel.size() > 64) {
    std::u16string have(wheel), need(word);
    for (char16_t& unit : need) unit = UpperUnit(unit);
    std::sort(have.begin(), have.end());
    std::sort(need.begin(), need.end());
    return std::includes(have.begin(), have.end(), need.begin(), need.end());
  }
  std::uint64_t used = 0;
  for (const char16_t unit : word) {
    const char16_t upper = UpperUnit(unit);
    std::size_t k = 0;
    while (k < wheel.size() && (wheel[k] != upper || (used >> k & 1))) ++k;
    if (k == wheel.size()) return false;
    used |= std::uint64_t{1} << k;
  }
  return true;
}

// Why a level cannot be finished, or empty when it can: every answer must be spelled with the
// wheel's letters, each letter used once (the judged word is upper-cased).
std::string Unwinnable(const WordLevel& level) {
  if (level.puzzleItems.empty()) return "it has no answers";
  std::u16string wheel(level.words);
  bool ascii = true;
  for (char16_t& unit : wheel) {
    unit = UpperUnit(unit);
    ascii = ascii && unit < 0x80;
  }
  // Most wheels are ASCII: letter counts answer each word without a search.
  std::array<std::uint8_t, 128> counts{};
  if (ascii && wheel.size() < 256)
    for (const char16_t unit : wheel) ++counts[unit];
  for (const auto& item : level.puzzleItems) {
    const std::u16string& answer = item.puzzle;
    if (answer.empty()) return "it has an empty answer";
    if (answer.back() == u'\r') return "its line ends with a carriage return";
    bool spells;
    if (ascii && wheel.size() < 256) {
      std::array<std::uint8_t, 128> left = counts;
      spells = answer.size() <= wheel.size();
      for (std::size_t i = 0; spells && i < answer.size(); ++i) {
        const char16_t upper = UpperUnit(answer[i]);
        spells = upper < 0x80 && left[upper]-- > 0;
      }
    } else {
      spells = Spells(wheel, answer);
    }
    if (!spells) return "the wheel cannot spell \"" + ToUtf8(answer) + "\"";
  }
  return {};
}

bool IsAscii(std::string_view text) {
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    if (word & 0x8080808080808080ull) return false;
  }
  for (; i < text.size(); ++i)
    if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
  return true;
}

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// The answer order of CustomComparer, on ASCII bytes (one byte is one code unit).
bool AsciiBefore(std::string_view x, std::string_view y) {
  if (x.size() != y.size()) return x.size() < y.size();
  return x < y;  // char_traits<char> compares as unsigned char
}

struct AsciiLine {
  bool sorted = true;    // the answers are already in the answer order
  bool winnable = true;  // every answer can certainly be spelled (else Unwinnable says why)
};

// The common line, all ASCII: the level is filled straight from the bytes, and the checks that
// Unwinnable and the sort would make are made on the way, with letter counts.
AsciiLine FillAscii(std::string_view wheel, std::string_view field, WordLevel& level) {
  AsciiLine line;
  level.words = std::u16string(wheel.begin(), wheel.end());
  std::array<std::uint8_t, 128> counts{};
  line.winnable = wheel.size() < 256;
  for (const char c : wheel) ++counts[static_cast<unsigned char>(AsciiUpper(c))];
  level.puzzleItems.reserve(static_cast<std::size_t>(std::count(field.begin(), field.end(), ';')) + 1);
  std::string_view previous;
  for (std::size_t from = 0;;) {
    const std::size_t semi = field.find(';', from);
    const std::string_view answer =
        field.substr(from, semi == std::string_view::npos ? std::string_view::npos : semi - from);
    level.puzzleItems.emplace_back().puzzle = std::u16string(answer.begin(), answer.end());
    if (level.puzzleItems.size() > 1 && AsciiBefore(answer, previous)) line.sorted = false;
    previous = answer;
    if (line.winnable) {
      line.winnable = !answer.empty() && answer.back() != '\r' && answer.size() <= wheel.size();
      std::array<std::uint8_t, 128> left = counts;
      for (std::size_t i = 0; line.winnable && i < answer.size(); ++i)
        line.winnable = left[static_cast<unsigned char>(AsciiUpper(answer[i]))]-- > 0;
    }
    if (semi == std::string_view::npos) break;
    from = semi + 1;
  }
  return line;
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
    return Read(static_cast<std::size_t>(order - 1));
  auto it = std::lower_bound(allLevelsData.begin(), allLevelsData.end(), order,
                             [](const WordLevel& level, int n) { return level.order < n; });
  return it == allLevelsData.end() ? nullptr : Read(static_cast<std::size_t>(it - allLevelsData.begin()));
}

const WordLevel* LevelData::Read(std::size_t index) const {
  WordLevel& level = allLevelsData[index];
  // A read level has at least one answer entry; a list set from outside has no lines here.
  if (level.puzzleItems.empty() && lines_.size() == allLevelsData.size())
    ReadLevel(std::string_view(text_).substr(lines_[index].begin, lines_[index].size), level);
  return &level;
}

void LevelData::SetLevelText(std::string text) {
  text_ = std::move(text);
  FindLevels(text_, allLevelsData, lines_);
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
  SetLevelText(std::move(*text));
}

std::vector<WordLevel> LevelData::ParseLevels(const std::string& text) {
  std::vector<WordLevel> levels;
  std::vector<LineSpan> lines;
  FindLevels(text, levels, lines);
  for (std::size_t i = 0; i < levels.size(); ++i)
    ReadLevel(std::string_view(text).substr(lines[i].begin, lines[i].size), levels[i]);
  return levels;
}

void LevelData::FindLevels(std::string_view all, std::vector<WordLevel>& levels, std::vector<LineSpan>& lines) {
  // One pass over the UTF-8 text: lines and fields are found by their ASCII separators (which
  // never sit inside a UTF-8 sequence).
  levels.clear();
  lines.clear();
  const auto count = static_cast<std::size_t>(std::count(all.begin(), all.end(), '\n')) + 1;
  levels.reserve(count);
  lines.reserve(count);
  std::size_t start = 0;
  for (std::int32_t order = 1;; ++order) {
    const std::size_t nl = all.find('\n', start);
    const bool last = nl == std::string_view::npos;
    const std::string_view line = all.substr(start, last ? std::string_view::npos : nl - start);
    if (line.find('-') == std::string_view::npos) {
      // The number still advances with the line; only a final empty line is expected here.
      if (!last || !line.empty())
        engine::Log::Error("LevelData: line " + std::to_string(order) + " has no '-'; level " + std::to_string(order) +
                           " is missing");
    } else {
      // Every level with a dash is listed, finished or not.
      WordLevel& level = levels.emplace_back();
      level.order = order;
      level.rowLength = 3;
      level.columnLength = 3;
      lines.push_back({start, line.size()});
    }
    if (last) break;
    start = nl + 1;
  }
}

void LevelData::ReadLevel(std::string_view line, WordLevel& level) {
  const std::size_t dash = line.find('-');
  std::string_view field = line.substr(dash + 1);
  field = field.substr(0, field.find('-'));
  const auto answerOrder = [](const WordPuzzleItem& x, const WordPuzzleItem& y) {
    return CustomComparer::Compare(x.puzzle, y.puzzle) < 0;
  };
  // Equal answers are equal strings, so an unstable sort gives the same list. The content tool
  // writes answers in this order already: a sorted line is left as it is.
  bool sorted, winnable;
  if (IsAscii(line)) {
    const AsciiLine checked = FillAscii(line.substr(0, dash), field, level);
    sorted = checked.sorted;
    winnable = checked.winnable;
  } else {
    level.words = ToUtf16(line.substr(0, dash));
    level.puzzleItems.reserve(static_cast<std::size_t>(std::count(field.begin(), field.end(), ';')) + 1);
    for (std::size_t from = 0;;) {
      const std::size_t semi = field.find(';', from);
      level.puzzleItems.emplace_back().puzzle =
          ToUtf16(field.substr(from, semi == std::string_view::npos ? std::string_view::npos : semi - from));
      if (semi == std::string_view::npos) break;
      from = semi + 1;
    }
    sorted = std::is_sorted(level.puzzleItems.begin(), level.puzzleItems.end(), answerOrder);
    winnable = false;  // Unwinnable decides
  }
  if (!sorted) std::sort(level.puzzleItems.begin(), level.puzzleItems.end(), answerOrder);
  if (!winnable) {
    if (std::string why = Unwinnable(level); !why.empty())
      engine::Log::Error("LevelData: level " + std::to_string(level.order) + " cannot be finished: " + why);
  }
}

}  // namespace game
