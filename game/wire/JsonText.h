#pragma once
// Reading JSON that comes from outside the game (a server, a saved download, a content file):
// the whole text must be one JSON value, nested no deeper than the game's formats ever are, and
// free of NUL bytes. A foreign document is never written whole into the log: Describe gives its
// size and a short, printable prefix instead.

#include <optional>
#include <string>
#include <string_view>

#include "nlohmann/json.hpp"

namespace game {

class JsonText {
 public:
  // The deepest nesting of arrays and objects any of the game's documents needs, with room to spare.
  static constexpr int MaxDepth = 32;

  // nullopt when the text is not exactly one JSON value, holds a NUL byte, or nests deeper than maxDepth.
  static std::optional<nlohmann::json> Parse(std::string_view text, int maxDepth = MaxDepth);
  // The deepest nesting of '[' and '{' outside strings; stops counting once past limit.
  static int Depth(std::string_view text, int limit);
  // "<n> bytes: <first bytes>..." with anything unprintable shown as '?'.
  static std::string Describe(std::string_view text, std::size_t prefixBytes = 64);
};

}  // namespace game
