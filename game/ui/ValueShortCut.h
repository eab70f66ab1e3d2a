#pragma once
// Short number texts for counters: 1500 -> "1.5K", 2000000 -> "2M".

#include <cstdint>
#include <string>

namespace game {

class ValueShortCut {
 public:
  static std::string ShortForValue(std::int32_t v);
  static std::string ShortForValue(std::int64_t v);
  static std::string ShortForValue(float v);
  // format: a printf format for one double, e.g. "%.1f".
  static std::string ShortForFormatValue(double v, const char* format);
  // The shortest round-trip text of a double ("1.5", "50", "0.25").
  static std::string FormatDefault(double v);
};

}  // namespace game
