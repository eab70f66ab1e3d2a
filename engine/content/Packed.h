#pragma once
// Packed content files: 8 header bytes the reader skips, then a gzip stream of UTF-8 text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct PackedResult {
  bool ok = false;
  std::string text;   // the UTF-8 text when ok
  std::string error;  // why not, when !ok ("shorter than 8 bytes", "corrupt gzip stream", ...)
};

class Packed {
 public:
  static constexpr std::size_t HeaderSize = 8;
  // Unpacks bytes. Never throws; an input under 8 bytes or a corrupt stream gives !ok.
  static PackedResult Unpack(const std::vector<std::uint8_t>& bytes);
  static PackedResult Unpack(std::string_view bytes);
  // Packs text with the given 8-byte header (zeros by default); deterministic for the same input.
  static std::vector<std::uint8_t> Pack(std::string_view text, std::string_view header = {});
};

}  // namespace engine
