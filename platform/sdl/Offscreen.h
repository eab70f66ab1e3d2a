#pragma once
// Rendering without a window: SDL's software renderer drawing into a memory surface, for
// screenshots and pixel tests. The pixels are the same on every machine (no GPU involved).

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class World;
}

namespace platform {

class SdlRenderer;

class Offscreen {
 public:
  // A canvas of size pixels (rounded). Check Ok(): false (logged) when SDL cannot make it.
  explicit Offscreen(engine::Vec2 size);
  // In another 32-bit pixel format (an SDL_PIXELFORMAT_ value): a window's own, so that drawing
  // costs what it costs there (benchmarks).
  Offscreen(engine::Vec2 size, std::uint32_t pixelFormat);
  ~Offscreen();
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;

  bool Ok() const { return renderer_ != nullptr; }
  int Width() const;
  int Height() const;
  void Render(const engine::World& world);
  // RGBA of a canvas pixel, counted from the bottom-left (the engine's y up).
  std::array<std::uint8_t, 4> Pixel(int x, int y) const;
  bool SavePng(const std::string& path) const;
  void SetClearColor(engine::Color c);
  // False when no font could be opened (texts then draw nothing).
  bool HasFonts() const;
  SdlRenderer& Renderer() { return *renderer_; }

 private:
  struct Surface;
  std::unique_ptr<Surface> surface_;
  std::unique_ptr<SdlRenderer> renderer_;
};

// Renders the world at size into a PNG file. When the world's screen size differs, it is set and
// one frame runs first so that layouts fitted to the screen follow. False (logged) on failure.
bool RenderToPng(engine::World& world, const std::string& path, engine::Vec2 size);

}  // namespace platform
