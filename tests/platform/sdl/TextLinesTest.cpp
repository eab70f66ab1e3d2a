// Wrapping a paragraph into lines: greedy by width, left-to-right text from its start, shaped
// right-to-left text (visual order) from its right end, so that the first line holds the words
// read first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/TextCache.h"
#include "platform/sdl/Utf8.h"

namespace {

using platform::TextCache;

std::vector<std::string> Lines(const std::string& text, int maxWidth) {
  // Every character 10 pixels wide.
  const auto measure = [](const std::vector<char32_t>& l) { return static_cast<int>(l.size()) * 10; };
  std::vector<std::string> out;
  for (const auto& l : TextCache::FillLines(platform::Utf8::Decode(text), maxWidth, measure))
    out.push_back(platform::Utf8::Encode(l));
  return out;
}

TEST(TextLines, WrapsBetweenWordsInReadingOrder) {
  // Visual order of the shaped Arabic "ab cd ef" (read right to left): "ef cd ab" with the words'
  // letters reversed; here stand-ins from the presentation forms, one letter per word position.
  const std::string a = "\uFE8F", b = "\uFE91", c = "\uFEDB", d = "\uFEE3", e = "\uFEF3", f = "\uFEB3";
  const std::string first = a + b, second = c + d, third = e + f;  // logical words, visual letters
  const std::string shaped = third + " " + second + " " + first;
  struct Case {
    const char* what;
    std::string text;
    int width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"fits: one line", "one two", 100, {"one two"}},
      {"no width: one line", "one two three", 0, {"one two three"}},
      {"left to right from the start", "one two three four", 80, {"one two", "three", "four"}},
      {"a word wider than the line stands alone", "a extraordinary b", 50, {"a", "extraordinary", "b"}},
      {"spaces between words count once", "one  two", 40, {"one", "two"}},
      {"right to left from the right end", shaped, 50, {second + " " + first, third}},
      {"right to left, a line a word", shaped, 20, {first, second, third}},
      {"right to left that fits stays as shaped", shaped, 200, {shaped}},
  };
  for (const auto& k : cases) EXPECT_EQ(Lines(k.text, k.width), k.lines) << k.what;
}

TEST(TextLines, RightToLeftIsToldByItsLetters) {
  EXPECT_TRUE(TextCache::RightToLeft(platform::Utf8::Decode("\uFE8F\uFE8E 12")));
  EXPECT_TRUE(TextCache::RightToLeft(platform::Utf8::Decode("كتاب")));
  EXPECT_FALSE(TextCache::RightToLeft(platform::Utf8::Decode("ÇAĞ ΛΟΓΟΣ ЖУК 12")));
}

}  // namespace
