#include "game/ui/ValueShortCut.h"

#include <cstdio>

#include "engine/core/NumberText.h"

namespace game {

std::string ValueShortCut::FormatDefault(double v) { return engine::ShortestText(v); }

std::string ValueShortCut::ShortForValue(std::int64_t v) {
  if (v > 999'999'999) return FormatDefault(static_cast<double>(v) / 1e9) + "B";
  if (v > 999'999) return FormatDefault(static_cast<double>(v) / 1e6) + "M";
  if (v < 1000) return std::to_string(v);
  return FormatDefault(static_cast<double>(v) / 1e3) + "K";
}

std::string ValueShortCut::ShortForValue(std::int32_t v) { return ShortForValue(static_cast<std::int64_t>(v)); }

std::string ValueShortCut::ShortForValue(float v) {
  const double d = v;
  if (d >= 1e9) return FormatDefault(d / 1e9) + "B";
  if (d >= 1e6) return FormatDefault(d / 1e6) + "M";
  if (d >= 1e3) return FormatDefault(d / 1e3) + "K";
  return FormatDefault(d);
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
  std::snprintf(buf, sizeof buf, format, v);
  return std::string(buf) + suffix;
}

}  // namespace game
