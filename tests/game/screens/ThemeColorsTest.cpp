// Theme colours used under white text and as text on white stay readable in every theme.

#include <gtest/gtest.h>

#include "game/content/BackgroundControl.h"
#include "game/screens/ThemeColors.h"
#include "game/ui/ColorUtils.h"

namespace {

TEST(ThemeColors, EveryThemeReadsAgainstWhite) {
  for (int theme = 0; theme < game::BackgroundControl::MAX_BG_NUM; ++theme) {
    // The theme's hex text carries no alpha, so "ff" is added to make the colour opaque. The last
    // check of the loop expects Readable to keep that alpha at 1.
    const engine::Color c = game::ColorUtils::ParseHtml(game::BackgroundControl::ThemeColorHex(theme) + "ff");
    const engine::Color r = game::ThemeColors::Readable(c);
    EXPECT_LE(game::ThemeColors::Luminance(r), game::ThemeColors::kMaxLuminance) << "theme " << theme;
    // Same hue: only darker.
    EXPECT_LE(r.r, c.r);
    EXPECT_LE(r.g, c.g);
    EXPECT_LE(r.b, c.b);
    EXPECT_FLOAT_EQ(r.a, 1.f);
  }
}

TEST(ThemeColors, DarkColoursPassUnchangedLightOnesDarken) {
  // Dark enough already, so Readable must return it as it is.
  const engine::Color red = game::ColorUtils::ParseHtml("d70029ff");
  const engine::Color r = game::ThemeColors::Readable(red);
  EXPECT_FLOAT_EQ(r.r, red.r);
  EXPECT_FLOAT_EQ(r.g, red.g);
  const engine::Color mint = game::ColorUtils::ParseHtml("10eea7ff");
  EXPECT_GT(game::ThemeColors::Luminance(mint), 0.5f);
  // Green is 0xee here, about 0.93, so the readable version has to fall below about 0.75. A token
  // darkening would not pass.
  EXPECT_LT(game::ThemeColors::Readable(mint).g, mint.g * 0.8f);
}

}  // namespace
