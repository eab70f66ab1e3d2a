/*
 * Registers a callback that passes a URL to SDL and reports success as true; a failure is logged
 * and reported as false.
 */
#include "platform/sdl/SdlUrlOpener.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/device/UrlOpener.h"

namespace platform {

void InstallSdlUrlOpener() {
  engine::UrlOpener::Install([](const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    engine::Log::Error(std::string("SDL_OpenURL: ") + SDL_GetError());
    return false;
  });
}

}  // namespace platform
