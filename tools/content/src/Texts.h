#pragma once
// The interface-text file of a language: its keys, placeholders, and the merge with the tutorial words.

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tools::content {

// Every key the game reads, in the order the language files list them.
const std::vector<std::string>& TextKeys();
// The word that stands for the coin count in the Arabic free-coins text (the game swaps in the number).
inline constexpr std::string_view ArabicNumberWord =
    "\u0644\u0639\u0628\u0644\u0639\u0628\u0644\u0639\u0628\u0644\u0639\u0628";

// "{0}", "{1}", ... found in a text.
std::set<std::string> Placeholders(std::string_view text);

struct MergeResult {
  bool ok = false;
  std::string json;  // the final language file (UTF-8, keys in TextKeys order, trailing newline)
  std::string error;
};
// Adds "first_word" and "second_word" to the translated texts; keys outside TextKeys are dropped.
MergeResult MergeTexts(std::string_view translatedJson, const std::string& firstWord, const std::string& secondWord);

}  // namespace tools::content
