#pragma once
// The bonus words of every level, flat. Line n (from 1) is level n; every line has an entry,
// possibly without words. A pack comes in one of two forms, told apart by its first line:
//
// Plain: each line is "LETTERS-WORD;WORD;...". A level's words are field 1 (between the first and
// the second '-') split at ';', empty pieces included. The text is kept whole with the span of
// each line's word field; parsing only finds line ends and dashes.
//
// Compact (what the content tool ships; first line CompactMarker + " 1"):
//   line 2        the number of words in the language's word list
//   next lines    that list, one word a line, front-coded, by length and then code units (see
//                 BonusDictionary)
//   then a line per level, either
//     LETTERS-G,G,...   the level's words are its candidates (the list's words the letters spell,
//                       in list order) less the exceptions; each G is the gap before the next
//                       exception (its position among the candidates = previous position + 1 + G)
//     =LINE             the plain line as it is, for a line the scheme cannot reproduce
// Parsing front-decodes the list into one buffer and finds each line's spans. A level's
// candidates are found when its words are asked for; nothing is cached, so the table is never
// written after parsing and readers on any thread are safe.
//
// A damaged compact pack (cut short, bad numbers, an exception past the last candidate) is logged
// and leaves that level, or the whole pack, without bonus words.
//
// Words are turned into UTF-16 when they are asked for (a swipe, the bonus list), which touches a
// few dozen words at most.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/content/BonusDictionary.h"

namespace game {

class BonusWordTable {
 public:
  static constexpr std::string_view CompactMarker = "%GLYPHORA BONUS WORDS";
  static constexpr int CompactVersion = 1;

  BonusWordTable() = default;
  static BonusWordTable Parse(std::string text);
  // text starts like a compact pack (whatever its version).
  static bool IsCompact(std::string_view text);

  // Levels 1..size() have an entry.
  std::size_t size() const { return lines_.size(); }
  bool empty() const { return lines_.empty(); }
  bool HasLevel(std::int32_t level) const { return level >= 1 && static_cast<std::size_t>(level) <= lines_.size(); }
  // The level's words in file order; empty for a level without words or without an entry.
  std::vector<std::u16string> WordsOf(std::int32_t level) const;
  // word is one of the level's words (compared code unit by code unit).
  bool Contains(std::int32_t level, std::u16string_view word) const;
  // How many words the level has.
  std::size_t CountOf(std::int32_t level) const;

  // The words of the list that letters spell, in list order (compact packs; none for a plain one).
  std::vector<std::string_view> CandidatesOf(std::string_view letters) const;
  // The pack in the plain form, line for line; for a plain pack its text. Every damage found on the
  // way (a damaged level gives a line without '-') is added to problems.
  std::string PlainText(std::vector<std::string>* problems = nullptr) const;
  // The damage found while parsing (the level's derivation may find more; see PlainText).
  const std::vector<std::string>& Problems() const { return problems_; }

 private:
  enum class Kind : std::uint8_t { Words, Coded, Damaged };
  struct Line {
    std::size_t begin = 0, size = 0;       // the whole line
    std::size_t field = 0, fieldSize = 0;  // Words: the word field; Coded: the exceptions
    std::size_t letters = 0;               // Coded: the letters run from begin for this many bytes
    Kind kind = Kind::Words;
  };
  std::string_view Slice(std::size_t begin, std::size_t size) const {
    return std::string_view(text_).substr(begin, size);
  }
  const Line* LineOf(std::int32_t level) const;
  // The words of a coded level in order; nullopt (logged, or added to problems) when its
  // exceptions do not fit its candidates.
  std::optional<std::vector<std::string_view>> Derive(std::int32_t level, const Line& line,
                                                      std::vector<std::string>* problems) const;
  void ParsePlain();
  void ParseCompact();
  void Damage(std::string why);

  std::string text_;
  std::vector<Line> lines_;  // index level - 1
  bool compact_ = false;
  BonusDictionary dictionary_;
  std::vector<std::string> problems_;
};

}  // namespace game
