#pragma once
// Upper-casing of words. Picked words, flying letters and star words are compared and shown in
// upper case; the content is stored in final upper case, so simple one-to-one mappings suffice.
// A letter keeps its length: one code unit stays one code unit (a wheel letter is one code unit).

#include <string>
#include <string_view>

namespace game {

char16_t ToUpperUnit(char16_t unit);
std::u16string ToUpper(std::u16string_view word);
// A letter the player typed, upper-cased as the content language writes it: Turkish and
// Azerbaijani keep the dot ('i' is 'İ', 'ı' is 'I'); every other language as ToUpperUnit.
char16_t ToUpperUnitIn(char16_t unit, std::string_view languageCode);
std::string ToUpperUtf8(std::string_view word);

}  // namespace game
