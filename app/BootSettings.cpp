/*
 * Brings the start-up settings together in two steps that must run in order. LoadBootSettings sets
 * the assets root and fills the shared AppSettings from the weakest source to the strongest;
 * ApplyBootSettings then reads that same object and passes its values to the game's services. A
 * bad host or language is logged and does not stop the start.
 */
#include "app/BootSettings.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "game/content/BackgroundControl.h"
#include "game/play/TestMode.h"
#include "game/services/AppSettings.h"
#include "game/services/GameConfig.h"
#include "game/services/GameWebServer.h"

namespace app {
namespace {
// getenv gives null for an unset variable, which a std::string cannot be built from. Unset and
// empty variables therefore look the same to the callers.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}
}  // namespace

bool LoadBootSettings(const AppOptions& options) {
  std::error_code ec;
  if (!std::filesystem::is_directory(options.assets, ec)) {
    std::fprintf(stderr, "glyphora: no assets folder at %s\n", options.assets.c_str());
    return false;
  }
  engine::Resources::SetRoot(options.assets);

  // Settings: packaged defaults, then a --config file, then single flags and the environment.
  auto& settings = game::AppSettings::Current();
  settings.LoadFile(options.assets + "/settings.json");
  if (!options.config.empty()) settings.LoadFile(options.config);
  // The variable is applied before the flag, so the flag wins: GLYPHORA_SERVER=a with --server b
  // ends as b. An empty value overrides nothing.
  if (!Env("GLYPHORA_SERVER").empty()) settings.webHost = Env("GLYPHORA_SERVER");
  if (!options.server.empty()) settings.webHost = options.server;
  if (!Env("GLYPHORA_LANGUAGE").empty()) settings.language = Env("GLYPHORA_LANGUAGE");
  if (!options.language.empty()) settings.language = options.language;
  // The flag can only turn test mode on; without it the value from the settings files stands.
  if (options.testMode) settings.testMode = true;
  return true;
}

void ApplyBootSettings() {
  const auto& settings = game::AppSettings::Current();
  if (!game::GameWebServer::SetHost(settings.webHost))
    engine::Log::Error("settings: the web server host \"" + settings.webHost + "\" is not usable; playing offline");
  if (!settings.language.empty() && !game::BackgroundControl::SetLanguageOverride(settings.language)) {
    engine::Log::Warning("settings: unknown language \"" + settings.language + "\"; using the system language");
  } else if (!settings.language.empty() && game::BackgroundControl::GetLanguageCode() != "EN" &&
             game::BackgroundControl::GetLanguageCodeForFiles() == "us") {
    // A language code the game has no content in: say so rather than switch to English silently.
    engine::Log::Warning("settings: no content in language \"" + settings.language + "\"; playing in English");
  }
  game::GameConfig::privacy_policy_url = settings.privacyPolicyUrl;
  game::GameConfig::BuiltInAdIds ids;
  // A missing key gives an empty id, where at() alone would throw.
  auto id = [&](const char* k) { return settings.adIds.count(k) ? settings.adIds.at(k) : std::string(); };
  ids.banner = id("banner");
  ids.full = id("interstitial");
  ids.reward = id("rewarded");
  ids.fbBanner = id("second_banner");
  ids.fbFull = id("second_interstitial");
  ids.fbReward = id("second_rewarded");
  game::GameConfig::SetBuiltInAdIds(ids);
  game::TestMode::SetEnabled(settings.testMode);
}

}  // namespace app
