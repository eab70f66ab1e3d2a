/*
 * Measures a colour's luminance from linearised sRGB channels and darkens it in small steps until
 * it meets the limit.
 */
#include "game/screens/ThemeColors.h"

#include <cmath>

namespace game {
namespace {

float Linear(float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); }

}  // namespace

float ThemeColors::Luminance(engine::Color c) {
  return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

engine::Color ThemeColors::Readable(engine::Color c) {
  // White takes 11 steps and ends near 0.57 per channel.
  for (int i = 0; i < 24 && Luminance(c) > kMaxLuminance; ++i) {
    c.r *= 0.95f;
    c.g *= 0.95f;
    c.b *= 0.95f;
  }
  return c;
}

}  // namespace game
