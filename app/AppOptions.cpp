#include "app/AppOptions.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "app/ScriptRunner.h"

namespace app {

std::string AppOptions::Usage() {
  return "usage: glyphora [options]\n"
         "  --assets DIR        the assets folder (default: assets)\n"
         "  --config FILE       a settings file read over assets/settings.json\n"
         "  --data-dir DIR      the player's data folder (default: $XDG_DATA_HOME/glyphora)\n"
         "  --language CODE     content language: us, fr, ar..., en, or a locale such as fr_FR.UTF-8\n"
         "  --server HOST       the game's web server (HTTPS), e.g. games.example.org or 127.0.0.1:8443\n"
         "  --ca-file FILE      extra trusted certificates for the web server\n"
         "  --headless          run without a window or sound, on a simulated clock\n"
         "  --realtime          with --headless: run on the real clock\n"
         "  --script FILE       with --headless: run the commands in FILE (- for standard input)\n"
         "  --frames N          stop after N frames\n"
         "  --seed N            with --headless: the seed of the game's random choices (default 1)\n"
         "  --screenshot FILE   render offscreen after the frames and write a PNG\n"
         "  --size WxH          canvas size in pixels (window default 540x960, headless 1080x1920)\n"
         "  --window            with --screenshot: take it from the window instead\n"
         "  --test-mode         show the developer panel on the play screen\n"
         "  --demo              the renderer demo instead of the game\n"
         "  --help              this text\n" +
         ScriptCommandsHelp();
}

bool AppOptions::Parse(int argc, char** argv, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      showHelp = true;
    } else if (a == "--headless") {
      headless = true;
    } else if (a == "--realtime") {
      realtime = true;
    } else if (a == "--window") {
      window = true;
    } else if (a == "--demo") {
      demo = true;
    } else if (a == "--test-mode") {
      testMode = true;
    } else if (a == "--assets") {
      if (!value(assets)) return false;
    } else if (a == "--config") {
      if (!value(config)) return false;
    } else if (a == "--data-dir") {
      if (!value(dataDir)) return false;
    } else if (a == "--language") {
      if (!value(language)) return false;
    } else if (a == "--server") {
      if (!value(server)) return false;
    } else if (a == "--ca-file") {
      if (!value(caFile)) return false;
    } else if (a == "--script") {
      if (!value(script)) return false;
    } else if (a == "--screenshot") {
      if (!value(screenshot)) return false;
    } else if (a == "--seed") {
      if (!value(v)) return false;
      char* end = nullptr;
      errno = 0;
      seed = std::strtoull(v.c_str(), &end, 10);
      if (v.empty() || *end || errno == ERANGE || v[0] == '-') {
        error = "--seed needs a whole number";
        return false;
      }
    } else if (a == "--frames") {
      if (!value(v)) return false;
      char* end = nullptr;
      frames = std::strtoll(v.c_str(), &end, 10);
      if (*end || frames < 1) {
        error = "--frames needs a positive number";
        return false;
      }
    } else if (a == "--size") {
      if (!value(v)) return false;
      char rest = 0;  // anything after the height makes the size unreadable
      if (std::sscanf(v.c_str(), "%dx%d%c", &width, &height, &rest) != 2 || width <= 0 || height <= 0 ||
          width > 16384 || height > 16384) {
        error = "--size needs WxH, e.g. 1080x1920";
        return false;
      }
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  if (!script.empty()) headless = true;
  return true;
}

}  // namespace app
