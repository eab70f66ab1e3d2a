#pragma once
// The desktop's opener for web pages and mail addresses: SDL_OpenURL (the default browser, the
// mail program for "mailto:").

namespace platform {

void InstallSdlUrlOpener();

}  // namespace platform
