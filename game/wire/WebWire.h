#pragma once
// The text forms the game and its web server exchange: standard Base64, the query escaping the
// game writes, and the keyless scrambling of the player summary (Base64, the part before the
// padding reversed, escaped). Pure functions with no dependency, so the server links them too and
// both sides agree byte for byte.

#include <optional>
#include <string>

namespace game::wire {

// Standard alphabet with '+' and '/', '=' padding.
std::string Base64Encode(const std::string& bytes);
// Nothing for a length that is not a multiple of 4, a character outside the alphabet or padding
// anywhere but the end.
std::optional<std::string> Base64Decode(const std::string& text);

// Byte by byte: letters, digits and ( ) * - . _ ~ stay, a space becomes '+', everything else
// "%xx" in lower-case hexadecimal.
std::string UrlEscape(const std::string& text);
// '+' reads as a space; "%xx" in either case is the byte; a '%' not followed by two hexadecimal
// digits stays as it is.
std::string UrlUnescape(const std::string& text);
// Percent escapes only: a '+' stays a '+'. For query values that are Base64 texts, where a space
// never occurs and a '+' sent unescaped still means '+'.
std::string PercentDecode(const std::string& text);

// The part before the first '=' reversed byte by byte, the rest kept (the whole text when there
// is no '='). Its own inverse.
std::string ReverseBeforePadding(const std::string& text);

std::string ScrambleSummary(const std::string& text);
// The inverse of ScrambleSummary; nothing when the text is not a scrambled summary.
std::optional<std::string> UnscrambleSummary(const std::string& text);

}  // namespace game::wire
