#pragma once
// The compact form of a bonus-word pack (the layout is described in game/content/BonusWordTable.h):
// the language's word list once, and per level its letters and the few candidates that are not
// its bonus words. Written by build and repack, read back by lint, dump and stats.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tools::content {

struct CompactBonus {
  bool ok = false;
  std::string text;          // the compact text when ok
  std::string error;         // why not, when !ok
  std::size_t words = 0;     // in the word list
  std::size_t coded = 0;     // levels stored as letters and exceptions
  std::size_t verbatim = 0;  // levels stored as their plain line
};
// The compact text of a plain bonus text, checked to read back (with the game's reader) to exactly
// plain. A line the scheme cannot reproduce (another order, a word that is no candidate, a line
// without '-' or with two) is stored as it is.
CompactBonus CompactBonusText(std::string_view plain);

struct PlainBonus {
  bool ok = false;
  std::string text;                   // the plain text, line for line
  std::vector<std::string> problems;  // the damage found in a compact text; ok is then false
};
// The plain text of a bonus text in either form.
PlainBonus PlainBonusText(std::string text);

}  // namespace tools::content
