#include <gtest/gtest.h>

#include <string>

#include "engine/text/TextShaper.h"
#include "platform/sdl/ArabicShaper.h"

namespace {

using platform::ArabicShaper;

TEST(ArabicShaper, JoinsLettersAndReversesThemIntoVisualOrder) {
  struct Case {
    const char* logical;
    const char* visual;
  };
  const Case cases[] = {
      // kaf teh alef beh: initial kaf, medial teh, final alef, isolated beh, read right to left.
      {"كتاب", "\uFE8F\uFE8E\uFE98\uFEDB"},
      // lam + alef make one ligature; the filler FriBidi leaves behind is gone.
      {"لا", "\uFEFB"},
      {"سلام", "\uFEE1\uFEFC\uFEB3"},
      // Numbers keep their own order inside right-to-left text.
      {"كتاب 12", "12 \uFE8F\uFE8E\uFE98\uFEDB"},
      // Each line is its own paragraph.
      {"كتاب\nلا", "\uFE8F\uFE8E\uFE98\uFEDB\n\uFEFB"},
  };
  for (const Case& c : cases) {
    const std::string shaped = ArabicShaper::Shape(c.logical);
    EXPECT_EQ(shaped, c.visual) << c.logical;
    EXPECT_EQ(shaped.find("\uFEFF"), std::string::npos) << c.logical;
  }
}

TEST(ArabicShaper, TextWithoutArabicComesBackByteForByte) {
  for (const std::string& text : {std::string("HELLO"), std::string(""), std::string("ÇAĞ İŞ ß ΛΟΓΟΣ ЖУК"),
                                  std::string("a (b) c"), std::string("broken \xC3 utf-8 \xFF"),
                                  std::string("\xEF\xBB\xBF"
                                              "BOM")}) {
    EXPECT_EQ(ArabicShaper::Shape(text), text);
    EXPECT_FALSE(ArabicShaper::HasArabic(text));
  }
  EXPECT_TRUE(ArabicShaper::HasArabic("abc كتاب"));
}

TEST(ArabicShaper, InstalledAsTheEngineShaper) {
  engine::TextShaper::Install({});
  EXPECT_FALSE(engine::TextShaper::IsInstalled());
  EXPECT_EQ(engine::TextShaper::Shape("كتاب"), "كتاب");  // nothing installed: unchanged
  platform::InstallArabicShaper();
  EXPECT_TRUE(engine::TextShaper::IsInstalled());
  EXPECT_EQ(engine::TextShaper::Shape("كتاب"), "\uFE8F\uFE8E\uFE98\uFEDB");
  EXPECT_EQ(engine::TextShaper::Shape("HELLO"), "HELLO");
  engine::TextShaper::Install({});
}

}  // namespace
