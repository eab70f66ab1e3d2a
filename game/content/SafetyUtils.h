#pragma once
// Reads packed content resources (8 header bytes, then gzip of UTF-8 text): levels, bonus words
// and special words.

#include <optional>
#include <string>

namespace game {

class SafetyUtils {
 public:
  // The text of the packed resource at path (no extension); empty when it cannot be read, with an
  // error line saying why.
  static std::string Decompress(const std::string& path);
  // The same, telling a failed read apart from an empty text.
  static std::optional<std::string> TryDecompress(const std::string& path);
};

}  // namespace game
