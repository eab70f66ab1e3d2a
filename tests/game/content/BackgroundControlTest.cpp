// The content language, its file names, the language-change reset and the chapter themes.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "engine/store/PreferenceStore.h"
#include "game/content/BackgroundControl.h"
#include "game/services/GameConfig.h"
#include "game/ui/ColorUtils.h"
#include "platform/desktop/DesktopDevice.h"
#include "tests/support/GameTestWorld.h"

namespace {

using engine::PlayerPrefs;
using game::BackgroundControl;

class BackgroundControlTest : public ::testing::Test {
 protected:
  // The override, the test mode and bgindex are static and outlive a test. Left set, they would
  // choose the language or the theme for whichever test runs next.
  void TearDown() override {
    BackgroundControl::SetLanguageOverride("");
    game::GameConfig::TestMode = false;
    game::GameConfig::bgindex = -1;
  }
  // Sets the two inputs of the language choice. The prefix is computed again on the next call, so
  // a test can switch devices without a restart.
  void SetDevice(const std::string& language, const std::string& locale) {
    world.Device().systemLanguage = language;
    world.Device().localeCode = locale;
  }
  testsupport::GameTestWorld world;
};

// The language name decides first. The locale code is consulted for Unknown, SerboCroatian and
// English, so English with hr gives hr_ while French with hr stays fr_. A language without content
// of its own, such as Japanese, and a code that matches nothing, such as xx, both end at us_.
TEST_F(BackgroundControlTest, SystemLanguageMapsToPrefix) {
  struct Case {
    const char* language;
    const char* locale;
    const char* prefix;
  } cases[] = {
      {"English", "en", "us_"},       {"Chinese", "zh", "us_"},   {"Japanese", "ja", "us_"}, {"French", "fr", "fr_"},
      {"German", "de", "de_"},        {"Norwegian", "nb", "no_"}, {"Greek", "el", "el_"},    {"Afrikaans", "af", "af_"},
      {"Turkish", "tr", "tr_"},       {"Unknown", "hr", "hr_"},   {"Unknown", "ms", "ms_"},  {"Unknown", "az", "az_"},
      {"SerboCroatian", "hr", "hr_"}, {"English", "hr", "hr_"},  // the locale refines English too
      {"French", "hr", "fr_"},                                   // but never a listed language
      {"Unknown", "", "us_"},                                    // a failed locale query
      {"Unknown", "xx", "us_"},
  };
  for (const auto& c : cases) {
    SetDevice(c.language, c.locale);
    EXPECT_EQ(BackgroundControl::GetLanguagePrefix(), c.prefix) << c.language << "/" << c.locale;
  }
}

TEST_F(BackgroundControlTest, ArabicFlagFollowsEveryComputation) {
  SetDevice("Arabic", "ar");
  EXPECT_EQ(BackgroundControl::GetLanguagePrefix(), "ar_");
  // The flag is a static that GetLanguagePrefix sets on the way, so it is read after that call.
  // The French pass below shows that it is also set back to false.
  EXPECT_TRUE(BackgroundControl::is_ar_language);
  SetDevice("French", "fr");
  EXPECT_EQ(BackgroundControl::GetLanguagePrefix(), "fr_");
  EXPECT_FALSE(BackgroundControl::is_ar_language);
}

TEST_F(BackgroundControlTest, NoDeviceMeansEnglish) {
  engine::Device::Install(nullptr);
  // The code stays empty without a device, but the prefix still falls back to us_, so content can
  // be found.
  EXPECT_EQ(BackgroundControl::GetLanguageCode(), "");
  EXPECT_EQ(BackgroundControl::GetLanguagePrefix(), "us_");
  // The installed device is global state, so the world's own device goes back before the test
  // ends.
  engine::Device::Install(&world.Device());
}

TEST_F(BackgroundControlTest, FilePathsUseTheCodeWithoutUnderscore) {
  SetDevice("Japanese", "ja");
  // The prefix us_ loses its underscore and gains one letter for the kind of file: us + l gives
  // usl. Japanese falls back to us_, so it reads the same files as English.
  EXPECT_EQ(BackgroundControl::GetLevelsFile(), "Data/usl");
  EXPECT_EQ(BackgroundControl::GetBonusFile(), "Data/usb");
  EXPECT_EQ(BackgroundControl::GetSpecialFile(), "Data/uss");
  EXPECT_EQ(BackgroundControl::GetLanguageFile(), "Language/ust");
  SetDevice("French", "fr");
  EXPECT_EQ(BackgroundControl::GetLevelsFile(), "Data/frl");
  EXPECT_EQ(BackgroundControl::GetLanguageFile(), "Language/frt");
}

TEST_F(BackgroundControlTest, OverrideAcceptsCodesAndLocales) {
  SetDevice("German", "de");
  struct Case {
    const char* text;
    const char* prefix;
    // The code names the language asked for, the prefix the content used for it. They differ where
    // content is shared: zh_CN plays us_ but reports ZH, and nb_NO plays no_ but reports NB.
    const char* code;
  } cases[] = {
      {"fr", "fr_", "FR"},    {"us", "us_", "EN"},          {"en", "us_", "EN"},    {"fr_FR.UTF-8", "fr_", "FR"},
      {"ar", "ar_", "AR"},    {"hr", "hr_", "HR"},          {"ms_MY", "ms_", "MS"}, {"AZ", "az_", "AZ"},
      {"pt-BR", "pt_", "PT"}, {"nb_NO.UTF-8", "no_", "NB"}, {"zh_CN", "us_", "ZH"},
  };
  for (const auto& c : cases) {
    // An accepted text replaces the one before it, so nothing is cleared between cases. The last
    // one, zh_CN, stays in force for the checks after the loop.
    ASSERT_TRUE(BackgroundControl::SetLanguageOverride(c.text)) << c.text;
    EXPECT_EQ(BackgroundControl::GetLanguagePrefix(), c.prefix) << c.text;
    EXPECT_EQ(BackgroundControl::GetLanguageCode(), c.code) << c.text;
  }
  // A text that names no language keeps what was there; the empty text goes back to the device.
  EXPECT_FALSE(BackgroundControl::SetLanguageOverride("x"));
  EXPECT_FALSE(BackgroundControl::SetLanguageOverride("12_34"));
  // This us_ comes from the zh_CN override that was kept. Had a refused text dropped it, the
  // German device would give de_.
  EXPECT_EQ(BackgroundControl::GetLanguagePrefix(), "us_");
  EXPECT_TRUE(BackgroundControl::SetLanguageOverride(""));
  EXPECT_EQ(BackgroundControl::GetLanguagePrefix(), "de_");
}

// The prefix follows the first entry of LANGUAGE, then LC_ALL, LC_MESSAGES and LANG, while the
// country ignores LANGUAGE: de:en with LANG fr_FR gives de_ but fr. A LANGUAGE of ":" has no entry
// and is passed over. LC_ALL=C does end the search, so the French LANG behind it is not used.
TEST_F(BackgroundControlTest, DesktopEnvironmentGivesTheLanguage) {
  struct Case {
    std::map<std::string, std::string> env;
    const char* prefix;
    const char* country;
  } cases[] = {
      {{{"LANG", "fr_FR.UTF-8"}}, "fr_", "fr"},
      {{{"LANGUAGE", "de:en"}, {"LANG", "fr_FR.UTF-8"}}, "de_", "fr"},
      {{{"LANGUAGE", ":"}, {"LC_ALL", "es_ES.UTF-8"}, {"LANG", "fr_FR.UTF-8"}}, "es_", "es"},
      {{{"LC_MESSAGES", "ar_EG.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "ar_", "eg"},
      {{{"LANG", "hr_HR.UTF-8"}}, "hr_", "hr"},
      {{{"LANG", "nb_NO.UTF-8"}}, "no_", "no"},
      {{{"LANG", "sr_RS@latin"}}, "us_", "rs"},
      {{{"LC_ALL", "C"}, {"LANG", "fr_FR.UTF-8"}}, "us_", ""},
      {{{"LANG", "C.UTF-8"}}, "us_", ""},
      {{}, "us_", ""},
  };
  for (const auto& c : cases) {
    platform::DesktopDeviceOptions options;
    auto env = c.env;
    // The lambda holds its own copy of the map, so it stays valid for as long as the device keeps
    // it. A name absent from the case reads as unset, whatever the machine running the test has.
    options.getenv = [env](const std::string& name) -> std::optional<std::string> {
      auto it = env.find(name);
      if (it == env.end()) return std::nullopt;
      return it->second;
    };
    platform::DesktopDevice desktop(options);
    engine::Device::Install(&desktop);
    EXPECT_EQ(BackgroundControl::GetLanguagePrefix(), c.prefix) << desktop.LocaleText();
    EXPECT_EQ(desktop.NetworkCountryIso(), c.country) << desktop.LocaleText();
  }
  // A desktop device lives for one pass of the loop. The next pass, or this line after the last
  // one, replaces the installed pointer before the language is asked for again.
  engine::Device::Install(&world.Device());
}

TEST_F(BackgroundControlTest, DesktopDataFolder) {
  // Builds a device whose environment is just the given map, so {} stands for a machine with
  // neither variable set.
  auto device = [](const std::map<std::string, std::string>& env) {
    platform::DesktopDeviceOptions options;
    options.getenv = [env](const std::string& name) -> std::optional<std::string> {
      auto it = env.find(name);
      if (it == env.end()) return std::nullopt;
      return it->second;
    };
    return platform::DesktopDevice(options);
  };
  // XDG_DATA_HOME wins when it is an absolute path. A relative one is ignored in favour of
  // .local/share under HOME, and with neither variable the folder is empty.
  EXPECT_EQ(device({{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/p"}}).DataFolder(), "/x/data/glyphora");
  EXPECT_EQ(device({{"XDG_DATA_HOME", "relative"}, {"HOME", "/home/p"}}).DataFolder(), "/home/p/.local/share/glyphora");
  EXPECT_EQ(device({{"HOME", "/home/p"}}).DataFolder(), "/home/p/.local/share/glyphora");
  EXPECT_EQ(device({}).DataFolder(), "");
}

// The first two themes last five levels, the next four ten, and from level 51 on a theme lasts
// twenty. The index wraps at 70: level 1430 gives 7 + (1430 - 71) / 20 = 74 in whole numbers, and
// 74 % 70 = 4. Levels below 1 take theme 0.
TEST_F(BackgroundControlTest, ThemeIndexByLevel) {
  struct Case {
    int level, theme;
  } cases[] = {{-3, 0}, {0, 0},  {1, 0},  {5, 0},          {6, 1},          {10, 1},  {11, 2},
               {20, 2}, {21, 3}, {30, 3}, {31, 4},         {40, 4},         {41, 5},  {50, 5},
               {51, 6}, {70, 6}, {71, 7}, {1430, 74 % 70}, {1431, 75 % 70}, {1451, 6}};
  for (const auto& c : cases) EXPECT_EQ(BackgroundControl::bgIdxByLevel(c.level), c.theme) << "level " << c.level;
  EXPECT_EQ(BackgroundControl::BackgroundPictureForLevel(71), "bg/bgi7");
}

TEST_F(BackgroundControlTest, TestPanelChoosesTheBackground) {
  game::GameConfig::bgindex = 12;
  EXPECT_EQ(BackgroundControl::bgIdxByLevel(1), 0) << "only in test mode";
  game::GameConfig::TestMode = true;
  EXPECT_EQ(BackgroundControl::bgIdxByLevel(1), 12);
  game::GameConfig::bgindex = 83;
  // The chosen index wraps like one computed from a level: 83 % 70 = 13.
  EXPECT_EQ(BackgroundControl::bgIdxByLevel(1), 13);
  // The colour follows the chosen theme 13 as well, not level 1, whose own colour is 06B22D.
  EXPECT_EQ(game::ColorUtils::ToHtmlRGBA(BackgroundControl::ColorByLevel(1)),
            game::ColorUtils::ToHtmlRGBA(game::ColorUtils::ParseHtml("f36772ff")));
  // A negative index switches the choice off even though test mode is still on, so level 71 is
  // back at its own theme 7.
  game::GameConfig::bgindex = -1;
  EXPECT_EQ(BackgroundControl::bgIdxByLevel(71), 7);
}

TEST_F(BackgroundControlTest, ThemeColourAndLetterColour) {
  // Theme 13 is the chapter of levels 191 to 210; theme 14 of 211 to 230.
  const engine::Color c13 = BackgroundControl::ColorByLevel(191);
  EXPECT_NEAR(c13.r, 0xf3 / 255.f, 1e-6);
  EXPECT_NEAR(c13.g, 0x67 / 255.f, 1e-6);
  EXPECT_NEAR(c13.b, 0x72 / 255.f, 1e-6);
  // The theme's six digits hold no alpha, so the parsed colour must come out opaque.
  EXPECT_EQ(c13.a, 1.f);
  EXPECT_EQ(game::ColorUtils::ToHtmlRGBA(BackgroundControl::ColorByLevel(211)), "FF9300FF");
  EXPECT_EQ(game::ColorUtils::ToHtmlRGBA(BackgroundControl::ColorByLevel(1)), "06B22DFF");
  // The theme keeps six lower-case digits, whereas ToHtmlRGBA writes eight in upper case. Index 69
  // is the last one before the wrap.
  EXPECT_EQ(BackgroundControl::ThemeColorHex(69), "06cec2");

  struct Case {
    int level;
    bool black;
  } cases[] = {{191, false}, {211, true}, {71, false}, {1, true}, {551, false} /* theme 31 */, {1451, true}};
  for (const auto& c : cases) {
    // useBlackColor takes no level and reads the stored current one, so this preference is its
    // input. Level 1451 gives theme 76 % 70 = 6.
    PlayerPrefs::SetInt("last_playing_order", c.level);
    EXPECT_EQ(BackgroundControl::useBlackColor(), c.black) << "level " << c.level;
  }
}

TEST_F(BackgroundControlTest, BackgroundPictureOfTheCurrentLevel) {
  // Level 51 is the first level of theme 6, hence bgi6 below.
  PlayerPrefs::SetInt("last_playing_order", 51);
  auto* view = engine::View::Create("Background");
  auto* image = view->AddComponent<engine::Image>();
  // A dim, half transparent start colour makes the check for white prove that the call resets the
  // tint.
  image->SetColor({0.2f, 0.2f, 0.2f, 0.5f});
  auto* control = view->AddComponent<BackgroundControl>();
  control->backgroundImage = image;
  control->SetBackgrounImage();
  EXPECT_EQ(image->sprite(), "bg/bgi6");
  EXPECT_EQ(image->color(), engine::Color::White());
}

TEST_F(BackgroundControlTest, ChangingTheContentLanguageClearsFoundWordsOnly) {
  auto storeProgress = [] {
    PlayerPrefs::SetString("matched_level_word", "AT,TEA");
    PlayerPrefs::SetString("save_hint_word", "EAT");
    PlayerPrefs::SetString("hint_word_index", "0");
    PlayerPrefs::SetString("bonus_Dictionary_Word", "TAE");
  };
  auto progressKept = [] {
    return PlayerPrefs::HasKey("matched_level_word") && PlayerPrefs::HasKey("save_hint_word") &&
           PlayerPrefs::HasKey("hint_word_index") && PlayerPrefs::HasKey("bonus_Dictionary_Word");
  };
  // Not the negation of progressKept: one demands all four keys, the other none, so a reset that
  // cleared just some of them fails both.
  auto progressGone = [] {
    return !PlayerPrefs::HasKey("matched_level_word") && !PlayerPrefs::HasKey("save_hint_word") &&
           !PlayerPrefs::HasKey("hint_word_index") && !PlayerPrefs::HasKey("bonus_Dictionary_Word");
  };
  // These four values must survive the language change. unmatched_level_word sits close to the
  // cleared keys by name but is not one of them.
  PlayerPrefs::SetInt("last_playing_order", 7);
  PlayerPrefs::SetInt("current_unlock_level", 7);
  PlayerPrefs::SetFloat("player_own_coins", 321);
  PlayerPrefs::SetString("unmatched_level_word", "EAT");

  SetDevice("French", "fr");
  // Asking for a content file is what triggers the comparison with the stored language; changing
  // the device alone clears nothing.
  EXPECT_EQ(BackgroundControl::GetBonusFile(), "Data/frb");  // first run: the reset runs once
  EXPECT_EQ(PlayerPrefs::GetString("last_play_language"), "fr");
  // Stored after the first-run reset, which would have removed these words again.
  storeProgress();
  // Acts as a new launch: the preferences outlive it, which the checks below rely on.
  world.Restart();
  EXPECT_EQ(BackgroundControl::GetBonusFile(), "Data/frb");
  EXPECT_TRUE(progressKept()) << "same language, nothing cleared";

  SetDevice("German", "de");
  world.Restart();
  EXPECT_EQ(BackgroundControl::GetBonusFile(), "Data/deb");
  EXPECT_TRUE(progressGone());
  // The new language is stored along with the reset, so the next launch in German finds a match
  // and keeps its progress.
  EXPECT_EQ(PlayerPrefs::GetString("last_play_language"), "de");
  EXPECT_EQ(PlayerPrefs::GetInt("last_playing_order"), 7);
  EXPECT_EQ(PlayerPrefs::GetInt("current_unlock_level"), 7);
  EXPECT_EQ(PlayerPrefs::GetFloat("player_own_coins"), 321.f);
  EXPECT_EQ(PlayerPrefs::GetString("unmatched_level_word"), "EAT");
}

}  // namespace
