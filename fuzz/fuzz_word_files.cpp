// The bonus-word texts (plain and compact), the special-word texts and the interface-text document
// of a content language.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzQuiet.h"
#include "game/content/WordDictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::QuietLog();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto bonus = game::WordDictionary::ParseBonusWords(text);
  const auto special = game::WordDictionary::ParseSpecialWords(text);
  // Both count one level per line of a plain text (a compact one holds its word list first).
  const bool compact = game::BonusWordTable::IsCompact(text);
  if (!compact && special.size() > bonus.size()) __builtin_trap();
  // Every level's list, its count and its look-up agree.
  for (std::int32_t level = 1; level <= static_cast<std::int32_t>(bonus.size()) && level <= 64; ++level) {
    const auto words = bonus.WordsOf(level);
    if (words.size() != bonus.CountOf(level)) __builtin_trap();
    if (!words.empty() && !bonus.Contains(level, words.back())) __builtin_trap();
  }
  // A compact pack that decodes without damage reads, as its plain text, to the same words.
  std::vector<std::string> problems;
  if (compact) {
    const std::string plainText = bonus.PlainText(&problems);
    if (problems.empty() && !game::BonusWordTable::IsCompact(plainText)) {
      const auto plain = game::BonusWordTable::Parse(plainText);
      if (plain.size() != bonus.size()) __builtin_trap();
      for (std::int32_t level = 1; level <= static_cast<std::int32_t>(plain.size()) && level <= 64; ++level)
        if (plain.WordsOf(level) != bonus.WordsOf(level)) __builtin_trap();
    }
  }
  (void)game::WordDictionary::ParseLanguageTexts(text);
  return 0;
}
