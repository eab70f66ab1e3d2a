#pragma once
// The content languages: code, alphabet of stored (upper-case) letters and the least number of playable levels.

#include <string>
#include <string_view>
#include <vector>

namespace tools::content {

struct Language {
  std::string code;         // "fr"
  std::string name;         // "French"
  std::u32string alphabet;  // every letter a wheel or an answer may hold
  int minLevels = 0;        // playable levels the list must offer

  bool HasLetter(char32_t c) const { return alphabet.find(c) != std::u32string::npos; }
  bool IsArabic() const { return code == "ar"; }
};

const std::vector<Language>& Languages();
const Language* FindLanguage(std::string_view code);

}  // namespace tools::content
