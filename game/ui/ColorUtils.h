#pragma once
// Colour helpers: hexadecimal texts, blends, grey and saturation changes.

#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace game {

class ColorUtils {
 public:
  // "RRGGBBAA": four hexadecimal pairs; anything else gives opaque white.
  static engine::Color ParseHtml(const std::string& s);
  static engine::Color Convert(std::uint32_t rrggbbaa);
  static engine::Color ConvertInt(std::int32_t rrggbb);
  static engine::Color LerpColor(engine::Color c1, engine::Color c2, float t);
  static engine::Color Blend(engine::Color c1, engine::Color c2, float b1, float b2);
  static engine::Color Gray(engine::Color c);
  static engine::Color UpdateS(float s, engine::Color c);
  static float GetIntColor(float v);
  static bool SameColorValue(float v1, float v2);
  static bool Same1(engine::Color c1, engine::Color c2);
  static bool Same(engine::Color c1, engine::Color c2);
  static std::string ToHtmlRGBA(engine::Color c);
};

}  // namespace game
