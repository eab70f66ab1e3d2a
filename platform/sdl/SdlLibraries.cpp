/*
 * Starts SDL_image and SDL_ttf on demand; missing image support only logs a warning, while a font
 * failure returns false.
 */
#include "platform/sdl/SdlLibraries.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

#include "engine/core/Log.h"

namespace platform {

bool SdlLibraries::Ensure() {
  static bool imageDone = false;
  if (!imageDone) {
    // Set before the attempt, so a failure warns once and isn't retried.
    imageDone = true;
    const int wanted = IMG_INIT_PNG | IMG_INIT_JPG;
    if ((IMG_Init(wanted) & wanted) != wanted) engine::Log::Warning(std::string("SDL_image: ") + IMG_GetError());
  }
  if (TTF_WasInit()) return true;
  if (TTF_Init() != 0) {
    engine::Log::Error(std::string("SDL_ttf could not start: ") + TTF_GetError());
    return false;
  }
  return true;
}

}  // namespace platform
