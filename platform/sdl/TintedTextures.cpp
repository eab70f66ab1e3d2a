/*
 * Draws a tinted texture in two steps: the tint goes into a render-target texture, which is then
 * blended to the current target. Draw first asks Kept for a tinted copy of the whole source, and
 * otherwise has Tint fill the shared scratch texture with just the piece. Copies are aged by frame
 * numbers, so EndFrame has to run once a frame: while frame_ stands still, no pair gets past its
 * first frame. The renderer must outlive this object, because destroying it frees its textures
 * too.
 */
#include "platform/sdl/TintedTextures.h"

#include <algorithm>
#include <iterator>

namespace platform {
namespace {
constexpr std::uint64_t kKeepFrames = 600;
}  // namespace

TintedTextures::~TintedTextures() {
  for (auto& [key, copy] : copies_)
    if (copy.texture) SDL_DestroyTexture(copy.texture);
  if (scratch_) SDL_DestroyTexture(scratch_);
}

// One byte a channel, red highest: {255, 128, 0, 64} gives 0xFF800040.
std::uint32_t TintedTextures::Pack(SDL_Color c) {
  return static_cast<std::uint32_t>(c.r) << 24 | static_cast<std::uint32_t>(c.g) << 16 |
         static_cast<std::uint32_t>(c.b) << 8 | c.a;
}

std::uintptr_t TintedTextures::Serial(SDL_Texture* source) {
  if (void* known = SDL_GetTextureUserData(source)) return reinterpret_cast<std::uintptr_t>(known);
  // Serials start at 1 because a null user data means "none yet". Other code must leave the user
  // data of these textures alone, as whatever is there is taken for the serial.
  const std::uintptr_t serial = nextSerial_++;
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the user data holds a number, never dereferenced
  SDL_SetTextureUserData(source, reinterpret_cast<void*>(serial));
  return serial;
}

bool TintedTextures::Draw(SDL_Texture* source, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color tint) {
  int w = 0, h = 0;
  if (!source || SDL_QueryTexture(source, nullptr, nullptr, &w, &h) != 0) return false;
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || src.w != dst.w || src.h != dst.h) return false;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(source, &blend);
  if (SDL_Texture* kept = Kept(source, w, h, tint)) {
    // Set on every draw, since the source's blend mode is not part of the key and may have
    // changed.
    SDL_SetTextureBlendMode(kept, blend);
    return SDL_RenderCopy(renderer_, kept, &src, &dst) == 0;
  }
  SDL_Texture* scratch = Scratch(src.w, src.h);
  if (!scratch || !Tint(source, &src, scratch, tint)) return false;
  SDL_SetTextureBlendMode(scratch, blend);
  const SDL_Rect piece{0, 0, src.w, src.h};
  return SDL_RenderCopy(renderer_, scratch, &piece, &dst) == 0;
}

// A pair first asked for on frame 5 gets nullptr for all of that frame and its copy on frame 6.
SDL_Texture* TintedTextures::Kept(SDL_Texture* source, int w, int h, SDL_Color tint) {
  const Key key{Serial(source), Pack(tint)};
  auto [it, added] = copies_.try_emplace(key);
  Copy& copy = it->second;
  if (added) copy.firstAsked = frame_;
  copy.lastUse = frame_;
  // New this frame, or failed before and not yet due for another try.
  if (copy.texture || copy.firstAsked >= frame_) return copy.texture;
  const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
  // The reference `copy` survives this: its entry has no texture and was used this frame, so
  // MakeRoom passes it over.
  MakeRoom(bytes);
  SDL_Texture* made = nullptr;
  if (bytes_ + bytes <= kMaxBytes)
    made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (made && !Tint(source, nullptr, made, tint)) {
    SDL_DestroyTexture(made);
    made = nullptr;
  }
  if (!made) {
    // A date in the future holds off the next try, so a failing pair goes through the scratch
    // texture for 600 frames.
    copy.firstAsked = frame_ + kKeepFrames;
    return nullptr;
  }
  copy.texture = made;
  copy.bytes = bytes;
  bytes_ += bytes;
  return made;
}

bool TintedTextures::Tint(SDL_Texture* source, const SDL_Rect* src, SDL_Texture* target, SDL_Color tint) {
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, target) != 0) return false;
  // Copied unblended, the tint multiplies colour and alpha just as a tinted draw does.
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(source, &blend);
  // Without blending, the copy overwrites whatever an earlier use left in the target.
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(source, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(source, tint.a);
  SDL_Rect to{0, 0, 0, 0};
  if (src) {
    to.w = src->w, to.h = src->h;
  } else {
    SDL_QueryTexture(source, nullptr, nullptr, &to.w, &to.h);
  }
  const bool ok = SDL_RenderCopy(renderer_, source, src, &to) == 0;
  SDL_SetTextureBlendMode(source, blend);
  SDL_SetRenderTarget(renderer_, previous);
  return ok;
}

SDL_Texture* TintedTextures::Scratch(int w, int h) {
  if (scratch_ && scratchW_ >= w && scratchH_ >= h) return scratch_;
  if (scratch_) SDL_DestroyTexture(scratch_);
  // Each side only grows: 100x20 followed by 30x50 makes 100x50, so alternating shapes do not
  // recreate the texture each time.
  scratchW_ = std::max(w, scratchW_), scratchH_ = std::max(h, scratchH_);
  scratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, scratchW_, scratchH_);
  if (!scratch_) scratchW_ = scratchH_ = 0;
  return scratch_;
}

void TintedTextures::Drop(std::map<Key, Copy>::iterator it) {
  if (it->second.texture) SDL_DestroyTexture(it->second.texture);
  bytes_ -= it->second.bytes;
  copies_.erase(it);
}

void TintedTextures::MakeRoom(std::size_t bytes) {
  // The least recently used copies go first; those drawn this frame stay.
  while (bytes_ + bytes > kMaxBytes) {
    auto oldest = copies_.end();
    for (auto it = copies_.begin(); it != copies_.end(); ++it)
      if (it->second.texture && it->second.lastUse < frame_ &&
          (oldest == copies_.end() || it->second.lastUse < oldest->second.lastUse))
        oldest = it;
    // Nothing more can go, so there may still be too little room; Kept checks the total again
    // before it creates a texture.
    if (oldest == copies_.end()) return;
    Drop(oldest);
  }
}

void TintedTextures::EndFrame() {
  ++frame_;
  if (frame_ % 64 != 0) return;
  for (auto it = copies_.begin(); it != copies_.end();) {
    auto next = std::next(it);
    // Looked at every 64 frames only: a pair last used on frame 10 goes on frame 640.
    if (frame_ - it->second.lastUse > kKeepFrames) Drop(it);
    it = next;
  }
}

}  // namespace platform
