/*
 * Draws a world's views as SDL textures, triangles and filled rectangles, and can limit a frame to
 * the part of the screen that differs from the last one. Collect flattens the draw list into
 * items_, each with a screen transform and a hash from Look. Changed compares those hashes with
 * drawn_, the last frame; Render turns the differences into one region, redraws the items touching
 * it in list order, then swaps the two lists. Images, texts and lines end in CopyToScreen or
 * DrawMesh, translucent lines by way of a scratch layer. A vertexBias_ above zero marks SDL's
 * software renderer and selects its whole-pixel paths.
 */
#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

#include "engine/draw/DrawList.h"
#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "platform/sdl/SdlLibraries.h"

namespace platform {
namespace {

using engine::Color;
using engine::Rect;
using engine::Vec2;

// Rounds to the nearest step rather than cutting down: 0.5 gives 127.5 and so 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(engine::Clamp01(v) * 255.f)); }

// The anchors of the middle column fall to the default, as the middle row does in Vertical.
TextAlign Horizontal(engine::TextAnchor a) {
  switch (a) {
    case engine::TextAnchor::UpperLeft:
    case engine::TextAnchor::MiddleLeft:
    case engine::TextAnchor::LowerLeft:
      return TextAlign::Left;
    case engine::TextAnchor::UpperRight:
    case engine::TextAnchor::MiddleRight:
    case engine::TextAnchor::LowerRight:
      return TextAlign::Right;
    default:
      return TextAlign::Center;
  }
}

// 1 = top, 0 = middle, -1 = bottom.
int Vertical(engine::TextAnchor a) {
  switch (a) {
    case engine::TextAnchor::UpperLeft:
    case engine::TextAnchor::UpperCenter:
    case engine::TextAnchor::UpperRight:
      return 1;
    case engine::TextAnchor::LowerLeft:
    case engine::TextAnchor::LowerCenter:
    case engine::TextAnchor::LowerRight:
      return -1;
    default:
      return 0;
  }
}

// A rect of the given size placed in box by alignment.
Rect Place(Rect box, Vec2 size, TextAlign h, int v) {
  // World y points up here, so yMax is the top edge. A 30 by 10 block in a box at 0,0 of 100 by
  // 40, placed right and top, lands at x = 70, y = 30. A block larger than the box is not cut; it
  // sticks out.
  float x = box.center().x - size.x / 2;
  if (h == TextAlign::Left) x = box.xMin();
  if (h == TextAlign::Right) x = box.xMax() - size.x;
  float y = box.center().y - size.y / 2;
  if (v > 0) y = box.yMax() - size.y;
  if (v < 0) y = box.yMin();
  return {x, y, size.x, size.y};
}

}  // namespace

// Upright means not turned and not mirrored. ey.y must be negative because local y points up and
// screen y down. Views that fail this test go through triangles instead of rectangle copies.
bool SdlRenderer::Transform::AxisAligned() const {
  return std::fabs(ex.y) < 1e-4f && std::fabs(ey.x) < 1e-4f && ex.x > 0 && ey.y < 0;
}

// texts_ is handed a reference to fonts_, so fonts_ must stay declared before texts_ in the class:
// members are built in the order of declaration.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), pictures_(renderer), texts_(renderer, fonts_), shapes_(renderer), tints_(renderer) {
  if (SdlLibraries::Ensure()) fonts_.Open();
  // vertexBias_ stays 0 for other renderers, and the rest of the class tests it to know which kind
  // it draws with.
  SDL_RendererInfo info{};
  // SDL's software renderer cuts vertex positions down to whole pixels: half a pixel more makes
  // that a rounding, so shapes do not drift up and left.
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.name && std::string_view(info.name) == "software")
    vertexBias_ = 0.5f;
}

// Only the scratch layer is destroyed here. The SDL_Renderer belongs to the caller and must
// outlive this object, since destroying a renderer also destroys its textures.
SdlRenderer::~SdlRenderer() {
  if (layer_) SDL_DestroyTexture(layer_);
}

// Flips y and scales to output pixels. With a world 600 high and a scale of 2, the point 10,500
// becomes 20,200. It reads scale_ and screenHeight_, so Collect has to set them first.
Vec2 SdlRenderer::WorldToScreen(Vec2 p) const { return {p.x * scale_.x, (screenHeight_ - p.y) * scale_.y}; }

// Maps the local origin and the two unit points, then subtracts, so ex and ey are the screen steps
// for one local unit and include rotation, scale and the y flip.
SdlRenderer::Transform SdlRenderer::ViewTransform(const engine::View& view) const {
  const Vec2 o = WorldToScreen(view.LocalToWorld({0, 0}));
  return {o, WorldToScreen(view.LocalToWorld({1, 0})) - o, WorldToScreen(view.LocalToWorld({0, 1})) - o};
}

namespace {

// Hashing of what a frame draws: values are rounded to what can show on screen first.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  // Each value is folded into the running hash, so the result depends on the order of the calls as
  // well as on the values.
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h * 0xff51afd7ed558ccdull;
}
// With a step of 0.5, 10.3 and 10.4 both become 21 and count as equal, while 10.1 becomes 20. The
// clamp keeps llround within 64 bits even for infinities; a NaN passes through it and is then
// taken as 0.
std::uint64_t Mix(std::uint64_t h, float v, float step) {
  const float q = std::clamp(v / step, -1e9f, 1e9f);
  return Mix(h, static_cast<std::uint64_t>(std::llround(std::isfinite(q) ? q : 0.f)));
}
std::uint64_t Mix(std::uint64_t h, Vec2 p, float step) { return Mix(Mix(h, p.x, step), p.y, step); }
// One step of a colour channel is one step of Byte, so a fade too small to alter the drawn bytes
// seldom alters the hash.
std::uint64_t Mix(std::uint64_t h, Color c) {
  constexpr float kStep = 1.f / 255.f;
  return Mix(Mix(Mix(Mix(h, c.r, kStep), c.g, kStep), c.b, kStep), c.a, kStep);
}
std::uint64_t Mix(std::uint64_t h, const std::string& s) { return Mix(h, std::hash<std::string>{}(s)); }

}  // namespace

