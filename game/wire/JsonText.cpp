#include "game/wire/JsonText.h"

namespace game {

int JsonText::Depth(std::string_view text, int limit) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
      if (deepest > limit) return deepest;
    } else if (c == ']' || c == '}') {
      if (depth > 0) --depth;
    }
  }
  return deepest;
}

std::optional<nlohmann::json> JsonText::Parse(std::string_view text, int maxDepth) {
  // The JSON reader takes a NUL for the end of the text, so "{...}\0garbage" would pass as valid.
  if (text.find('\0') != std::string_view::npos) return std::nullopt;
  // Deep nesting parses, but writing or walking it later recurses once per level.
  if (Depth(text, maxDepth) > maxDepth) return std::nullopt;
  nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return std::nullopt;
  return doc;
}

std::string JsonText::Describe(std::string_view text, std::size_t prefixBytes) {
  std::string out = std::to_string(text.size()) + " bytes";
  if (text.empty()) return out;
  out += ": ";
  const std::size_t n = std::min(prefixBytes, text.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    out += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
  }
  if (n < text.size()) out += "...";
  return out;
}

}  // namespace game
