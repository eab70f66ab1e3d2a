#pragma once
// The FriBidi-based shaper behind engine::TextShaper: Arabic letters become their joined
// presentation forms, each line in visual order, ready to be drawn left to right.

#include <string>

namespace platform {

class ArabicShaper {
 public:
  // Text without Arabic letters comes back unchanged, byte for byte.
  static std::string Shape(const std::string& utf8);
  static bool HasArabic(const std::string& utf8);
};

// Makes engine::TextShaper::Shape use the Arabic shaper (the app at start-up, tests that need it).
void InstallArabicShaper();

}  // namespace platform
