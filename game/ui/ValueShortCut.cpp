/*
 * Turns numbers into short texts by dividing by a thousand, a million or a billion and adding K, M
 * or B. The integer and float overloads print the shortest exact digits, while ShortForFormatValue
 * leaves the digits to the caller's format.
 */
#include "game/ui/ValueShortCut.h"

#include <charconv>
#include <cstdio>

namespace game {
namespace {

// The shortest text that reads back as the same float.
std::string FormatFloat(float v) {
  char buf[64];
  // to_chars writes no terminating zero, so the string is built up to res.ptr.
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

}  // namespace

std::string ValueShortCut::FormatDefault(double v) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

std::string ValueShortCut::ShortForValue(std::int64_t v) {
  if (v > 999'999'999) return FormatDefault(static_cast<double>(v) / 1e9) + "B";
  if (v > 999'999) return FormatDefault(static_cast<double>(v) / 1e6) + "M";
  // Negative values also end here and are printed in full: -5000 gives "-5000".
  if (v < 1000) return std::to_string(v);
  return FormatDefault(static_cast<double>(v) / 1e3) + "K";
}

std::string ValueShortCut::ShortForValue(std::int32_t v) { return ShortForValue(static_cast<std::int64_t>(v)); }

std::string ValueShortCut::ShortForValue(float v) {
  // In float throughout: widened to double first, 12.7f would print as 12.699999809265137.
  if (v >= 1e9f) return FormatFloat(v / 1e9f) + "B";
  if (v >= 1e6f) return FormatFloat(v / 1e6f) + "M";
  if (v >= 1e3f) return FormatFloat(v / 1e3f) + "K";
  return FormatFloat(v);
}

std::string ValueShortCut::ShortForFormatValue(double v, const char* format) {
  char buf[64];
  const char* suffix = "";
  if (v >= 1e9) {
    v /= 1e9;
    suffix = "B";
  } else if (v >= 1e6) {
    v /= 1e6;
    suffix = "M";
  } else if (v >= 1e3) {
    v /= 1e3;
    suffix = "K";
  }
  // The value is already scaled here: 1234567 with "%.1f" prints 1.2 and gets "M". Text beyond 63
  // characters is cut.
  std::snprintf(buf, sizeof buf, format, v);
  return std::string(buf) + suffix;
}

}  // namespace game
