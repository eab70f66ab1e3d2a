/*
 * Conversions between engine::Color, whose channels are floats with 1 as full, and hexadecimal
 * text or packed integers, together with channel arithmetic and two kinds of tolerant comparison.
 * The functions keep no state and return new values. Text is read through HexPair one channel at a
 * time; Same goes the other way and compares the written texts, while Same1 compares channel by
 * channel through GetIntColor.
 */
#include "game/ui/ColorUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {
namespace {
// Reads two digits of either case: "7F" gives 7 * 16 + 15 = 127. The caller must make sure that at
// + 1 is inside the string; -1 marks a character that is not a hexadecimal digit.
int HexPair(const std::string& s, std::size_t at) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  int hi = digit(s[at]), lo = digit(s[at + 1]);
  return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}
}  // namespace

engine::Color ColorUtils::ParseHtml(const std::string& s) {
  // Guards the fixed reads of characters 0 to 7; characters after the eighth are ignored. A
  // leading '#' is no digit, so such a text ends up white as well.
  if (s.size() < 8) return engine::Color::White();
  int v[4];
  for (int i = 0; i < 4; ++i) {
    v[i] = HexPair(s, static_cast<std::size_t>(i) * 2);
    if (v[i] < 0) return engine::Color::White();
  }
  return {v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
}

// Red sits in the highest byte and alpha in the lowest: 0xFF8000FF becomes (1, 0.502, 0, 1).
engine::Color ColorUtils::Convert(std::uint32_t u) {
  return {((u >> 24) & 0xFF) / 255.f, ((u >> 16) & 0xFF) / 255.f, ((u >> 8) & 0xFF) / 255.f, (u & 0xFF) / 255.f};
}

engine::Color ColorUtils::ConvertInt(std::int32_t i) {
  // The top byte is ignored and alpha is fixed at 1, so -1 gives opaque white.
  auto u = static_cast<std::uint32_t>(i);
  return {((u >> 16) & 0xFF) / 255.f, ((u >> 8) & 0xFF) / 255.f, (u & 0xFF) / 255.f, 1.f};
}

engine::Color ColorUtils::LerpColor(engine::Color c1, engine::Color c2, float t) {
  return engine::Color::Lerp(c1, c2, t);
}

// The weights are neither normalised nor clamped: 1 and 1 add the colours, and channels may pass
// 1.
engine::Color ColorUtils::Blend(engine::Color c1, engine::Color c2, float b1, float b2) {
  return {c1.r * b1 + c2.r * b2, c1.g * b1 + c2.g * b2, c1.b * b1 + c2.b * b2, c1.a * b1 + c2.a * b2};
}

// Plain mean of the channels, without weighting for perceived brightness; alpha is kept.
engine::Color ColorUtils::Gray(engine::Color c) {
  float g = (c.r + c.g + c.b) / 3.f;
  return {g, g, g, c.a};
}

engine::Color ColorUtils::UpdateS(float s, engine::Color c) {
  // RGB -> HSV, new saturation, back.
  float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
  float h = 0, v = mx, d = mx - mn;
  // A grey has no hue, so h stays 0 and raising its saturation tints it red.
  if (d > 0) {
    if (mx == c.r)
      h = std::fmod((c.g - c.b) / d, 6.f);
    else if (mx == c.g)
      h = (c.b - c.r) / d + 2;
    else
      h = (c.r - c.g) / d + 4;
    h /= 6;
    // When red is largest and blue exceeds green the hue is negative: (1, 0, 0.5) gives -0.5 / 6,
    // wrapped to about 0.917, which is sector 5 below.
    if (h < 0) h += 1;
  }
  s = std::clamp(s, 0.f, 1.f);
  float hh = h * 6, f = hh - std::floor(hh);
  float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  // Each sixth of the hue circle has its own order of channels; the % 6 brings a hue of exactly 1
  // back to sector 0.
  switch (static_cast<int>(std::floor(hh)) % 6) {
    case 0:
      return {v, t, p, c.a};
    case 1:
      return {q, v, p, c.a};
    case 2:
      return {p, v, t, c.a};
    case 3:
      return {p, q, v, c.a};
    case 4:
      return {t, p, v, c.a};
    default:
      return {v, p, q, c.a};
  }
}

// Cuts to thousandths before scaling to 0..255, so 0.5 gives 127.5.
float ColorUtils::GetIntColor(float v) { return std::trunc(v * 1000.f) * 0.255f; }

bool ColorUtils::SameColorValue(float v1, float v2) {
  // The fraction is dropped too: 0.5 and 0.501 both come to 127 and count as equal.
  return static_cast<int>(GetIntColor(v1)) == static_cast<int>(GetIntColor(v2));
}

bool ColorUtils::Same1(engine::Color a, engine::Color b) {
  return SameColorValue(a.r, b.r) && SameColorValue(a.g, b.g) && SameColorValue(a.b, b.b) && SameColorValue(a.a, b.a);
}

std::string ColorUtils::ToHtmlRGBA(engine::Color c) {
  // Clamping keeps every channel at two digits, which the nine-character buffer depends on. Halves
  // round up, so 0.5 is written as 80.
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
  char buf[9];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return buf;
}

// Equal means equal after clamping and rounding to bytes, so a channel of 1.2 matches one of 1.
bool ColorUtils::Same(engine::Color a, engine::Color b) { return ToHtmlRGBA(a) == ToHtmlRGBA(b); }

}  // namespace game