// Fills items_ for the current output size. The items hold bare pointers into the world, so they
// may be followed only while its views still exist.
void SdlRenderer::Collect(const engine::World& world) {
  SDL_GetRendererOutputSize(renderer_, &outW_, &outH_);
  const Vec2 screen = world.ScreenSize();
  // A world without a size gets a scale of 1 instead of a division by zero.
  scale_ = {screen.x > 0 ? static_cast<float>(outW_) / screen.x : 1.f,
            screen.y > 0 ? static_cast<float>(outH_) / screen.y : 1.f};
  screenHeight_ = screen.y;
  items_.clear();
  for (const auto& entry : engine::BuildDrawList(world)) {
    const engine::View& view = *entry.view;
    // Enabled flags are not tested here. A disabled component keeps its item and drops out of the
    // hash instead, so switching it changes one look and not the number of items, which would
    // force a full redraw.
    if (!entry.image && !entry.text && !entry.line) continue;
    Item item;
    item.view = &view;
    item.image = entry.image;
    item.text = entry.text;
    item.line = entry.line;
    item.groupAlpha = entry.groupAlpha;
    item.transform = ViewTransform(view);
    // Look reads the transform and group alpha, so it must come after they are set.
    item.look = Look(item);
    items_.push_back(item);
  }
  collected_ = true;
}

// Whatever affects the drawing of an item has to be mixed in here. A property left out could
// change without Changed noticing, and a partial redraw would keep the old pixels.
std::uint64_t SdlRenderer::Look(const Item& item) const {
  const engine::View& view = *item.view;
  const Transform& t = item.transform;
  const Rect r = view.LocalRect();
  std::uint64_t h = Mix(0, reinterpret_cast<std::uintptr_t>(&view));
  h = Mix(h, item.groupAlpha, 1.f / 255.f);
  // The software renderer draws whole pixels: half a pixel is the least move that can show.
  const float step = vertexBias_ > 0 ? 0.5f : 0.25f;
  // Three corners are enough: the transform is linear, so the fourth corner follows from them.
  h = Mix(Mix(Mix(h, t.Apply(r.xMin(), r.yMin()), step), t.Apply(r.xMax(), r.yMin()), step),
          t.Apply(r.xMin(), r.yMax()), step);
  if (const auto* image = item.image; image && image->enabled()) {
    // The leading 1, and the 2 and 3 further down, mark the kind of component, so the values of an
    // image cannot stand for those of a text or line.
    h = Mix(Mix(Mix(h, 1), image->sprite()), static_cast<std::uint64_t>(image->shape()));
    h = Mix(Mix(Mix(h, image->cornerRadius(), 0.01f), image->ringWidth(), 0.01f), image->color());
    h = Mix(Mix(h, static_cast<std::uint64_t>(image->fillMethod())), image->fillAmount(), 1.f / 4096.f);
    h = Mix(h, (image->fillClockwise() ? 1u : 0u) | (image->preserveAspect() ? 2u : 0u));
  }
  if (const auto* text = item.text; text && text->enabled()) {
    h = Mix(Mix(Mix(Mix(h, 2), text->text()), text->color()), text->outlineColor());
    h = Mix(Mix(h, static_cast<std::uint64_t>(text->fontSize())), static_cast<std::uint64_t>(text->minFontSize()));
    // The alignment sits in the low bits and the flags start at 0x100, so they stay apart as long
    // as alignment values are below 256.
    h = Mix(h, static_cast<std::uint64_t>(text->alignment()) | (text->bold() ? 0x100u : 0u) |
                   (text->bestFit() ? 0x200u : 0u) | (text->wrap() ? 0x400u : 0u));
  }
  if (const auto* line = item.line; line && line->enabled()) {
    h = Mix(Mix(Mix(h, 3), line->color()), line->width(), 0.01f);
    // A world-space line takes its width from the view's scale while its points ignore the view's
    // transform, so the scale has to be hashed on its own.
    h = Mix(Mix(h, line->useWorldSpace() ? 1u : 0u), view.LossyScale().x, 1.f / 4096.f);
    for (const auto& p : line->positions())
      h = Mix(h, line->useWorldSpace() ? WorldToScreen(p.xy()) : t.Apply(p.x, p.y), step);
  }
  return h;
}

