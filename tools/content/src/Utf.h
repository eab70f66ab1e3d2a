#pragma once
// UTF-8 decoding and simple (one code point to one code point) upper-casing, as the game compares words.

#include <string>
#include <string_view>
#include <vector>

namespace tools::content {

// Decodes UTF-8 into code points; false (and a partial result) on a malformed sequence.
bool DecodeUtf8(std::string_view text, std::u32string& out);
std::string EncodeUtf8(std::u32string_view text);
// Length in UTF-16 code units, the unit of a wheel letter.
std::size_t Utf16Length(std::u32string_view text);
char32_t ToUpper(char32_t c);
std::u32string ToUpper(std::u32string_view text);
// Splits at every separator; empty pieces are kept, like the game's readers do.
std::vector<std::string_view> Split(std::string_view text, char separator);

}  // namespace tools::content
