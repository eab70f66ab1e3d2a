// The readers of stored preference texts: dates, 64-bit numbers and comma lists.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzQuiet.h"
#include "game/content/Utf16.h"
#include "game/state/GUIPreferences.h"
#include "game/state/GameData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::QuietLog();
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (auto date = game::GUIPreferences::ParseDate(text)) {
    // A date that reads must write and read back as the same date.
    auto again = game::GUIPreferences::ParseDate(game::GUIPreferences::FormatDate(*date));
    if (!again || game::GUIPreferences::FormatDate(*again) != game::GUIPreferences::FormatDate(*date)) __builtin_trap();
  }
  if (auto number = game::GUIPreferences::ParseLong(text)) {
    if (game::GUIPreferences::ParseLong(std::to_string(*number)) != number) __builtin_trap();
  }
  const auto list = game::GameData::stringToList(text);
  if (!text.empty() && game::GameData::arrayToString(list) != text) __builtin_trap();
  (void)game::GameData::stringToList16(game::ToUtf16(text));
  return 0;
}
