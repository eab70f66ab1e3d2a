#pragma once
// The start-up steps every front end takes the same way, the desktop's (GameBoot) and the
// browser page's (WebBoot): the assets root and the settings, and what the settings set in the game.

#include "app/AppOptions.h"

namespace app {

// The assets root, then the settings: packaged defaults, a --config file, single flags and the
// environment. False (with a message on stderr) when there is no assets folder.
bool LoadBootSettings(const AppOptions& options);
// The web server host, the content language, the privacy page, the built-in ad ids and test mode,
// from the settings loaded above.
void ApplyBootSettings();

}  // namespace app
