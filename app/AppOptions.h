#pragma once
// The command line of the game.

#include <string>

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

  // Parses argv; false with error set when a flag is unknown or lacks its value.
  bool Parse(int argc, char** argv, std::string& error);
  static std::string Usage();
};

}  // namespace app
