/*
 * Converts between UTF-8 and code points through utf8proc, and cuts text into pieces without
 * copying it.
 */
#include "tools/content/src/Utf.h"

#include <utf8proc.h>

namespace tools::content {

bool DecodeUtf8(std::string_view text, std::u32string& out) {
  out.clear();
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  utf8proc_ssize_t pos = 0;
  const auto size = static_cast<utf8proc_ssize_t>(text.size());
  while (pos < size) {
    utf8proc_int32_t cp = 0;
    utf8proc_ssize_t n = utf8proc_iterate(bytes + pos, size - pos, &cp);
    // An error comes back as a negative length; stopping at zero as well keeps the loop from
    // running forever.
    if (n <= 0) return false;
    out.push_back(static_cast<char32_t>(cp));
    pos += n;
  }
  return true;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) {
    utf8proc_uint8_t buf[4];
    // Gives the number of bytes written, 1 to 4, or 0 for a value beyond the Unicode range, which
    // then adds nothing.
    utf8proc_ssize_t n = utf8proc_encode_char(static_cast<utf8proc_int32_t>(c), buf);
    out.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n));
  }
  return out;
}

std::size_t Utf16Length(std::u32string_view text) {
  std::size_t n = 0;
  // Code points above 0xFFFF take a surrogate pair in UTF-16: U+1F600 adds 2, U+0041 adds 1.
  for (char32_t c : text) n += c > 0xFFFF ? 2 : 1;
  return n;
}

char32_t ToUpper(char32_t c) { return static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(c))); }

std::u32string ToUpper(std::u32string_view text) {
  std::u32string out(text);
  for (auto& c : out) c = ToUpper(c);
  return out;
}

// The views point into text, so its storage must outlive them. The result always has at least one
// piece, even for an empty text, so callers can read element 0 unchecked; "a;" split at ';' gives
// "a" and an empty piece.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (true) {
    std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      out.push_back(text.substr(start));
      return out;
    }
    out.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

}  // namespace tools::content