// Works out the screen area an item may touch. It must not be too small: Render clears the old and
// new bounds of a changed item, and pixels outside them would stay behind.
SDL_Rect SdlRenderer::Bounds(const Item& item) {
  const engine::View& view = *item.view;
  const Transform& t = item.transform;
  // The box starts inside out, so the first point added sets all four sides.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  auto add = [&](Vec2 p, float margin) {
    x0 = std::min(x0, p.x - margin), y0 = std::min(y0, p.y - margin);
    x1 = std::max(x1, p.x + margin), y1 = std::max(y1, p.y + margin);
  };
  auto addRect = [&](Rect r, float margin) {
    // All four corners are needed because a turned rect can have its extremes at any of them.
    add(t.Apply(r.xMin(), r.yMin()), margin), add(t.Apply(r.xMax(), r.yMin()), margin);
    add(t.Apply(r.xMin(), r.yMax()), margin), add(t.Apply(r.xMax(), r.yMax()), margin);
  };
  addRect(view.LocalRect(), 0);
  // Text can stick out of its view's rect, so its real block is laid out and added. The visibility
  // limit is the one DrawText uses.
  if (const auto* text = item.text;
      text && text->enabled() && item.groupAlpha * std::max(text->color().a, text->outlineColor().a) > 0.002f) {
    PlacedText placed;
    // An outline reaches a few pixels past the block.
    if (PlaceText(*text, view, t, placed)) addRect(placed.block, 4.f * std::max(1.f, t.ey.Length()) + 2);
  }
  if (const auto* line = item.line; line && line->enabled()) {
    // This must stay the same width formula as in DrawLine, or a thick line would reach beyond its
    // bounds.
    const float width = line->useWorldSpace() ? line->width() * std::fabs(view.LossyScale().x) * scale_.x
                                              : line->width() * t.ex.Length();
    for (const auto& p : line->positions())
      add(line->useWorldSpace() ? WorldToScreen(p.xy()) : t.Apply(p.x, p.y), width / 2 + 1);
  }
  // Written as negated comparisons so that a NaN also ends in the empty rect.
  if (!(x1 >= x0) || !(y1 >= y0)) return {0, 0, 0, 0};
  // Two pixels around for feathered edges and rounding.
  const int l = std::max(0, static_cast<int>(std::floor(std::max(x0, -1e6f))) - 2);
  const int tp = std::max(0, static_cast<int>(std::floor(std::max(y0, -1e6f))) - 2);
  // The limits of 1e6 keep the casts within int. With x0 = 10.4 and x1 = 20.2 on a wide enough
  // output, l is 8 and r is 23, a width of 15.
  const int r = std::min(outW_, static_cast<int>(std::ceil(std::min(x1, 1e6f))) + 2);
  const int b = std::min(outH_, static_cast<int>(std::ceil(std::min(y1, 1e6f))) + 2);
  // An item wholly off screen gets an empty rect, which adds nothing to the redraw region and
  // never intersects it.
  if (r <= l || b <= tp) return {0, 0, 0, 0};
  return {l, tp, r - l, b - tp};
}

// Nothing is drawn and drawn_ stays as it is, so a yes is repeated on later calls until a Render
// takes the new state over.
bool SdlRenderer::Changed(const engine::World& world) {
  Collect(world);
  // The views in drawn_ may be gone by now. Their pointers are compared and never followed.
  bool changed = !valid_ || drawn_.size() != items_.size() || drawnW_ != outW_ || drawnH_ != outH_;
  for (std::size_t i = 0; !changed && i < items_.size(); ++i)
    changed = items_[i].view != drawn_[i].view || items_[i].look != drawn_[i].look;
  // Only a Render right after may reuse what was looked at: views may go before a later one.
  collected_ = changed;
  return changed;
}

// First settles the bounds of each item and the region to redraw, then draws, then keeps the frame
// as the one to compare with next time.
void SdlRenderer::Render(const engine::World& world) {
  if (!collected_) Collect(world);
  collected_ = false;
  // Item-by-item comparison needs a target that still shows drawn_, at the same size and with the
  // same number of items. Before the first frame valid_ is false, so that one is drawn whole.
  bool full = !partial_ || !valid_ || drawn_.size() != items_.size() || drawnW_ != outW_ || drawnH_ != outH_;
  SDL_Rect region{0, 0, 0, 0};
  // Empty rects are skipped so that they cannot stretch the region towards their corner.
  auto grow = [&region](const SDL_Rect& r) {
    if (r.w <= 0 || r.h <= 0) return;
    if (region.w <= 0 || region.h <= 0)
      region = r;
    else
      SDL_UnionRect(&region, &r, &region);
  };
  for (std::size_t i = 0; i < items_.size(); ++i) {
    Item& item = items_[i];
    // Once full is set, the later items also count as not the same and get fresh bounds. Each item
    // must leave this loop with bounds, because the next frame reads them from drawn_.
    const bool same = !full && item.view == drawn_[i].view;
    if (same && item.look == drawn_[i].look) {
      // An unchanged look means unchanged bounds, which saves laying out the text again.
      item.bounds = drawn_[i].bounds;
      continue;
    }
    item.bounds = Bounds(item);
    // Another view at this place in the list means the drawing order changed, and overlaps
    // anywhere may differ.
    if (!same) {
      full = true;
    } else {
      // The old bounds are where the item must vanish, the new ones where it must appear.
      grow(drawn_[i].bounds);
      grow(item.bounds);
    }
  }
  // A region covering most of the screen is cheaper drawn whole.
  if (!full && static_cast<long>(region.w) * region.h * 10 > static_cast<long>(outW_) * outH_ * 6) full = true;
  // The limit is six tenths of the output: on 1000 by 1000 pixels, a region of 800 by 800 is drawn
  // whole and one of 700 by 700 is not.
  if (full) region = {0, 0, outW_, outH_};

  // With no differences nothing is drawn, and LastDrawnRegion reports an empty rect.
  if (region.w > 0 && region.h > 0) {
    SDL_SetRenderDrawColor(renderer_, Byte(clear_.r), Byte(clear_.g), Byte(clear_.b), 255);
    if (full) {
      SDL_RenderClear(renderer_);
    } else {
      // SDL_RenderClear ignores the clip rect and would wipe the whole target, so a partial frame
      // fills its region with a rectangle, with blending off to replace the old pixels.
      SDL_RenderSetClipRect(renderer_, &region);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_RenderFillRect(renderer_, &region);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const Item& item : items_) {
      // Unchanged items that touch the region are drawn too, since the fill has just erased their
      // part of it. Keeping list order keeps the overlaps right.
      if (!full && !SDL_HasIntersection(&item.bounds, &region)) continue;
      const engine::View& view = *item.view;
      const Transform& t = item.transform;
      const auto* image = item.image;
      const auto* text = item.text;
      const auto* line = item.line;
      if (image && image->enabled()) DrawImage(*image, view, t, item.groupAlpha);
      if (text && text->enabled()) DrawText(*text, view, t, item.groupAlpha);
      if (line && line->enabled()) DrawLine(*line, view, t, item.groupAlpha);
    }
    if (!full) SDL_RenderSetClipRect(renderer_, nullptr);
    // Cache ages count whole frames: what a partial frame left undrawn is still on screen.
    if (full) {
      texts_.EndFrame();
      shapes_.EndFrame();
    }
    pictures_.EndFrame();
    tints_.EndFrame();
  }
  lastRegion_ = region;
  // The swap hands the old list's storage to items_, which the next Collect clears and fills
  // again.
  drawn_.swap(items_);
  drawnW_ = outW_, drawnH_ = outH_;
  valid_ = true;
}

