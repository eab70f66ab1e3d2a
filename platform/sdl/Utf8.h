#pragma once
// UTF-8 to code points and back, tolerant of broken input (bad bytes become U+FFFD).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Utf8 {
 public:
  static std::vector<char32_t> Decode(std::string_view utf8);
  static std::string Encode(const std::vector<char32_t>& codePoints);
  static void Append(std::string& out, char32_t cp);
};

}  // namespace platform
