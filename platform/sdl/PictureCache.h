#pragma once
// Pictures by resource path ("bg/bgi3" -> assets/bg/bgi3.webp, .png or .jpg), loaded once as
// textures. A picture drawn upright at another size than its own is drawn from a copy scaled once
// to that size: at once for a large picture (a background; its full-size texture is then let go),
// and for a small one (an icon, a coin) once it is drawn at that size a second frame running, so
// that a size changing every frame (a pulse) is not copied each time. Only a few large pictures
// and a few copies per picture are kept. A missing or broken picture is logged once and then
// reported as absent.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class PictureCache {
 public:
  struct Picture {
    SDL_Texture* texture = nullptr;  // full size; may be let go once a scaled copy exists
    int width = 0, height = 0;
    bool opaque = false;  // no alpha channel: drawn without blending when fully opaque
  };

  // Large pictures kept at once, and scaled copies kept per picture.
  static constexpr int kMaxLarge = 3;
  static constexpr int kMaxScaledPerPicture = 3;

  explicit PictureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // The picture with its full-size texture; nullptr when it does not exist or cannot be decoded.
  const Picture* Get(const std::string& path);
  // The picture's size without loading the full texture again; nullptr as Get.
  const Picture* Info(const std::string& path);
  // True when a picture of that size is better drawn from a copy scaled to w x h pixels.
  static bool WorthScaling(const Picture& picture, int w, int h);
  // The picture scaled to w x h pixels; nullptr when it cannot be made or is not made yet (the
  // caller then draws the full picture scaled).
  SDL_Texture* Scaled(const std::string& path, int w, int h);
  // Called once per drawn frame.
  void EndFrame() { ++frame_; }
  // The pixel format of the target drawn into: opaque copies are made in it, so that drawing one
  // is a plain copy of rows.
  void SetCopyFormat(Uint32 format) { copyFormat_ = format; }
  // Textures held now (full and scaled), for tests and benchmarks.
  std::size_t TextureCount() const;

 private:
  struct Copy {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    std::uint64_t lastUse = 0;
  };
  struct Entry {
    Picture picture;
    bool loaded = false;  // tried once (a broken picture stays absent)
    bool broken = false;
    std::vector<Copy> scaled;
    std::uint64_t lastUse = 0;
    int askedW = 0, askedH = 0;  // a size without a copy, and the frame it was last asked for
    std::uint64_t askedFrame = 0;
  };

  Entry& Touch(const std::string& path);
  bool LoadTexture(const std::string& path, Entry& e);
  void KeepFewLarge(const Entry& keep);
  static bool Large(const Picture& p) { return p.width * p.height >= 512 * 512; }
  static void Free(Entry& e);

  SDL_Renderer* renderer_;
  std::unordered_map<std::string, Entry> entries_;
  std::uint64_t clock_ = 0;
  std::uint64_t frame_ = 1;
  Uint32 copyFormat_ = SDL_PIXELFORMAT_UNKNOWN;
};

}  // namespace platform
