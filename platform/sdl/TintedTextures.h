#pragma once
// Tinted copies for SDL's software renderer. There a tinted or translucent copy goes through a
// generic per-pixel blitter with several divisions a channel, many times slower than its plain
// blend. Here the tint is applied first, by an unblended copy, and the result is blended plainly:
// through a scratch texture for a pair of texture and tint seen for the first time, from a kept
// tinted copy once the pair has been drawn on two frames (a tint that changes every frame, as in
// a fade, never makes copies it cannot reuse). Both ways give the same pixels, so what a frame
// shows does not depend on which copies happen to be kept. Unused copies are dropped.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <tuple>

namespace platform {

class TintedTextures {
 public:
  explicit TintedTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TintedTextures();
  TintedTextures(const TintedTextures&) = delete;
  TintedTextures& operator=(const TintedTextures&) = delete;

  // Draws the piece src of the source at dst, which must be the same size (a scaled copy blends
  // through SDL's general path whatever the tint), with the tint as SDL applies colour and alpha
  // modulation. False when it cannot (a texture too large, or SDL failing): the caller then
  // draws the source with the tint itself.
  bool Draw(SDL_Texture* source, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color tint);
  void EndFrame();
  std::size_t Size() const { return copies_.size(); }
  std::size_t Bytes() const { return bytes_; }

  static constexpr int kMaxSide = 1024;
  static constexpr std::size_t kMaxBytes = std::size_t{16} << 20;

 private:
  struct Copy {
    SDL_Texture* texture = nullptr;  // nullptr until drawn on a second frame
    std::uint64_t firstAsked = 0, lastUse = 0;
    std::size_t bytes = 0;
  };
  // Textures are told apart by a serial kept in their user data, not by address: a texture made
  // where a dropped one was must not find the dropped one's copies.
  using Key = std::tuple<std::uintptr_t, std::uint32_t>;

  static std::uint32_t Pack(SDL_Color c);
  std::uintptr_t Serial(SDL_Texture* source);
  SDL_Texture* Kept(SDL_Texture* source, int w, int h, SDL_Color tint);
  // Copies src of the source, tinted and unblended, to the top left of target.
  bool Tint(SDL_Texture* source, const SDL_Rect* src, SDL_Texture* target, SDL_Color tint);
  SDL_Texture* Scratch(int w, int h);
  void MakeRoom(std::size_t bytes);
  void Drop(std::map<Key, Copy>::iterator it);

  SDL_Renderer* renderer_;
  std::map<Key, Copy> copies_;
  SDL_Texture* scratch_ = nullptr;
  int scratchW_ = 0, scratchH_ = 0;
  std::uintptr_t nextSerial_ = 1;
  std::uint64_t frame_ = 1;
  std::size_t bytes_ = 0;
};

}  // namespace platform
