/*
 * Draws a world into a memory surface through SDL's software renderer and reads the result back as
 * single pixels or a PNG. The constructor builds the surface, the SDL renderer on it and then the
 * SdlRenderer, and each stage needs the one before. Render fills the surface that Pixel and
 * SavePng read, so it has to come first.
 */
#include "platform/sdl/Offscreen.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "platform/sdl/SdlRenderer.h"

namespace platform {

// The renderer draws into pixels, so it is destroyed before the surface is freed.
struct Offscreen::Surface {
  SDL_Surface* pixels = nullptr;
  SDL_Renderer* renderer = nullptr;
  ~Surface() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (pixels) SDL_FreeSurface(pixels);
  }
};

Offscreen::Offscreen(engine::Vec2 size) : Offscreen(size, SDL_PIXELFORMAT_RGBA32) {}

Offscreen::Offscreen(engine::Vec2 size, std::uint32_t pixelFormat) : surface_(std::make_unique<Surface>()) {
  // Sizes are rounded and kept at 1 or more: 0.4 rounds to 0 and becomes 1.
  const int w = std::max(1, static_cast<int>(std::lround(size.x)));
  const int h = std::max(1, static_cast<int>(std::lround(size.y)));
  surface_->pixels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, pixelFormat);
  if (surface_->pixels) surface_->renderer = SDL_CreateSoftwareRenderer(surface_->pixels);
  if (!surface_->renderer) {
    engine::Log::Error(std::string("Offscreen canvas could not be made: ") + SDL_GetError());
    return;
  }
  // Reached only when both SDL objects exist, so a non-null renderer_ is what Ok reports.
  renderer_ = std::make_unique<SdlRenderer>(surface_->renderer);
  renderer_->SetTargetFormat(surface_->pixels->format->format);
}

Offscreen::~Offscreen() {
  renderer_.reset();  // its textures belong to the renderer, which goes next
  surface_.reset();
}

int Offscreen::Width() const { return surface_->pixels ? surface_->pixels->w : 0; }
int Offscreen::Height() const { return surface_->pixels ? surface_->pixels->h : 0; }

void Offscreen::Render(const engine::World& world) {
  if (!renderer_) return;
  renderer_->Render(world);
  // SDL may queue draw commands; flushing carries them out so that the surface holds the finished
  // frame before it is read.
  SDL_RenderFlush(surface_->renderer);
}

std::array<std::uint8_t, 4> Offscreen::Pixel(int x, int y) const {
  SDL_Surface* s = surface_->pixels;
  if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return {0, 0, 0, 0};
  // Surface rows run from the top down: on a canvas 100 high, y 0 reads row 99. Rows are stepped
  // by pitch, since they may be padded, and pixels by 4 bytes, which is why the format must be
  // 32-bit.
  const int row = s->h - 1 - y;
  const auto* p = static_cast<const std::uint8_t*>(s->pixels) + std::ptrdiff_t{row} * s->pitch + std::ptrdiff_t{x} * 4;
  Uint8 r, g, b, a;
  SDL_GetRGBA(*reinterpret_cast<const Uint32*>(p), s->format, &r, &g, &b, &a);
  return {r, g, b, a};
}

void Offscreen::SetClearColor(engine::Color c) {
  if (renderer_) renderer_->SetClearColor(c);
}

bool Offscreen::HasFonts() const { return renderer_ && renderer_->Fonts().Ready(); }

bool Offscreen::SavePng(const std::string& path) const {
  if (!surface_->pixels) return false;
  if (IMG_SavePNG(surface_->pixels, path.c_str()) != 0) {
    engine::Log::Error("Screenshot " + path + " could not be written: " + IMG_GetError());
    return false;
  }
  return true;
}

bool RenderToPng(engine::World& world, const std::string& path, engine::Vec2 size) {
  // The world keeps the new screen size afterwards, and the extra frame advances it.
  if (!(world.ScreenSize() == size)) {
    world.SetScreenSize(size);
    world.Frame();
  }
  Offscreen canvas(size);
  if (!canvas.Ok()) return false;
  canvas.Render(world);
  if (!canvas.SavePng(path)) return false;
  engine::Log::Info("Screenshot " + path + " (" + std::to_string(canvas.Width()) + "x" +
                    std::to_string(canvas.Height()) + ")");
  return true;
}

}  // namespace platform
