#pragma once
// The content languages: code, alphabet of stored (upper-case) letters and the least number of playable levels.

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tools::content {

// Denied stems with the endings and clitics they take, as the word pipeline decided them.
struct DenyRules {
  std::set<std::u32string> stems;  // take one chain of endings (up to `depth` of them)
  std::set<std::u32string> exact;  // short entries: as written, or with a plural ending
  std::set<std::u32string> ok;     // reviewed as ordinary words
  std::set<std::u32string> suffixes, shortSuffixes;
  std::vector<std::u32string> prefixes;  // clitics written before the word (Arabic article, and, with)
  int depth = 1;

  bool IsDenied(std::u32string_view word) const;
};

struct Language {
  std::string code;         // "fr"
  std::string name;         // "French"
  std::u32string alphabet;  // every letter a wheel or an answer may hold
  int minLevels = 0;        // playable levels the list must offer
  DenyRules deny;
  std::set<std::u32string> functionWords;  // the most frequent words: at most one per level after the first ten

  bool HasLetter(char32_t c) const { return alphabet.find(c) != std::u32string::npos; }
  bool IsArabic() const { return code == "ar"; }
  bool IsLatin() const { return HasLetter(U'A') && HasLetter(U'Z'); }
  // The form repetition is counted by: an Arabic word and its form with the article are one answer.
  std::u32string AnswerKey(std::u32string_view word) const;
};

const std::vector<Language>& Languages();
const Language* FindLanguage(std::string_view code);

}  // namespace tools::content
