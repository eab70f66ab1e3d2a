#include "game/content/BonusWordTable.h"

#include <algorithm>
#include <cstring>

#include "game/content/Utf16.h"

namespace game {
namespace {

// Every piece between separators, empty pieces included.
template <typename Text, typename F>
void ForEachPiece(Text text, typename Text::value_type separator, F&& piece) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(separator, start);
    if (at == Text::npos) {
      piece(text.substr(start));
      return;
    }
    piece(text.substr(start, at - start));
    start = at + 1;
  }
}

}  // namespace

BonusWordTable BonusWordTable::Parse(std::string text) {
  BonusWordTable table;
  table.text_ = std::move(text);
  const char* const base = table.text_.data();
  const std::size_t n = table.text_.size();
  // A bonus line is about 250 bytes; reserving from that avoids most regrowth.
  table.fields_.reserve(n / 128 + 1);
  std::size_t start = 0;
  for (;;) {
    const void* nl = std::memchr(base + start, '\n', n - start);
    const std::size_t end = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - base) : n;
    Span field{end, 0};
    if (const void* d1 = std::memchr(base + start, '-', end - start)) {
      const std::size_t from = static_cast<std::size_t>(static_cast<const char*>(d1) - base) + 1;
      const void* d2 = std::memchr(base + from, '-', end - from);
      const std::size_t to = d2 ? static_cast<std::size_t>(static_cast<const char*>(d2) - base) : end;
      field = {from, to - from};
    }
    table.fields_.push_back(field);
    if (!nl) break;
    start = end + 1;
  }
  return table;
}

std::string_view BonusWordTable::Field(std::int32_t level) const {
  if (!HasLevel(level)) return {};
  const Span& span = fields_[static_cast<std::size_t>(level - 1)];
  return std::string_view(text_).substr(span.begin, span.size);
}

std::vector<std::u16string> BonusWordTable::WordsOf(std::int32_t level) const {
  std::vector<std::u16string> words;
  const std::string_view field = Field(level);
  if (field.empty()) return words;
  words.reserve(static_cast<std::size_t>(std::count(field.begin(), field.end(), ';')) + 1);
  // ';' is ASCII, so it never sits inside a UTF-8 sequence: converting piece by piece gives the
  // same words as converting the whole line.
  ForEachPiece(field, ';', [&](std::string_view w) { words.push_back(ToUtf16(w)); });
  return words;
}

bool BonusWordTable::Contains(std::int32_t level, std::u16string_view word) const {
  const std::string_view field = Field(level);
  if (field.empty()) return false;
  const std::u16string all = ToUtf16(field);
  bool found = false;
  ForEachPiece(std::u16string_view(all), u';', [&](std::u16string_view w) { found = found || w == word; });
  return found;
}

std::size_t BonusWordTable::CountOf(std::int32_t level) const {
  const std::string_view field = Field(level);
  return field.empty() ? 0 : static_cast<std::size_t>(std::count(field.begin(), field.end(), ';')) + 1;
}

}  // namespace game
