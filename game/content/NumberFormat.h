#pragma once
// Numbers in labels: a float in its shortest form that reads back to the same value, so 50 shows
// as "50" and 12.5 as "12.5".

#include <charconv>
#include <string>

namespace game {

inline std::string ShortestNumber(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc{}) return std::to_string(value);
  return std::string(buffer, end);
}

}  // namespace game
