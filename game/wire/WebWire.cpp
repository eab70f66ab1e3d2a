/*
 * Converts byte strings to and from Base64 and URL escaping, then chains these steps to scramble
 * and restore a summary. Text flows through encoding, reversal and escaping on the way out, and
 * through the opposite steps in the opposite order on the way back. The functions share no
 * changing state; only Base64Decode can reject its input, and UnscrambleSummary passes that
 * failure on.
 */
#include "game/wire/WebWire.h"

#include <cstdint>
#include <string_view>

namespace game::wire {
namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Returns -1 for a character that is not a hexadecimal digit, which Unescape uses to leave a
// malformed escape as it is.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Unescape(const std::string& text, bool plusIsSpace) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+' && plusIsSpace) {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      // "%2F" gives 2 * 16 + 15 = 47, the byte for '/'. Decoded bytes are not scanned again, so
      // "%2541" becomes "%41" and not "A".
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string Base64Encode(const std::string& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  // Goes through unsigned char because a plain char may be signed, and a byte above 127 would then
  // spread one bits over its neighbours in v.
  auto byte = [&bytes](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[k])); };
  for (; i + 2 < bytes.size(); i += 3) {
    const std::uint32_t v = (byte(i) << 16) | (byte(i + 1) << 8) | byte(i + 2);
    out += Alphabet[(v >> 18) & 63];
    out += Alphabet[(v >> 12) & 63];
    out += Alphabet[(v >> 6) & 63];
    out += Alphabet[v & 63];
  }
  // One byte is left over: its 8 bits fill two characters, the second padded with zero bits. "M"
  // (77) gives indexes 19 and 16, so "TQ==".
  if (i + 1 == bytes.size()) {
    const std::uint32_t v = byte(i) << 16;
    out += Alphabet[(v >> 18) & 63];
    out += Alphabet[(v >> 12) & 63];
    out += "==";
  } else if (i + 2 == bytes.size()) {
    const std::uint32_t v = (byte(i) << 16) | (byte(i + 1) << 8);
    out += Alphabet[(v >> 18) & 63];
    out += Alphabet[(v >> 12) & 63];
    out += Alphabet[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

std::optional<std::string> Base64Decode(const std::string& text) {
  // An empty text passes this test and decodes to an empty string, which differs from nullopt.
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    std::uint32_t v = 0;
    int padding = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const char c = text[i + k];
      std::size_t d;
      if (c == '=') {
        // Padding only at the very end, and at most two.
        if (i + 4 != text.size() || k < 2) return std::nullopt;
        ++padding;
        d = 0;
      } else {
        // Once a '=' has been seen, the rest of the group must be '=' too, so "TQ=A" is refused.
        if (padding) return std::nullopt;
        d = Alphabet.find(c);
        if (d == std::string_view::npos) return std::nullopt;
      }
      // Padding still shifts in six zero bits, so the bytes sit at the same places in v for a
      // short group as for a full one.
      v = (v << 6) | static_cast<std::uint32_t>(d);
    }
    out += static_cast<char>((v >> 16) & 0xFF);
    if (padding < 2) out += static_cast<char>((v >> 8) & 0xFF);
    if (padding < 1) out += static_cast<char>(v & 0xFF);
  }
  return out;
}

std::string UrlEscape(const std::string& text) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '(' || c == ')' ||
        c == '*' || c == '-' || c == '.' || c == '_' || c == '~') {
      out += ch;
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string UrlUnescape(const std::string& text) { return Unescape(text, true); }

std::string PercentDecode(const std::string& text) { return Unescape(text, false); }

std::string ReverseBeforePadding(const std::string& text) {
  const auto pad = text.find('=');
  // Without a '=' pad is npos, and substr then takes the whole text.
  std::string head = text.substr(0, pad);
  std::string out(head.rbegin(), head.rend());
  if (pad != std::string::npos) out += text.substr(pad);
  return out;
}

// For "M" the steps give "TQ==", then "QT==", then "QT%3d%3d". Escaping comes last because Base64
// can contain '+', '/' and '='.
std::string ScrambleSummary(const std::string& text) { return UrlEscape(ReverseBeforePadding(Base64Encode(text))); }

std::optional<std::string> UnscrambleSummary(const std::string& text) {
  return Base64Decode(ReverseBeforePadding(UrlUnescape(text)));
}

}  // namespace game::wire