void SdlRenderer::DrawImage(const engine::Image& image, const engine::View& view, const Transform& t,
                            float groupAlpha) {
  Color c = image.color();
  c.a *= groupAlpha;
  // An alpha of 0.002 is about half a byte step, so what is skipped here would hardly show at all.
  if (c.a <= 0.002f) return;
  const Rect r = view.LocalRect();
  const float sx = t.ex.Length(), sy = t.ey.Length();
  // The size tests also reject NaN, and the scale tests protect the divisions below.
  if (!(r.width > 0) || !(r.height > 0) || sx < 1e-6f || sy < 1e-6f) return;
  // Half a screen pixel expressed in local units: at 2 pixels per unit it is 0.25.
  const Vec2 feather{0.5f / sx, 0.5f / sy};
  const float ppu = std::max(sx, sy);
  const float amount = engine::Clamp01(image.fillAmount());

  ShapeMesh mesh;
  switch (image.shape()) {
    case engine::ImageShape::Sprite:
      if (const auto* info = pictures_.Info(image.sprite())) {
        Rect dr = r;
        if (image.preserveAspect() && info->width > 0 && info->height > 0) {
          // Fits the width first, then the height if that is too tall. A 200 by 100 picture in a
          // 100 by 100 rect becomes 100 by 50, centred; in a 100 by 30 rect it becomes 60 by 30.
          const float aspect = static_cast<float>(info->width) / static_cast<float>(info->height);
          Vec2 size{r.width, r.width / aspect};
          if (size.y > r.height) size = {r.height * aspect, r.height};
          dr = Place(r, size, TextAlign::Center, 0);
        }
        const bool whole = image.fillMethod() == engine::FillMethod::None || amount >= 1;
        // The scaled copy is shown complete and upright, so turned or partly filled pictures take
        // the path further down.
        if (t.AxisAligned() && whole) {
          // Pictures drawn at another size come from a copy already at that size.
          const Vec2 a = t.Apply(dr.xMin(), dr.yMax()), b = t.Apply(dr.xMax(), dr.yMin());
          // Both corners are rounded and the size is their difference, so pictures sharing an edge
          // still meet. From 10.4 to 20.6 gives x = 10 and a width of 11, where rounding the width
          // alone would give 10.
          const float x = std::round(a.x), y = std::round(a.y);
          const int w = static_cast<int>(std::round(b.x) - x), h = static_cast<int>(std::round(b.y) - y);
          if (PictureCache::WorthScaling(*info, w, h)) {
            if (SDL_Texture* scaled = pictures_.Scaled(image.sprite(), w, h)) {
              // Blending can be left out only if neither the picture nor the tint lets anything
              // through. The mode is state of the texture, so it is set for each draw.
              const bool opaque = info->opaque && c.a >= 0.999f;
              SDL_SetTextureBlendMode(scaled, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
              CopyToScreen(scaled, {0, 0, w, h}, {x, y, static_cast<float>(w), static_cast<float>(h)}, c);
              return;
            }
          }
        }
      }
      // Reached for turned or partly filled pictures, and when no scaled copy is wanted or
      // available. The fit is repeated with the size of this texture.
      if (const auto* pic = pictures_.Get(image.sprite())) {
        Rect dr = r;
        if (image.preserveAspect() && pic->width > 0 && pic->height > 0) {
          const float aspect = static_cast<float>(pic->width) / static_cast<float>(pic->height);
          Vec2 size{r.width, r.width / aspect};
          if (size.y > r.height) size = {r.height * aspect, r.height};
          dr = Place(r, size, TextAlign::Center, 0);
        }
        // Horizontal and vertical fills of an upright picture are plain crops. A radial fill or a
        // turned view needs triangles.
        if (t.AxisAligned() && image.fillMethod() != engine::FillMethod::Radial360) {
          Rect uv{0, 0, 1, 1};
          // The left part stays. A vertical fill keeps the bottom, and v runs downwards from the
          // top, so an amount of 0.25 uses v from 0.75 to 1.
          if (image.fillMethod() == engine::FillMethod::Horizontal) dr.width *= amount, uv.width = amount;
          if (image.fillMethod() == engine::FillMethod::Vertical)
            dr.height *= amount, uv.y = 1 - amount, uv.height = amount;
          // A fill of 0 must stop here, because DrawTexturedRect takes at least one texture pixel.
          if (dr.width > 0 && dr.height > 0) DrawTexturedRect(pic->texture, dr, uv, t, c, false);
        } else {
          mesh = ShapeMesh::TexturedQuad(dr);
          mesh.ApplyFill(image.fillMethod(), image.fillAmount(), image.fillClockwise(), dr);
          DrawMesh(mesh, t, c, pic->texture);
        }
        return;
      }
      [[fallthrough]];  // no picture (or none set): a flat rectangle
    case engine::ImageShape::Rect:
      // Upright rectangles keep hard edges so that pixel-aligned panels stay exact.
      mesh = ShapeMesh::Rectangle(r, t.AxisAligned() ? Vec2{0, 0} : feather);
      break;
    case engine::ImageShape::RoundedRect:
      // A false from DrawRound means nothing has been drawn yet, so the geometry below can draw
      // the whole shape. Circles and rings rely on the same rule.
      if (DrawRound(image, r, t, c, ppu)) return;
      mesh = ShapeMesh::RoundedRectangle(r, image.cornerRadius(), feather, ppu);
      break;
    case engine::ImageShape::Circle:
      if (DrawRound(image, r, t, c, ppu)) return;
      mesh = ShapeMesh::Circle(r.center(), std::min(r.width, r.height) / 2, feather, ppu);
      break;
    case engine::ImageShape::Ring: {
      if (DrawRound(image, r, t, c, ppu)) return;
      const float outer = std::min(r.width, r.height) / 2;
      mesh = ShapeMesh::Ring(r.center(), outer, outer - image.ringWidth(), feather, ppu);
      break;
    }
  }
  // The fill is measured against the view's whole rect, not against the circle or ring inside it.
  mesh.ApplyFill(image.fillMethod(), image.fillAmount(), image.fillClockwise(), r);
  DrawMesh(mesh, t, c, nullptr);
}

// Each return of false has to come before the first piece is drawn, otherwise the caller's
// geometry would lie on top of a half-finished shape.
bool SdlRenderer::DrawRound(const engine::Image& image, Rect r, const Transform& t, Color c, float ppu) {
  // Upright and not radially filled, texture pieces are copied pixel for pixel (SDL's software
  // renderer maps textured triangles only roughly); otherwise they go through geometry.
  const bool copy = t.AxisAligned() && image.fillMethod() != engine::FillMethod::Radial360;
  // Either draws the piece at once or adds it to the mesh for later. When pieces are copied the
  // mesh stays empty, and the DrawMesh calls below return without drawing. The rects come in by
  // value, so cropping stays local to the piece.
  auto piece = [&](SDL_Texture* texture, Rect local, Rect uv, ShapeMesh& mesh) {
    if (!copy) {
      mesh.Append(ShapeMesh::TexturedQuad(local, uv));
    } else if (CropToFill(image, r, local, uv)) {
      DrawTexturedRect(texture, local, uv, t, c, false);
    }
  };
  const auto fill = [&](ShapeMesh& m) {
    m.ApplyFill(image.fillMethod(), image.fillAmount(), image.fillClockwise(), r);
  };
  ShapeMesh textured;
  if (image.shape() != engine::ImageShape::RoundedRect) {
    const float radius = std::min(r.width, r.height) / 2;
    // A ring wider than its radius gives a negative inner radius, which the call below raises to
    // 0, making a full disc.
    const float inner = image.shape() == engine::ImageShape::Ring ? radius - image.ringWidth() : 0.f;
    const auto* disc = shapes_.Get(radius * ppu, std::max(0.f, inner) * ppu);
    if (!disc) return false;
    // The texture is a square of disc->size pixels around the centre.
    const float half = static_cast<float>(disc->size) / 2 / ppu;
    piece(disc->texture, {r.center().x - half, r.center().y - half, 2 * half, 2 * half}, {0, 0, 1, 1}, textured);
    fill(textured);
    DrawMesh(textured, t, c, disc->texture);
    return true;
  }
  // Rounded rectangles upright: four corners cut from a disc, the rest flat with hard edges.
  if (!t.AxisAligned()) return false;
  // Corners cannot take more than half the shorter side: a radius of 30 on a 100 by 40 rect
  // becomes 20.
  const float radius = std::min(image.cornerRadius(), std::min(r.width, r.height) / 2);
  ShapeMesh flat;
  // A corner of less than half a pixel would not show, so the rect is drawn square.
  if (radius * ppu < 0.5f) {
    flat = ShapeMesh::Rectangle(r, {0, 0});
    fill(flat);
    DrawMesh(flat, t, c, nullptr);
    return true;
  }
  const auto* disc = shapes_.Get(radius * ppu);
  if (!disc) return false;
  const float half = static_cast<float>(disc->size) / 2 / ppu;
  // These are the centres of the corner arcs. A 100 by 60 rect at 0,0 with radius 10 has them at x
  // = 10 and 90, y = 10 and 50. Each quarter of the disc is laid outwards from its centre.
  const float x0 = r.xMin() + radius, x1 = r.xMax() - radius, y0 = r.yMin() + radius, y1 = r.yMax() - radius;
  piece(disc->texture, {x0 - half, y1, half, half}, {0, 0, 0.5f, 0.5f}, textured);
  piece(disc->texture, {x1, y1, half, half}, {0.5f, 0, 0.5f, 0.5f}, textured);
  piece(disc->texture, {x0 - half, y0 - half, half, half}, {0, 0.5f, 0.5f, 0.5f}, textured);
  piece(disc->texture, {x1, y0 - half, half, half}, {0.5f, 0.5f, 0.5f, 0.5f}, textured);
  // One band across the full width and two strips between the corners. They only touch each other
  // and the corners, so a translucent colour is not laid down twice. Bands without height or width
  // are left out.
  if (y1 > y0) flat.Append(ShapeMesh::Rectangle({r.xMin(), y0, r.width, y1 - y0}, {0, 0}));
  if (x1 > x0) {
    flat.Append(ShapeMesh::Rectangle({x0, y1, x1 - x0, radius}, {0, 0}));
    flat.Append(ShapeMesh::Rectangle({x0, r.yMin(), x1 - x0, radius}, {0, 0}));
  }
  fill(textured);
  fill(flat);
  DrawMesh(textured, t, c, disc->texture);
  DrawMesh(flat, t, c, nullptr);
  return true;
}

bool SdlRenderer::CropToFill(const engine::Image& image, Rect fillRect, Rect& local, Rect& uv) {
  const float amount = engine::Clamp01(image.fillAmount());
  if (image.fillMethod() == engine::FillMethod::Horizontal && amount < 1) {
    // The fill edge belongs to the whole shape while local is one piece of it. With an edge at 50,
    // a piece from 40 to 60 keeps half its width and half its texture width. Its width cannot be 0
    // here, as it spans the edge.
    const float limit = fillRect.xMin() + amount * fillRect.width;
    if (local.xMin() >= limit) return false;
    if (local.xMax() > limit) {
      const float keep = (limit - local.xMin()) / local.width;
      uv.width *= keep;
      local.width *= keep;
    }
  }
  if (image.fillMethod() == engine::FillMethod::Vertical && amount < 1) {
    const float limit = fillRect.yMin() + amount * fillRect.height;
    if (local.yMin() >= limit) return false;
    if (local.yMax() > limit) {
      const float keep = (limit - local.yMin()) / local.height;  // the bottom part: the end of v
      // Local y runs up and v runs down, so keeping the bottom means skipping the start of v. A
      // piece with v from 0 to 1 and keep = 0.25 uses 0.75 to 1.
      uv.y += uv.height * (1 - keep);
      uv.height *= keep;
      local.height *= keep;
    }
  }
  return local.width > 0 && local.height > 0;
}

// Used by both Bounds and DrawText, so the area cleared for a text agrees with where it is drawn.
bool SdlRenderer::PlaceText(const engine::Text& text, const engine::View& view, const Transform& t, PlacedText& out) {
  if (text.text().empty()) return false;
  const float sx = t.ex.Length(), sy = t.ey.Length();
  if (sx < 1e-6f || sy < 1e-6f) return false;
  const Rect r = view.LocalRect();
  TextRequest& req = out.request;
  req.text = text.text();
  // Text is laid out at its size on screen, not scaled afterwards: size 20 at 1.5 pixels per unit
  // asks for 30 pixels.
  req.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize()) * sy)));
  req.minPixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.minFontSize()) * sy)));
  req.bold = text.bold();
  req.bestFit = text.bestFit();
  req.wrap = text.wrap();
  req.boxPixels = {r.width * sx, r.height * sy};
  req.align = Horizontal(text.alignment());
  out.entry = texts_.Get(req);
  if (!out.entry) return false;
  // The entry is measured in pixels, so it is divided by the scale to be placed in view units.
  out.block = Place(r, {static_cast<float>(out.entry->width) / sx, static_cast<float>(out.entry->height) / sy},
                    req.align, Vertical(text.alignment()));
  return true;
}

