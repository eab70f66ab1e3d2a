#pragma once
// Discs and rings drawn once per size into small textures with exact edge coverage, so curves
// look the same on every renderer (SDL's software renderer snaps triangle corners to whole
// pixels, which makes fine geometry look faceted). Cached by radius and dropped when unused.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <utility>

namespace platform {

class ShapeTextures {
 public:
  struct Disc {
    SDL_Texture* texture = nullptr;
    int size = 0;  // square side in pixels; the centre is at size / 2
    std::uint64_t lastUse = 0;
  };

  explicit ShapeTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~ShapeTextures();
  ShapeTextures(const ShapeTextures&) = delete;
  ShapeTextures& operator=(const ShapeTextures&) = delete;

  // A white disc of a radius in pixels, or a ring when inner > 0; nullptr when too large (or SDL
  // fails), and the caller then draws geometry instead.
  const Disc* Get(float radius, float inner = 0);
  void EndFrame();
  std::size_t Size() const { return discs_.size(); }

  static constexpr int kMaxSize = 2048;

 private:
  Disc Make(float radius, float inner);

  SDL_Renderer* renderer_;
  std::map<std::pair<long, long>, Disc> discs_;
  std::uint64_t frame_ = 0;
};

}  // namespace platform
