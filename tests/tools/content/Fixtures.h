#pragma once
// Small languages, texts and asset folders the content-tool tests build their cases from.

#include <filesystem>
#include <string>

#include "tools/content/src/Languages.h"

namespace tools::content::test {

// A Latin-alphabet language that needs only one playable level, so fixtures stay a few lines long.
inline Language TinyLanguage(std::string code = "xx") {
  Language lang;
  lang.code = std::move(code);
  lang.name = "Tiny";
  lang.alphabet = U"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  lang.minLevels = 1;
  return lang;
}

// Four levels: one playable plus the three lines the game never plays.
inline constexpr const char* GoodLevels =
    "TAE-ATE;EAT;TEA\n"
    "TRAP-ART;PAR;RAP;TRAP;PART\n"
    "GDOS-DOG;GOD;DOGS;GODS\n"
    "NEWT-NET;TEN;WENT;NEWT";
inline constexpr const char* GoodBonus = "TAE-ETA\nTRAP-APT;PAT;TAP;RAPT\nGDOS-SOD\nNEWT-WEN;WET";
inline constexpr const char* GoodSpecial = "TAE\nTRAP-part\nGDOS-DOGS\nNEWT";

// Every key with a plain text; level_x, collect_x and the others with a number keep "{0}".
std::string TextsJson(const std::string& firstWord = "EAT", const std::string& secondWord = "TEA", bool arabic = false);

// A temporary folder removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path; }

 private:
  std::filesystem::path path;
};

// Writes a complete, valid asset folder for `code` (and the English file beside it).
void WriteAssets(const std::filesystem::path& assets, const std::string& code);

}  // namespace tools::content::test
