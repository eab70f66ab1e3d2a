#pragma once
// Draws a world's views with an SDL renderer, in the order BuildDrawList gives (the same order
// pointer hits use): pictures and flat shapes, texts and trace lines, with tint, group alpha,
// rotation and scale from each view's transform, and fill amounts.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "platform/sdl/FontChain.h"
#include "platform/sdl/PictureCache.h"
#include "platform/sdl/ShapeMesh.h"
#include "platform/sdl/ShapeTextures.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TintedTextures.h"

namespace engine {
class World;
class View;
class Image;
class Text;
class LineRenderer;
}  // namespace engine

namespace platform {

class SdlRenderer {
 public:
  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // The colour outside the views (the bars around a letterboxed layout).
  void SetClearColor(engine::Color c) { clear_ = c; }
  // Looks at what the world would draw now; true when any drawn value differs from the last
  // rendered frame (positions to half a pixel with the software renderer, which draws whole
  // pixels, and to a quarter with the others; colours to a step of 1/255).
  bool Changed(const engine::World& world);
  // Draws the world (what Changed looked at, when it was called just before and said yes); the
  // caller presents. With partial redraw on, only the region that changed since the last frame
  // is cleared and drawn again, otherwise the whole screen.
  void Render(const engine::World& world);
  // For targets that keep their pixels from one frame to the next (the software renderer
  // drawing into the window's surface).
  void SetPartialRedraw(bool on) { partial_ = on; }
  // The pixel format of what it draws into (opaque backgrounds are kept in it).
  void SetTargetFormat(Uint32 format) { pictures_.SetCopyFormat(format); }
  // The next Render draws the whole screen (the target lost its pixels, or its size changed).
  void Invalidate() { valid_ = false; }
  // The screen region the last Render drew, in output pixels.
  SDL_Rect LastDrawnRegion() const { return lastRegion_; }
  // What was drawn, as an RGBA surface (read before presenting). The caller frees it.
  SDL_Surface* ReadPixels();

  FontChain& Fonts() { return fonts_; }
  TextCache& Texts() { return texts_; }
  PictureCache& Pictures() { return pictures_; }
  SDL_Renderer* Handle() const { return renderer_; }

 private:
  // Local view space to screen pixels (y down): p -> origin + ex * x + ey * y.
  struct Transform {
    engine::Vec2 origin, ex, ey;
    engine::Vec2 Apply(float x, float y) const { return origin + ex * x + ey * y; }
    bool AxisAligned() const;
  };

  // One drawn view of a frame: what it looks like (a hash) and where it draws on screen.
  struct Item {
    const engine::View* view = nullptr;
    const engine::Image* image = nullptr;
    const engine::Text* text = nullptr;
    const engine::LineRenderer* line = nullptr;
    float groupAlpha = 1;
    Transform transform;
    std::uint64_t look = 0;
    SDL_Rect bounds{0, 0, 0, 0};
  };
  // Text laid out where it draws: its texture and its block in view units.
  struct PlacedText {
    const TextCache::Entry* entry = nullptr;
    engine::Rect block;
    TextRequest request;
  };

  void Collect(const engine::World& world);
  std::uint64_t Look(const Item& item) const;
  SDL_Rect Bounds(const Item& item);
  bool PlaceText(const engine::Text& text, const engine::View& view, const Transform& t, PlacedText& out);
  Transform ViewTransform(const engine::View& view) const;
  engine::Vec2 WorldToScreen(engine::Vec2 p) const;
  void DrawImage(const engine::Image& image, const engine::View& view, const Transform& t, float groupAlpha);
  void DrawText(const engine::Text& text, const engine::View& view, const Transform& t, float groupAlpha);
  void DrawLine(const engine::LineRenderer& line, const engine::View& view, const Transform& t, float groupAlpha);
  void DrawMesh(const ShapeMesh& mesh, const Transform& t, engine::Color color, SDL_Texture* texture);
  bool FillAsRects(const ShapeMesh& mesh, const Transform& t, engine::Color color);
  void DrawTexturedRect(SDL_Texture* texture, engine::Rect local, engine::Rect uv, const Transform& t,
                        engine::Color color, bool snap);
  // Draws through a scratch layer so that overlaps of a translucent shape do not add up; draw
  // gets the offset into the layer and the opaque colour.
  void DrawThroughLayer(engine::Rect bounds, engine::Color color,
                        const std::function<void(engine::Vec2, engine::Color)>& draw);
  void CopyToScreen(SDL_Texture* texture, const SDL_Rect& src, SDL_FRect dst, engine::Color color);
  // Cuts a texture piece (local rect and texture coordinates) to a horizontal or vertical fill of
  // fillRect; false when nothing of it is left.
  static bool CropToFill(const engine::Image& image, engine::Rect fillRect, engine::Rect& local, engine::Rect& uv);
  // Discs, rings and rounded corners from exact coverage textures; false when the size is beyond
  // them (the caller then uses geometry).
  bool DrawRound(const engine::Image& image, engine::Rect r, const Transform& t, engine::Color c, float ppu);

  SDL_Renderer* renderer_;
  FontChain fonts_;
  PictureCache pictures_;
  TextCache texts_;
  ShapeTextures shapes_;
  TintedTextures tints_;  // software renderer only: its tinted copies are slow
  engine::Color clear_{0.07f, 0.08f, 0.10f, 1};
  engine::Vec2 scale_{1, 1};  // canvas pixels to output pixels
  float screenHeight_ = 0;
  float vertexBias_ = 0;
  SDL_Texture* layer_ = nullptr;  // scratch target for translucent lines
  int layerW_ = 0, layerH_ = 0;
  std::vector<SDL_Vertex> vertices_;
  std::vector<SDL_Rect> rects_;
  std::vector<Item> items_;  // the frame Changed looked at
  std::vector<Item> drawn_;  // the frame last rendered
  bool collected_ = false;
  bool partial_ = false;
  bool valid_ = false;  // drawn_ is what the target shows
  int outW_ = 0, outH_ = 0, drawnW_ = 0, drawnH_ = 0;
  SDL_Rect lastRegion_{0, 0, 0, 0};
};

}  // namespace platform
