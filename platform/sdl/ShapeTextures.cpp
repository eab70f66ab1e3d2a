/*
 * Rasterises discs and rings on the CPU, uploads them as white textures and keeps them in a map
 * that owns them. Get builds an entry on first request and stamps it with the current frame;
 * EndFrame advances that counter and evicts by age. A pointer from Get therefore lasts only until
 * EndFrame removes its entry. The cache must be destroyed before its renderer.
 */
#include "platform/sdl/ShapeTextures.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {
namespace {
constexpr std::uint64_t kKeepFrames = 600;
constexpr float kSteps = 8;  // radii are kept to an eighth of a pixel
}  // namespace

ShapeTextures::~ShapeTextures() {
  for (auto& [key, d] : discs_)
    if (d.texture) SDL_DestroyTexture(d.texture);
}

ShapeTextures::Disc ShapeTextures::Make(float radius, float inner) {
  Disc d;
  // Leaves room for the outer half pixel of the ramp and keeps the side even: radius 10 gives 22.
  d.size = 2 * static_cast<int>(std::ceil(radius + 1));
  if (d.size > kMaxSize) return d;
  const int n = d.size;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
  SDL_PixelFormat* format = SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888);
  if (!format) return d;
  const float c = static_cast<float>(n) / 2;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Coverage of the pixel by a one-pixel ramp across each edge, measured at its centre.
      const float dx = static_cast<float>(x) + 0.5f - c, dy = static_cast<float>(y) + 0.5f - c;
      const float dist = std::sqrt(dx * dx + dy * dy);
      // A pixel centre 0.25 outside the radius gets coverage 0.25, stored as alpha 64.
      float a = std::clamp(radius - dist + 0.5f, 0.f, 1.f);
      if (inner > 0) a *= std::clamp(dist - inner + 0.5f, 0.f, 1.f);
      pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(n) + static_cast<std::size_t>(x)] =
          SDL_MapRGBA(format, 255, 255, 255, static_cast<Uint8>(std::lround(a * 255)));
    }
  SDL_FreeFormat(format);
  d.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, n, n);
  if (!d.texture) return d;
  SDL_UpdateTexture(d.texture, nullptr, pixels.data(), n * 4);
  SDL_SetTextureBlendMode(d.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(d.texture, SDL_ScaleModeLinear);
  return d;
}

const ShapeTextures::Disc* ShapeTextures::Get(float radius, float inner) {
  if (!(radius > 0) || radius + 1 > static_cast<float>(kMaxSize) / 2) return nullptr;
  // The texture is built from this rounded key, so 10.06 and 10 share one picture of radius 10.
  const std::pair<long, long> key{std::lround(radius * kSteps), inner > 0 ? std::lround(inner * kSteps) : 0};
  auto it = discs_.find(key);
  if (it == discs_.end())
    it = discs_.emplace(key, Make(static_cast<float>(key.first) / kSteps, static_cast<float>(key.second) / kSteps))
             .first;
  it->second.lastUse = frame_;
  return it->second.texture ? &it->second : nullptr;
}

void ShapeTextures::EndFrame() {
  ++frame_;
  if (discs_.size() <= 1024 && frame_ % 256 != 0) return;
  for (auto it = discs_.begin(); it != discs_.end();) {
    // An entry used in the frame just ended has age 1 and stays. The size is read again at each
    // step, so early eviction stops once 1024 remain.
    if (frame_ - it->second.lastUse > kKeepFrames || (discs_.size() > 1024 && frame_ - it->second.lastUse > 1)) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = discs_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform
