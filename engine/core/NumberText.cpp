#include "engine/core/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace engine {

namespace {

// Digits without the point, and the decimal exponent of the first digit, from "%.*e" output.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

Decimal Decompose(std::string_view scientific) {
  Decimal d;
  const auto e = scientific.find('e');
  for (char c : scientific.substr(0, e)) {
    if (c >= '0' && c <= '9') d.digits += c;  // skips the sign and whatever the locale uses as point
  }
  d.exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// A whole number longer than its shortest digits is written out exactly (16777216 stays 16777216,
// 90282311680 is not rounded to 90282310000), as the standard library does.
std::string Fixed(const Decimal& d, double magnitude) {
  const int count = static_cast<int>(d.digits.size());
  if (d.exponent < 0) return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
  if (d.exponent + 1 > count) {
    char exact[512];
    std::snprintf(exact, sizeof exact, "%.0f", magnitude);
    return exact;
  }
  if (d.exponent + 1 == count) return d.digits;
  const std::size_t whole = static_cast<std::size_t>(d.exponent) + 1;
  return d.digits.substr(0, whole) + "." + d.digits.substr(whole);
}

std::string Scientific(const Decimal& d) {
  std::string text = d.digits.substr(0, 1);
  if (d.digits.size() > 1) text += "." + d.digits.substr(1);
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
  return text + exponent;
}

// Tries ever more significant digits until the text parses back to the very same value.
template <typename T>
std::string Shortest(T value, int maxDigits) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  const std::string sign = std::signbit(value) ? "-" : "";
  if (value == 0) return sign + "0";
  char buffer[64];
  for (int digits = 1; digits <= maxDigits; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
    const bool same = sizeof(T) == sizeof(float) ? std::strtof(buffer, nullptr) == static_cast<float>(value)
                                                 : std::strtod(buffer, nullptr) == static_cast<double>(value);
    if (same || digits == maxDigits) break;
  }
  const Decimal d = Decompose(buffer);
  std::string fixed = Fixed(d, std::fabs(static_cast<double>(value)));
  std::string scientific = Scientific(d);
  return sign + (scientific.size() < fixed.size() ? scientific : fixed);
}

}  // namespace

std::string ShortestText(float value) { return Shortest(value, 9); }
std::string ShortestText(double value) { return Shortest(value, 17); }

}  // namespace engine
