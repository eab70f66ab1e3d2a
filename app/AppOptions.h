#pragma once
// The command line of the game.

#include <string>
#include <vector>

namespace app {

struct AppOptions {
  std::string assets = "assets";
  std::string config;    // a settings file over the packaged one
  std::string dataDir;   // the player's data folder (default: the desktop's)
  std::string language;  // content code, ISO 639-1 code or locale
  std::string server;    // the game's web server host
  std::string caFile;    // extra trusted certificates for the web server
  bool headless = false;
  bool realtime = false;  // headless on the real clock
  std::string script;     // headless script file ("-": standard input)
  std::string screenshot;
  long long frames = -1;
  // The game's random source on the simulated clock: the same seed plays the same way.
  unsigned long long seed = 1;
  int width = 0, height = 0;
  bool window = false;  // --screenshot from the real window
  bool demo = false;    // the renderer demo instead of the game
  bool testMode = false;
  bool showHelp = false;
  bool showVersion = false;
  bool deliverReminders = false;  // show the reminders that are due, then stop (started by a timer)
  bool storePublicKey = false;    // print the desktop store's public key, then stop
  bool assetsGiven = false;       // --assets was on the command line (else the installed folder is looked for)

  // Parses argv; false with error set when a flag is unknown or lacks its value.
  bool Parse(int argc, char** argv, std::string& error);
  static std::string Usage();
  // Without --assets, an installed game reads its assets from share/glyphora beside its bin/
  // folder (executable: the running program's path, /proc/self/exe on Linux).
  void FindAssets(const std::string& executable);
  // "glyphora 0.1.0".
  static std::string Version();
};

// One command-line option: its flag, an optional short form, its value's name ("" for a switch),
// the help line, and what it sets. The one table both parses the options and writes --help.
struct AppOption {
  const char* flag;
  const char* shortFlag;  // "" when none
  const char* value;
  const char* help;
  // Stores the value (empty for a switch); false with error set when the value is unreadable.
  bool (*apply)(AppOptions& options, const std::string& value, std::string& error);
};
const std::vector<AppOption>& AppOptionTable();

}  // namespace app