void SdlRenderer::DrawText(const engine::Text& text, const engine::View& view, const Transform& t, float groupAlpha) {
  if (text.text().empty()) return;
  Color c = text.color();
  c.a *= groupAlpha;
  if (c.a <= 0.002f) return;
  PlacedText placed;
  if (!PlaceText(text, view, t, placed)) return;
  const float sx = t.ex.Length(), sy = t.ey.Length();
  const TextRequest& req = placed.request;
  const TextCache::Entry* entry = placed.entry;
  const Rect block = placed.block;

  Color outline = text.outlineColor();
  outline.a *= groupAlpha;
  if (outline.a > 0.002f) {
    // The outline copies the text's request but fixes the size the text ended up with and turns
    // best fit off. Fitting again with the outline's extra width could choose another letter size.
    TextRequest o = req;
    o.pixelSize = entry->pixelSize;
    o.bestFit = false;
    // Two view units wide on screen but never under one pixel: 3 pixels at a scale of 1.5.
    o.outline = std::max(1, static_cast<int>(std::lround(2.f * sy)));
    // Room for the outline on both sides, so that it does not use up width meant for the letters.
    o.boxPixels.x += 2.f * static_cast<float>(o.outline);
    if (const TextCache::Entry* oe = texts_.Get(o)) {
      const Vec2 size{static_cast<float>(oe->width) / sx, static_cast<float>(oe->height) / sy};
      // Centred on the text's own block and drawn before it, so the letters lie on top.
      DrawTexturedRect(oe->texture, {block.center().x - size.x / 2, block.center().y - size.y / 2, size.x, size.y},
                       {0, 0, 1, 1}, t, outline, true);
    }
  }
  DrawTexturedRect(entry->texture, block, {0, 0, 1, 1}, t, c, true);
}

