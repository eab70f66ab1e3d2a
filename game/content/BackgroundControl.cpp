/*
 * Works out the content language and the level theme, and builds resource paths from both. The
 * language comes from the override if one is set, otherwise from the device; it becomes a prefix,
 * then a file code, then a path. Themes come from the level number through bgIdxByLevel, which the
 * colour, the picture and the letter shade all share. The override is guarded by a mutex. Asking
 * for the bonus file also stores the language and may clear progress, so it is not a plain getter.
 */
#include "game/content/BackgroundControl.h"

#include <array>
#include <cctype>
#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/draw/Drawables.h"
#include "engine/store/PreferenceStore.h"
#include "game/services/GameConfig.h"
#include "game/state/GameData.h"
#include "game/state/KeptLevelProgress.h"
#include "game/ui/ColorUtils.h"

namespace game {
namespace {

// The array size is fixed at MAX_BG_NUM: an extra entry fails to compile, but a missing one would
// leave an empty colour at the end.
const std::array<std::string, BackgroundControl::MAX_BG_NUM> ThemeColors = {
    "06b22d", "d70029", "fe5a15", "00a0e9", "e61b7b", "ff8700", "ba4ef3", "00af11", "fb661d", "007eff",  //
    "39adb6", "e80000", "09b00d", "f36772", "ff9300", "e81ad2", "1ae8ac", "da0053", "f86639", "00af11",  //
    "10eea7", "d50014", "00a0e9", "09b00d", "5e2edf", "d91291", "ff9300", "d8003e", "cc0aa7", "00a0e9",  //
    "ff8700", "bf0000", "720fdc", "ba4ef3", "fe9627", "007eff", "f56655", "007eff", "00bb8d", "ff8700",  //
    "d70029", "39adb6", "fe9627", "1e65f6", "cf50ff", "04b54d", "da0053", "fe9627", "f913eb", "1decf4",  //
    "ff9300", "d40000", "e61b7b", "00cf25", "45b5be", "fd5286", "fe5a15", "7c00db", "e61b7b", "0073ff",  //
    "1fdcda", "d8003e", "f88811", "d40000", "0d8ef2", "09b00d", "d20e9c", "ff8700", "cf50ff", "06cec2",
};

// Keyed by English language names. A language absent here falls through to "us_" unless
// GetLanguagePrefix catches it by its code.
const std::map<std::string, std::string>& PrefixBySystemLanguage() {
  static const std::map<std::string, std::string> table = {
      {"Afrikaans", "af_"}, {"Arabic", "ar_"},     {"Bulgarian", "bg_"}, {"Czech", "cs_"},      {"Danish", "da_"},
      {"Dutch", "nl_"},     {"Finnish", "fi_"},    {"French", "fr_"},    {"German", "de_"},     {"Greek", "el_"},
      {"Hungarian", "hu_"}, {"Indonesian", "id_"}, {"Italian", "it_"},   {"Lithuanian", "lt_"}, {"Norwegian", "no_"},
      {"Polish", "pl_"},    {"Portuguese", "pt_"}, {"Romanian", "ro_"},  {"Russian", "ru_"},    {"Slovak", "sk_"},
      {"Slovenian", "sl_"}, {"Spanish", "es_"},    {"Swedish", "sv_"},   {"Turkish", "tr_"},
  };
  return table;
}

std::string Upper(std::string s) {
  // The cast matters: toupper is undefined for negative values, which bytes of non-ASCII text can
  // be where char is signed.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Both texts are set and cleared together under the mutex, so a reader never sees one without the
// other.
struct Override {
  std::mutex mutex;
  std::string text;     // as given
  std::string isoCode;  // lower-case language code; empty: no override
};
Override& TheOverride() {
  static Override o;
  return o;
}

// "fr_FR.UTF-8@euro" -> "fr"; "pt-BR" -> "pt"; "us" (the English content code) -> "en".
std::string IsoCodeFromText(const std::string& text) {
  std::string lang;
  for (char c : text) {
    if (c == '_' || c == '.' || c == '@' || c == '-') break;
    lang += c;
  }
  lang = Lower(lang);
  // Only the form is checked: "french" is too long and gives an empty text, while an unknown pair
  // such as "xx" passes.
  if (lang.size() < 2 || lang.size() > 3) return "";
  for (char c : lang)
    if (c < 'a' || c > 'z') return "";
  if (lang == "us") return "en";
  return lang;
}

// Copies the code out under the lock, so callers work on their own text. Without an override the
// argument stays untouched.
bool OverrideCode(std::string& isoCode) {
  std::lock_guard lock(TheOverride().mutex);
  if (TheOverride().isoCode.empty()) return false;
  isoCode = TheOverride().isoCode;
  return true;
}

std::string SystemLanguage() {
  std::string iso;
  // The override code is turned into a language name so that one prefix table serves both sources.
  if (OverrideCode(iso)) return engine::Device::LanguageNameForCode(iso);
  return engine::Device::SystemLanguage();
}

}  // namespace

bool BackgroundControl::SetLanguageOverride(const std::string& text) {
  // The mutex is not recursive, so nothing called while it is held may come back through
  // OverrideCode or LanguageOverride.
  std::lock_guard lock(TheOverride().mutex);
  if (text.empty()) {
    TheOverride().text.clear();
    TheOverride().isoCode.clear();
    return true;
  }
  std::string iso = IsoCodeFromText(text);
  if (iso.empty()) {
    engine::Log::Warning("BackgroundControl: \"" + text + "\" names no language; the device language stays");
    return false;
  }
  TheOverride().text = text;
  TheOverride().isoCode = iso;
  return true;
}

std::string BackgroundControl::LanguageOverride() {
  std::lock_guard lock(TheOverride().mutex);
  return TheOverride().text;
}

std::string BackgroundControl::GetLanguageCode() {
  std::string iso;
  if (OverrideCode(iso)) return Upper(iso);
  return Upper(engine::Device::LocaleLanguageCode());
}

std::string BackgroundControl::GetLanguagePrefix() {
  is_ar_language = false;
  std::string prefix = "us_";
  auto it = PrefixBySystemLanguage().find(SystemLanguage());
  if (it != PrefixBySystemLanguage().end()) prefix = it->second;
  if (prefix == "ar_") is_ar_language = true;
  // Three languages have no entry in the table and are told by code instead. An override of "hr"
  // that matched no table name becomes "HR" here and gives "hr_".
  if (prefix == "us_") {
    const std::string code = GetLanguageCode();
    if (code == "MS")
      prefix = "ms_";
    else if (code == "AZ")
      prefix = "az_";
    else if (code == "HR")
      prefix = "hr_";
  }
  return prefix;
}

std::string BackgroundControl::GetLanguageCodeForFiles() {
  std::string prefix = GetLanguagePrefix();
  std::string code;
  for (char c : prefix)
    if (c != '_') code += c;
  return code;
}

// For French the code is "fr" and the path "Data/frl"; the other content files differ in folder
// and last letter.
std::string BackgroundControl::GetLevelsFile() { return "Data/" + GetLanguageCodeForFiles() + "l"; }

std::string BackgroundControl::GetBonusFile() {
  const std::string code = GetLanguageCodeForFiles();
  // The stored code must be read before it is overwritten, or the comparison below could never see
  // a change. A second call in the same language finds equal codes and clears nothing.
  const std::string last = engine::PlayerPrefs::GetString(LAST_PLAY_LANGUAGE, "");
  engine::PlayerPrefs::SetString(LAST_PLAY_LANGUAGE, code);
  if (last != code) {
    // Found words belong to one language's levels; the level number and the coins do not.
    GameData::TryResetMatchedWord();
    GameData::TryResetDictionaryBonus();
    KeptLevelProgress::Drop();
  }
  return "Data/" + code + "b";
}

std::string BackgroundControl::GetSpecialFile() { return "Data/" + GetLanguageCodeForFiles() + "s"; }
std::string BackgroundControl::GetLanguageFile() { return "Language/" + GetLanguageCodeForFiles() + "t"; }

int BackgroundControl::bgIdxByLevel(int lvl) {
  // Levels count from 1. The wider type keeps the subtraction from overflowing at the lowest int.
  const long long a = static_cast<long long>(lvl) - 1;
  int index;
  // Levels 1 to 5 share theme 0 and 6 to 10 theme 1; then each theme lasts ten levels up to level
  // 50, and twenty from level 51. Level 75 gives a = 74, and (74 - 50) / 20 + 6 = 7.
  if (a < 5)
    index = 0;
  else if (a < 10)
    index = 1;
  else if (a < 20)
    index = 2;
  else if (a < 30)
    index = 3;
  else if (a < 40)
    index = 4;
  else if (a < 50)
    index = 5;
  else
    index = static_cast<int>((a - 50) / 20 + 6);
  // In test mode a non-negative bgindex replaces the computed theme; a negative one leaves it
  // alone.
  if (GameConfig::TestMode && GameConfig::bgindex >= 0) index = GameConfig::bgindex;
  // Themes start over after the last one: level 1331 computes 70, which wraps to 0.
  return index % MAX_BG_NUM;
}

const std::string& BackgroundControl::ThemeColorHex(int themeIndex) {
  int i = themeIndex % MAX_BG_NUM;
  // The remainder keeps the sign of a negative index, so -1 stays -1 and becomes 69 here.
  if (i < 0) i += MAX_BG_NUM;
  return ThemeColors[static_cast<std::size_t>(i)];
}

engine::Color BackgroundControl::ColorByLevel(int lvl) {
  // The added "ff" is the alpha, making the six-digit colour opaque.
  return ColorUtils::ParseHtml(ThemeColorHex(bgIdxByLevel(lvl)) + "ff");
}

bool BackgroundControl::useBlackColor() {
  // Goes by the last playing level. The themes listed return false: theme 7, for one, covers
  // levels 71 to 90.
  switch (bgIdxByLevel(GameData::TryGetLastPlayingLevelOrder())) {
    case 7:
    case 13:
    case 16:
    case 29:
    case 31:
    case 49:
    case 54:
    case 67:
    case 69:
      return false;
    default:
      return true;
  }
}

std::string BackgroundControl::BackgroundPictureForLevel(int lvl) {
  return "bg/bgi" + std::to_string(bgIdxByLevel(lvl));
}

void BackgroundControl::SetBackgrounImage() {
  if (!backgroundImage) {
    engine::Log::Warning("BackgroundControl: no background picture view to set");
    return;
  }
  // A tint left from earlier would otherwise colour the new picture.
  backgroundImage->SetColor(engine::Color::White());
  backgroundImage->SetPicture(BackgroundPictureForLevel(GameData::TryGetLastPlayingLevelOrder()));
}

}  // namespace game
