#pragma once
// Right-to-left text shaping for translated texts: joins Arabic letters into their presentation
// forms and puts them in visual order, so the renderer can draw the result left to right.
// The platform installs the real shaper at start-up; without one, text passes through unchanged.

#include <functional>
#include <string>

namespace engine {

class TextShaper {
 public:
  using ShapeFunction = std::function<std::string(const std::string& utf8)>;

  // The shaped, visual-order text; the input itself when no shaper is installed.
  static std::string Shape(const std::string& utf8);
  // Installs a shaper (an empty function uninstalls it).
  static void Install(ShapeFunction shaper);
  static bool IsInstalled();
};

}  // namespace engine
