/*
 * Loads pictures on first use, keeps them as textures and makes copies scaled to the sizes they
 * are drawn at. Get, Info and Scaled all go through Touch, which loads the entry, stamps its last
 * use and trims the large pictures when one is loaded. Entries are never erased, only emptied, so
 * sizes and failures stay known. EndFrame must be called per drawn frame, because Scaled counts
 * frames to decide when a small picture earns a copy.
 */
#include "platform/sdl/PictureCache.h"

#include <SDL_image.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/res/Resources.h"

namespace platform {

PictureCache::~PictureCache() {
  for (auto& [path, e] : entries_) Free(e);
}

// Leaves the size and the loaded flag alone; a caller that wants the picture to load again must
// clear loaded itself, as KeepFewLarge does.
void PictureCache::Free(Entry& e) {
  if (e.picture.texture) SDL_DestroyTexture(e.picture.texture);
  e.picture.texture = nullptr;
  for (auto& c : e.scaled) SDL_DestroyTexture(c.texture);
  e.scaled.clear();
}

bool PictureCache::LoadTexture(const std::string& path, Entry& e) {
  auto file = engine::Resources::FindFile(path, {".webp", ".png", ".jpg"});
  if (!file) {
    engine::Log::Warning("Missing picture \"" + path + "\": drawn as a flat rectangle");
    return false;
  }
  SDL_Surface* surface = IMG_Load(file->c_str());
  if (!surface) {
    engine::Log::Warning("Picture " + *file + " could not be read (" + IMG_GetError() + "): drawn as a flat rectangle");
    return false;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  e.picture.width = surface->w;
  e.picture.height = surface->h;
  // A palette can hold transparent entries, so paletted pictures are not counted as opaque.
  e.picture.opaque = !SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && !surface->format->palette;
  SDL_FreeSurface(surface);
  if (!texture) {
    engine::Log::Warning("Picture " + *file + " could not be made a texture: " + SDL_GetError());
    return false;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  e.picture.texture = texture;
  return true;
}

PictureCache::Entry& PictureCache::Touch(const std::string& path) {
  Entry& e = entries_[path];
  e.lastUse = ++clock_;
  if (!e.loaded) {
    // Set before loading, so that a failed picture is marked broken and not looked up or logged on
    // each draw.
    e.loaded = true;
    e.broken = !LoadTexture(path, e);
    if (!e.broken && Large(e.picture)) KeepFewLarge(e);
  }
  return e;
}

// Each pass counts the large pictures and empties the one with the lowest lastUse, copies
// included, until kMaxLarge remain. With a fourth just loaded, one pass drops the oldest and the
// next counts 3 and returns. The picture passed as keep is never chosen, as its caller is about to
// use it.
void PictureCache::KeepFewLarge(const Entry& keep) {
  // The least recently drawn large pictures go (they load again when drawn again).
  for (;;) {
    int count = 0;
    Entry* oldest = nullptr;
    for (auto& [path, e] : entries_) {
      if (e.broken || !e.loaded || !Large(e.picture)) continue;
      ++count;
      if (&e != &keep && (!oldest || e.lastUse < oldest->lastUse)) oldest = &e;
    }
    if (count <= kMaxLarge || !oldest) return;
    Free(*oldest);
    oldest->loaded = false;
  }
}

const PictureCache::Picture* PictureCache::Info(const std::string& path) {
  if (path.empty()) return nullptr;
  Entry& e = Touch(path);
  // The texture inside may be null once Scaled has let it go; use Get when the full-size texture
  // itself is needed.
  return e.broken ? nullptr : &e.picture;
}

const PictureCache::Picture* PictureCache::Get(const std::string& path) {
  if (path.empty()) return nullptr;
  Entry& e = Touch(path);
  if (e.broken) return nullptr;
  if (!e.picture.texture && !LoadTexture(path, e)) return nullptr;
  return &e.picture;
}

// Copies stop at twice the picture's size on either side: a 64 x 64 picture qualifies at 128 x 128
// but not at 129 x 128.
bool PictureCache::WorthScaling(const Picture& picture, int w, int h) {
  return w > 0 && h > 0 && (w != picture.width || h != picture.height) && w <= 2 * picture.width &&
         h <= 2 * picture.height;
}

SDL_Texture* PictureCache::Scaled(const std::string& path, int w, int h) {
  if (path.empty()) return nullptr;
  Entry& e = Touch(path);
  if (e.broken) return nullptr;
  for (auto& c : e.scaled)
    if (c.w == w && c.h == h) {
      c.lastUse = clock_;
      return c.texture;
    }
  const bool large = Large(e.picture);
  if (!large) {
    // A small picture's copy waits until the size is asked for a second frame running.
    const bool again = e.askedW == w && e.askedH == h && e.askedFrame + 1 >= frame_;
    // Asked in frame 10, the size is noted and nullptr returned, also for repeats within frame 10.
    // Asked again in frame 11, 10 + 1 >= 11 holds and the copy is made; if the next request comes
    // in frame 12, the wait starts over.
    const bool sameFrame = e.askedW == w && e.askedH == h && e.askedFrame == frame_;
    if (!again || sameFrame) {
      e.askedW = w, e.askedH = h;
      e.askedFrame = frame_;
      return nullptr;
    }
  }
  // An earlier copy may have released the full texture, so a new size can need the file loaded
  // again.
  if (!e.picture.texture && !LoadTexture(path, e)) return nullptr;
  const Uint32 format =
      e.picture.opaque && copyFormat_ != SDL_PIXELFORMAT_UNKNOWN ? copyFormat_ : Uint32{SDL_PIXELFORMAT_ARGB8888};
  SDL_Texture* copy = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!copy && format != SDL_PIXELFORMAT_ARGB8888)
    copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!copy) return nullptr;
  // The current target is remembered and restored because the copy is drawn with the same renderer
  // as the frame.
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, copy) != 0) {
    SDL_DestroyTexture(copy);
    return nullptr;
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  SDL_Texture* full = e.picture.texture;
  // Blending here would apply alpha twice: white at alpha 128 would be stored as about 128 and
  // later drawn as about 64. Copying without blending keeps colour and alpha as they are, and
  // resetting the modulation keeps an earlier tint out of the copy.
  SDL_SetTextureBlendMode(full, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(full, 255, 255, 255);
  SDL_SetTextureAlphaMod(full, 255);
  SDL_RenderCopy(renderer_, full, nullptr, nullptr);
  SDL_SetRenderTarget(renderer_, previous);
  SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
  SDL_SetTextureBlendMode(full, SDL_BLENDMODE_BLEND);
  if (large) {
    // The full-size texture is no longer needed while this size lasts.
    SDL_DestroyTexture(full);
    e.picture.texture = nullptr;
  }
  // Dropping the least recently used copy before adding the new one keeps the list within
  // kMaxScaledPerPicture; texture pointers returned earlier for the dropped size become invalid.
  if (static_cast<int>(e.scaled.size()) >= kMaxScaledPerPicture) {
    auto oldest = std::min_element(e.scaled.begin(), e.scaled.end(),
                                   [](const Copy& a, const Copy& b) { return a.lastUse < b.lastUse; });
    SDL_DestroyTexture(oldest->texture);
    e.scaled.erase(oldest);
  }
  e.scaled.push_back({copy, w, h, clock_});
  return copy;
}

std::size_t PictureCache::TextureCount() const {
  std::size_t n = 0;
  for (auto& [path, e] : entries_) n += (e.picture.texture ? 1 : 0) + e.scaled.size();
  return n;
}

}  // namespace platform