void SdlRenderer::DrawLine(const engine::LineRenderer& line, const engine::View& view, const Transform& t,
                           float groupAlpha) {
  const auto& positions = line.positions();
  if (positions.size() < 2) return;
  Color c = line.color();
  c.a *= groupAlpha;
  if (c.a <= 0.002f) return;
  std::vector<Vec2> points;
  points.reserve(positions.size());
  // From here on the points are screen pixels, which is why draw uses a transform with unit axes
  // and just a shift.
  for (const auto& p : positions) points.push_back(line.useWorldSpace() ? WorldToScreen(p.xy()) : t.Apply(p.x, p.y));
  // The width follows the scale of the view holding the line, so it shrinks with the layout.
  const float width =
      line.useWorldSpace() ? line.width() * std::fabs(view.LossyScale().x) * scale_.x : line.width() * t.ex.Length();
  // Straight pieces as geometry, the round joins and caps as discs from the coverage textures.
  const ShapeTextures::Disc* disc = shapes_.Get(std::max(width / 2, 0.5f));
  const ShapeMesh mesh = ShapeMesh::Polyline(points, width, disc == nullptr);
  // Without a disc this list stays empty, so the loop in draw never touches the null pointer and
  // the line comes from the mesh alone.
  const std::vector<Vec2> joints = disc ? ShapeMesh::DistinctPoints(points) : std::vector<Vec2>{};
  const float half = disc ? static_cast<float>(disc->size) / 2 : 0.f;
  auto draw = [&](Vec2 shift, Color color) {
    DrawMesh(mesh, {shift, {1, 0}, {0, 1}}, color, nullptr);
    for (Vec2 p : joints) {
      const SDL_Rect src{0, 0, disc->size, disc->size};
      CopyToScreen(disc->texture, src, {p.x + shift.x - half, p.y + shift.y - half, 2 * half, 2 * half}, color);
    }
  };
  // Overlaps of an opaque colour do not show, so the scratch layer is needed only below this
  // alpha.
  if (c.a >= 0.999f) {
    draw({0, 0}, c);
    return;
  }
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const auto& v : mesh.triangles)
    x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
  for (Vec2 p : joints)
    x0 = std::min(x0, p.x - half), y0 = std::min(y0, p.y - half), x1 = std::max(x1, p.x + half),
    y1 = std::max(y1, p.y + half);
  DrawThroughLayer({x0, y0, x1 - x0, y1 - y0}, c, draw);
}

