#include "game/content/TextCase.h"

#include <utf8proc.h>

#include "game/content/Utf16.h"

namespace game {

char16_t ToUpperUnit(char16_t unit) {
  if (unit >= 0xD800 && unit <= 0xDFFF) return unit;  // half of a pair: left alone
  const utf8proc_int32_t upper = utf8proc_toupper(static_cast<utf8proc_int32_t>(unit));
  // A capital outside the basic plane would change the letter's length.
  return upper > 0 && upper <= 0xFFFF && !(upper >= 0xD800 && upper <= 0xDFFF) ? static_cast<char16_t>(upper) : unit;
}

char16_t ToUpperUnitIn(char16_t unit, std::string_view languageCode) {
  if (unit == u'i' && (languageCode == "tr" || languageCode == "az")) return u'\u0130';
  return ToUpperUnit(unit);
}

std::u16string ToUpper(std::u16string_view word) {
  std::u16string out(word);
  for (char16_t& unit : out) unit = ToUpperUnit(unit);
  return out;
}

std::string ToUpperUtf8(std::string_view word) { return ToUtf8(ToUpper(ToUtf16(word))); }

}  // namespace game
