/*
 * Checks that engine::ShortestText writes a float or double with the fewest digits that still read
 * back to the same value. The fixed tables pin down the notation and the special values, while the
 * random test compares the text with the standard library's and parses it back with strtof or
 * strtod.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "engine/core/NumberText.h"

namespace {

// Where the standard library has floating-point to_chars, the text is exactly what it gives.
template <typename T>
std::string StandardText(T value) {
#if defined(__cpp_lib_to_chars)
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
#else
  // Here the text is compared with itself, so the parse back to the same value is the check that
  // counts.
  return engine::ShortestText(value);
#endif
}

// The shorter of plain and exponent notation wins, and a tie goes to plain: 0.001 and 1e-03 both
// take five characters, but 0.0001 takes six against five for 1e-04.
TEST(NumberText, FloatsInTheirShortestForm) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {200.f, "200"},
      {12.5f, "12.5"},
      {0.f, "0"},
      {-0.f, "-0"},
      {1.f, "1"},
      {-3.25f, "-3.25"},
      {0.1f, "0.1"},
      {1.5f, "1.5"},
      {0.001f, "0.001"},
      {0.0001f, "1e-04"},
      {1e9f, "1e+09"},
      {123456.f, "123456"},
      {1e6f, "1e+06"},
      {1234567.f, "1234567"},
      {3.4028235e38f, "3.4028235e+38"},
      {16777216.f, "16777216"},
      {1828084864.f, "1828084864"},
      {0.3f, "0.3"},
      {2.5e-7f, "2.5e-07"},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::ShortestText(c.value), c.text) << c.text;
}

TEST(NumberText, DoublesInTheirShortestForm) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {1.5, "1.5"},         {1.234, "1.234"}, {0.1, "0.1"},   {0.1 + 0.2, "0.30000000000000004"},
      {2.5e9 / 1e9, "2.5"}, {1e21, "1e+21"},  {100.0, "100"}, {-7.0, "-7"},
      {1e-300, "1e-300"},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::ShortestText(c.value), c.text) << c.text;
}

TEST(NumberText, SpecialValues) {
  EXPECT_EQ(engine::ShortestText(std::numeric_limits<float>::infinity()), "inf");
  EXPECT_EQ(engine::ShortestText(-std::numeric_limits<double>::infinity()), "-inf");
  EXPECT_EQ(engine::ShortestText(std::numeric_limits<float>::quiet_NaN()), "nan");
}

// Stored floats must come back bit for bit, whatever the value, in the same text as before.
TEST(NumberText, ReadsBackToTheSameValue) {
  std::mt19937 random(7);
  std::uniform_int_distribution<std::uint32_t> bits;
  for (int i = 0; i < 20000; ++i) {
    const std::uint32_t b = bits(random);
    float f;
    static_assert(sizeof f == sizeof b);
    std::memcpy(&f, &b, sizeof f);
    // Random bits also form infinities and NaNs, and a NaN never compares equal, even to itself.
    if (!std::isfinite(f)) continue;
    const std::string text = engine::ShortestText(f);
    EXPECT_EQ(std::strtof(text.c_str(), nullptr), f) << text;
    EXPECT_EQ(text, StandardText(f));
  }
  for (int i = 0; i < 20000; ++i) {
    // The generator yields 32 bits a draw, so a double's pattern needs two.
    const std::uint64_t b = (std::uint64_t{bits(random)} << 32) | bits(random);
    double d;
    std::memcpy(&d, &b, sizeof d);
    if (!std::isfinite(d)) continue;
    const std::string text = engine::ShortestText(d);
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), d) << text;
    EXPECT_EQ(text, StandardText(d));
  }
}

}  // namespace
