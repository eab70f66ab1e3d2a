#pragma once
// Opens an address outside the game: a web page in the default browser, a "mailto:" address in the
// mail program. The platform installs the real opener (the desktop's through SDL); tests install
// a recorder. Without one nothing opens and Open says so.

#include <functional>
#include <string>

namespace engine {

class UrlOpener {
 public:
  // True when the address was handed to the system.
  using Opener = std::function<bool(const std::string& url)>;
  static void Install(Opener opener);
  static bool Installed();
  // False (with an error line naming the address) when nothing opened it.
  static bool Open(const std::string& url);
  // The percent-encoded form of text for a URL's query (RFC 3986 unreserved characters kept).
  static std::string Encode(const std::string& text);
};

}  // namespace engine
