#pragma once
// Words are sequences of UTF-16 code units: one code unit per wheel letter, and lengths and the
// answer order count code units. Files, preferences and labels hold UTF-8; these convert.

#include <string>
#include <string_view>

namespace game {

// Malformed UTF-8 (a stray continuation byte, a cut sequence, an over-long form, a surrogate)
// becomes U+FFFD per bad sequence; nothing is dropped silently.
std::u16string ToUtf16(std::string_view utf8);
// An unpaired surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view utf16);

}  // namespace game
