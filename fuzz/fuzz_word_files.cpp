// The bonus-word and special-word texts and the interface-text document of a content language.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzQuiet.h"
#include "game/content/WordDictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::QuietLog();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto bonus = game::WordDictionary::ParseBonusWords(text);
  const auto special = game::WordDictionary::ParseSpecialWords(text);
  if (special.size() > bonus.size()) __builtin_trap();  // both count one level per line
  (void)game::WordDictionary::ParseLanguageTexts(text);
  return 0;
}
