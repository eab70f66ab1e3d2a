#include "platform/sdl/PictureCache.h"

#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/res/Resources.h"

namespace platform {

PictureCache::~PictureCache() {
  for (auto& [path, p] : pictures_)
    if (p.texture) SDL_DestroyTexture(p.texture);
}

PictureCache::Picture PictureCache::Load(const std::string& path) {
  Picture p;
  auto file = engine::Resources::FindFile(path, {".png", ".jpg"});
  if (!file) {
    engine::Log::Warning("Missing picture \"" + path + "\": drawn as a flat rectangle");
    return p;
  }
  SDL_Surface* surface = IMG_Load(file->c_str());
  if (!surface) {
    engine::Log::Warning("Picture " + *file + " could not be read (" + IMG_GetError() + "): drawn as a flat rectangle");
    return p;
  }
  p.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  p.width = surface->w;
  p.height = surface->h;
  SDL_FreeSurface(surface);
  if (!p.texture) {
    engine::Log::Warning("Picture " + *file + " could not be made a texture: " + SDL_GetError());
    return {};
  }
  SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
  return p;
}

const PictureCache::Picture* PictureCache::Get(const std::string& path) {
  if (path.empty()) return nullptr;
  auto it = pictures_.find(path);
  if (it == pictures_.end()) it = pictures_.emplace(path, Load(path)).first;
  return it->second.texture ? &it->second : nullptr;
}

}  // namespace platform
