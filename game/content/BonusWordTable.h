#pragma once
// The bonus words of every level, flat: the UTF-8 text of the bonus-word file kept whole, with
// the span of each line's word field. Parsing only finds line ends and dashes, so reading a
// language costs about as much as unpacking it; a level's words are turned into UTF-16 when they
// are asked for (a swipe, the bonus list), which touches a few dozen words at most.
//
// Line n (from 1) is level n; every line has an entry, possibly without words. A level's words
// are its field 1 (between the first and the second '-') split at ';', empty pieces included.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class BonusWordTable {
 public:
  BonusWordTable() = default;
  static BonusWordTable Parse(std::string text);

  // Levels 1..size() have an entry.
  std::size_t size() const { return fields_.size(); }
  bool empty() const { return fields_.empty(); }
  bool HasLevel(std::int32_t level) const { return level >= 1 && static_cast<std::size_t>(level) <= fields_.size(); }
  // The level's words in file order; empty for a level without words or without an entry.
  std::vector<std::u16string> WordsOf(std::int32_t level) const;
  // word is one of the level's words (compared code unit by code unit).
  bool Contains(std::int32_t level, std::u16string_view word) const;
  // How many words the level has.
  std::size_t CountOf(std::int32_t level) const;

 private:
  struct Span {
    std::size_t begin = 0, size = 0;
  };
  std::string_view Field(std::int32_t level) const;

  std::string text_;
  std::vector<Span> fields_;  // index level - 1
};

}  // namespace game
