#pragma once
// One-time set-up of the SDL helper libraries the renderer needs (fonts, picture decoders).
// Safe to call many times; SDL itself is initialised by whoever opens a window or renderer.

namespace platform {

class SdlLibraries {
 public:
  // Initialises SDL_ttf and SDL_image once; false (logged) when SDL_ttf cannot start.
  static bool Ensure();
};

}  // namespace platform
