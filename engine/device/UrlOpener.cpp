/*
 * Hands addresses to one installed opener function and percent-encodes text for use in them. Open
 * does not encode anything itself, so callers encode the parts before joining them into an
 * address.
 */
#include "engine/device/UrlOpener.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

UrlOpener::Opener& Current() {
  static UrlOpener::Opener opener;
  return opener;
}

}  // namespace

void UrlOpener::Install(Opener opener) { Current() = std::move(opener); }

bool UrlOpener::Installed() { return static_cast<bool>(Current()); }

bool UrlOpener::Open(const std::string& url) {
  // Only the scheme is logged: a mail body carries the player's id.
  const std::string scheme = url.substr(0, url.find(':'));
  if (!Current()) {
    Log::Error("UrlOpener: nothing can open " + scheme + " addresses here");
    return false;
  }
  if (!Current()(url)) {
    Log::Error("UrlOpener: the system could not open the " + scheme + " address");
    return false;
  }
  return true;
}

std::string UrlOpener::Encode(const std::string& text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  // The worst case is three output characters for each input byte.
  out.reserve(text.size() * 3);
  // Works on bytes, so a space becomes "%20" and a two-byte UTF-8 letter such as C3 A9 becomes
  // "%C3%A9". Unsigned char keeps c >> 4 within 0 to 15 for bytes above 127.
  for (unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '_' || c == '.' || c == '~';
    if (unreserved) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

}  // namespace engine
