#pragma once
// The content language (picked from the device language, afresh at every call), the resource
// paths of its four content files, the language-change reset, and each chapter's theme: its
// background picture, colour and dark or light letters.

#include <atomic>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/SingleInstance.h"

namespace engine {
class Image;
}

namespace game {

class BackgroundControl : public engine::SingleInstance<BackgroundControl> {
 public:
  // Written by every prefix computation; read by views that show translated text (possibly
  // from the dictionary's loading thread).
  static inline std::atomic<bool> is_ar_language{false};
  static constexpr int MAX_BG_NUM = 70;
  static inline const std::string LAST_PLAY_LANGUAGE = "last_play_language";

  // The picture view of the screen this component lives on.
  engine::Image* backgroundImage = nullptr;

  // The device locale's language code, upper-cased ("FR"), or "" when it cannot be told.
  static std::string GetLanguageCode();
  // "fr_", "us_", ...: the content language; sets is_ar_language.
  static std::string GetLanguagePrefix();
  // The prefix without its underscore ("fr").
  static std::string GetLanguageCodeForFiles();

  static std::string GetLevelsFile();
  // Also notices a change of content language since the last run and clears the found words.
  static std::string GetBonusFile();
  static std::string GetSpecialFile();
  static std::string GetLanguageFile();

  static int bgIdxByLevel(int lvl);
  static engine::Color ColorByLevel(int lvl);
  static bool useBlackColor();
  // The background picture path of a level's theme ("bg/bgi6").
  static std::string BackgroundPictureForLevel(int lvl);

  // Shows the current level's theme picture in backgroundImage, untinted.
  void SetBackgrounImage();

  // Replaces the device language (the --language flag or the language setting). Accepts a
  // content code ("us", "fr", "ar"), an ISO 639 code ("en") or a locale ("fr_FR.UTF-8"); an empty
  // text goes back to the device. Returns false, keeping the device language, for a text that
  // names no language.
  static bool SetLanguageOverride(const std::string& text);
  static std::string LanguageOverride();

  // The theme colours, as six-digit RRGGBB texts, by theme index.
  static const std::string& ThemeColorHex(int themeIndex);
};

}  // namespace game
