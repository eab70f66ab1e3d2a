#pragma once
// Pictures by resource path ("bg/bgi3" -> assets/bg/bgi3.png or .jpg), loaded once as textures.
// A missing or broken picture is logged once and then reported as absent.

#include <SDL.h>

#include <string>
#include <unordered_map>

namespace platform {

class PictureCache {
 public:
  struct Picture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };

  explicit PictureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // nullptr when the picture does not exist or cannot be decoded.
  const Picture* Get(const std::string& path);

 private:
  Picture Load(const std::string& path);

  SDL_Renderer* renderer_;
  std::unordered_map<std::string, Picture> pictures_;
};

}  // namespace platform