void SdlRenderer::CopyToScreen(SDL_Texture* texture, const SDL_Rect& src, SDL_FRect dst, Color color) {
  if (vertexBias_ > 0) {
    // Whole pixels, each edge rounded the way the software renderer rounds triangle corners, so
    // copied pieces meet the geometry beside them without gaps.
    const float l = std::floor(dst.x + 0.5f), t = std::floor(dst.y + 0.5f);
    // A piece at x = 10.3 with a width of 5.4 covers pixels 10 up to 16: the right edge, 15.7, is
    // rounded by itself, and the width follows as 6.
    const float r = std::floor(dst.x + dst.w + 0.5f), b = std::floor(dst.y + dst.h + 0.5f);
    dst = {l, t, r - l, b - t};
  }
  const SDL_Color tint{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
  // The bitwise and is 255 only when all four bytes are. Plain white needs no tinted copy and goes
  // straight to SDL.
  if (vertexBias_ > 0 && (tint.r & tint.g & tint.b & tint.a) != 255) {
    const SDL_Rect to{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                      static_cast<int>(dst.h)};
    if (tints_.Draw(texture, src, to, tint)) return;
  }
  // Colour and alpha modulation stay on the texture between draws, so both are set before each
  // copy.
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
  SDL_RenderCopyF(renderer_, texture, &src, &dst);
}

// Checks the whole mesh before drawing anything. After a false the caller can still send the same
// mesh as triangles.
bool SdlRenderer::FillAsRects(const ShapeMesh& mesh, const Transform& t, Color color) {
  // SDL's software renderer fills triangles pixel by pixel through a slow general path; upright
  // hard-edged rectangles (a fan of four triangles round the centre each) are filled as
  // rectangles, with the same edges.
  constexpr std::size_t kFan = 12;
  const auto& v = mesh.triangles;
  if (v.empty() || v.size() % kFan != 0) return false;
  rects_.clear();
  for (std::size_t i = 0; i < v.size(); i += kFan) {
    Vec2 p[kFan];
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (std::size_t k = 0; k < kFan; ++k) {
      // A vertex with less than full alpha belongs to a feathered edge, which a plain rectangle
      // cannot show.
      if (v[i + k].alpha < 0.999f) return false;
      p[k] = t.Apply(v[i + k].x, v[i + k].y);
      x0 = std::min(x0, p[k].x), y0 = std::min(y0, p[k].y), x1 = std::max(x1, p[k].x), y1 = std::max(y1, p[k].y);
    }
    // The tolerance grows with the rectangle, as float error does: 0.5 pixel for one 500 pixels
    // wide.
    const float eps = 1e-3f * std::max(1.f, std::max(x1 - x0, y1 - y0));
    const Vec2 mid{(x0 + x1) / 2, (y0 + y1) / 2};
    auto near = [eps](float a, float b) { return std::fabs(a - b) < eps; };
    float area = 0;
    for (std::size_t k = 0; k < kFan; ++k) {
      // Each vertex has to sit on a corner or in the centre. Turned rects and most partial fills
      // fail here.
      const bool corner = (near(p[k].x, x0) || near(p[k].x, x1)) && (near(p[k].y, y0) || near(p[k].y, y1));
      if (!corner && !(near(p[k].x, mid.x) && near(p[k].y, mid.y))) return false;
    }
    // Positions alone would accept a fan with a triangle missing or doubled, so the areas must
    // also add up to the box: four triangles of 200 for one of 40 by 20.
    for (std::size_t k = 0; k < kFan; k += 3)
      area +=
          std::fabs((p[k + 1].x - p[k].x) * (p[k + 2].y - p[k].y) - (p[k + 2].x - p[k].x) * (p[k + 1].y - p[k].y)) / 2;
    const float box = (x1 - x0) * (y1 - y0);
    if (std::fabs(area - box) > 1e-3f * std::max(1.f, box)) return false;
    const int l = static_cast<int>(std::floor(x0 + vertexBias_)), r = static_cast<int>(std::floor(x1 + vertexBias_));
    const int tp = static_cast<int>(std::floor(y0 + vertexBias_)), b = static_cast<int>(std::floor(y1 + vertexBias_));
    // Rectangles that round to nothing are dropped. The mesh still counts as drawn.
    if (r > l && b > tp) rects_.push_back({l, tp, r - l, b - tp});
  }
  SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
  // Opaque fills replace the pixels, which the renderer does without blending each one.
  const bool opaque = Byte(color.a) == 255;
  if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRects(renderer_, rects_.data(), static_cast<int>(rects_.size()));
  // The other drawing code expects blending to be on, so the mode is put back.
  if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  return true;
}

void SdlRenderer::DrawMesh(const ShapeMesh& mesh, const Transform& t, Color color, SDL_Texture* texture) {
  if (mesh.Empty()) return;
  // Only untextured meshes in the software renderer are tried as rectangles; whatever FillAsRects
  // refuses goes on as triangles.
  if (!texture && vertexBias_ > 0 && FillAsRects(mesh, t, color)) return;
  vertices_.resize(mesh.triangles.size());
  const Uint8 r = Byte(color.r), g = Byte(color.g), b = Byte(color.b);
  for (std::size_t i = 0; i < mesh.triangles.size(); ++i) {
    const MeshVertex& m = mesh.triangles[i];
    const Vec2 p = t.Apply(m.x, m.y);
    vertices_[i] = {{p.x + vertexBias_, p.y + vertexBias_}, {r, g, b, Byte(color.a * m.alpha)}, {m.u, m.v}};
  }
  // The tint is already in the vertex colours. Modulation left by an earlier CopyToScreen would
  // multiply it a second time.
  if (texture) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
  // No index list is given, so SDL takes the vertices three at a time.
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
}

void SdlRenderer::DrawTexturedRect(SDL_Texture* texture, Rect local, Rect uv, const Transform& t, Color color,
                                   bool snap) {
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  if (t.AxisAligned()) {
    // The top left on screen is local xMin and yMax, because y is flipped.
    const Vec2 a = t.Apply(local.xMin(), local.yMax()), b = t.Apply(local.xMax(), local.yMin());
    SDL_FRect dst{a.x, a.y, b.x - a.x, b.y - a.y};
    if (snap) {
      // Text keeps its pixels crisp: whole-pixel position and size.
      dst = {std::round(dst.x), std::round(dst.y), std::round(dst.w), std::round(dst.h)};
    }
    // Texture fractions become pixels: 0.5 of a 64-pixel texture is 32. At least one pixel is
    // taken, so a very thin crop still has a source.
    const SDL_Rect src{static_cast<int>(std::lround(uv.x * static_cast<float>(tw))),
                       static_cast<int>(std::lround(uv.y * static_cast<float>(th))),
                       std::max(1, static_cast<int>(std::lround(uv.width * static_cast<float>(tw)))),
                       std::max(1, static_cast<int>(std::lround(uv.height * static_cast<float>(th))))};
    CopyToScreen(texture, src, dst, color);
    return;
  }
  DrawMesh(ShapeMesh::TexturedQuad(local, uv), t, color, texture);
}

void SdlRenderer::DrawThroughLayer(Rect bounds, Color color, const std::function<void(Vec2, Color)>& draw) {
  // Overlapping pieces (segments and round joins) must not add up: draw the shape opaque into a
  // scratch layer whose colour is already the line's, then lay the layer down once with the alpha.
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  // The area is cut to the output, with a spare pixel at the far edges. From 10.2 to 50.7 gives bx
  // = 10 and bw = 42.
  const int bx = std::max(0, static_cast<int>(std::floor(bounds.xMin())));
  const int by = std::max(0, static_cast<int>(std::floor(bounds.yMin())));
  const int bw = std::min(ow, static_cast<int>(std::ceil(bounds.xMax())) + 1) - bx;
  const int bh = std::min(oh, static_cast<int>(std::ceil(bounds.yMax())) + 1) - by;
  if (bw <= 0 || bh <= 0) return;
  // The layer only grows, each side on its own: 100 by 50 asked for 60 by 80 becomes 100 by 80.
  // Lines of different sizes therefore share it without creating it anew each time.
  if (!layer_ || layerW_ < bw || layerH_ < bh) {
    if (layer_) SDL_DestroyTexture(layer_);
    layerW_ = std::max(bw, layerW_), layerH_ = std::max(bh, layerH_);
    layer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, layerW_, layerH_);
    if (layer_) SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_BLEND);
  }
  // Drawing may already go into a texture, so the current target is remembered and not assumed to
  // be the window.
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (!layer_ || SDL_SetRenderTarget(renderer_, layer_) != 0) {
    draw({0, 0}, color);  // no scratch layer: overlaps show, but the line does
    return;
  }
  // Transparent, but in the line's own colour: soft edges blend with what is there, and a black
  // background would darken them.
  SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), 0);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  Color opaque = color;
  opaque.a = 1;
  // The shift moves the line's area to the layer's top left corner.
  draw({static_cast<float>(-bx), static_cast<float>(-by)}, opaque);
  // The target must be switched back before the copy, as a texture cannot be drawn into itself.
  SDL_SetRenderTarget(renderer_, previous);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(layer_, 255, 255, 255);
  // The alpha is applied once for the whole line. At 0.5, two overlapping pieces drawn directly
  // would cover 0.75; here they stay at 0.5.
  SDL_SetTextureAlphaMod(layer_, Byte(color.a));
  // The layer may be larger than this line, and pixels outside the used part are not copied.
  const SDL_Rect src{0, 0, bw, bh}, dst{bx, by, bw, bh};
  SDL_RenderCopy(renderer_, layer_, &src, &dst);
}

// Reads the whole current target. Null means there was no size, no memory or a failed read, and
// the surface is then already freed.
SDL_Surface* SdlRenderer::ReadPixels() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

}  // namespace platform
