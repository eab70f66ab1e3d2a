/*
 * Turns the command line into an AppOptions value. One table holds each option's flag, value name,
 * help line and setter, and both Parse and Usage walk it, so the help text cannot drift from what
 * is accepted. Parse stores values as it reads and stops at the first bad argument, so after a
 * false result the object is half filled. FindAssets must run after Parse, because it needs to
 * know whether --assets was given.
 */
#include "app/AppOptions.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/ScriptRunner.h"

#ifndef GLYPHORA_VERSION
#define GLYPHORA_VERSION "0.0.0"
#endif

namespace app {
namespace {

using O = AppOptions;

bool Text(std::string& field, const std::string& v) {
  field = v;
  return true;
}

// strtoll stops at the first character it cannot use, so "12x" leaves end on the x and is refused,
// as are 0 and negative counts. The -1 default therefore never comes from the option.
bool Frames(O& o, const std::string& v, std::string& error) {
  char* end = nullptr;
  o.frames = std::strtoll(v.c_str(), &end, 10);
  if (v.empty() || *end || o.frames < 1) {
    error = "--frames needs a positive number";
    return false;
  }
  return true;
}

bool Seed(O& o, const std::string& v, std::string& error) {
  char* end = nullptr;
  // strtoull sets errno on overflow but does not clear it on success, so an old ERANGE would
  // refuse a good seed.
  errno = 0;
  o.seed = std::strtoull(v.c_str(), &end, 10);
  // strtoull accepts "-1" and wraps it to 18446744073709551615 without ERANGE, so a leading minus
  // is tested by hand. 0 is a valid seed.
  if (v.empty() || *end || errno == ERANGE || v[0] == '-') {
    error = "--seed needs a whole number";
    return false;
  }
  return true;
}

bool Size(O& o, const std::string& v, std::string& error) {
  char rest = 0;  // anything after the height makes the size unreadable
  // Exactly two conversions must succeed: "1080x1920" gives 2, "1080x1920px" gives 3 and "1080"
  // gives 1. Each side must be from 1 to 16384.
  if (std::sscanf(v.c_str(), "%dx%d%c", &o.width, &o.height, &rest) != 2 || o.width <= 0 || o.height <= 0 ||
      o.width > 16384 || o.height > 16384) {
    error = "--size needs WxH, e.g. 1080x1920";
    return false;
  }
  return true;
}

}  // namespace

// A new option is one line here; its field goes in AppOptions.
const std::vector<AppOption>& AppOptionTable() {
  // Built once and never changed, so pointers into it stay valid. The setters capture nothing,
  // which lets a lambda become the plain function pointer in AppOption. A switch returns its own
  // assignment, whose value is true and so means success.
  static const std::vector<AppOption> table = {
      {"--assets", "", "DIR", "the assets folder (default: the installed share/glyphora, else ./assets)",
       [](O& o, const std::string& v, std::string&) {
         o.assetsGiven = true;
         return Text(o.assets, v);
       }},
      {"--config", "", "FILE", "a settings file read over assets/settings.json",
       [](O& o, const std::string& v, std::string&) { return Text(o.config, v); }},
      {"--data-dir", "", "DIR", "the player's data folder (default: $XDG_DATA_HOME/glyphora)",
       [](O& o, const std::string& v, std::string&) { return Text(o.dataDir, v); }},
      {"--language", "", "CODE", "content language: us, fr, ar..., en, or a locale such as fr_FR.UTF-8",
       [](O& o, const std::string& v, std::string&) { return Text(o.language, v); }},
      {"--server", "", "HOST", "the game's web server (HTTPS), e.g. games.example.org or 127.0.0.1:8443",
       [](O& o, const std::string& v, std::string&) { return Text(o.server, v); }},
      {"--ca-file", "", "FILE", "extra trusted certificates for the web server",
       [](O& o, const std::string& v, std::string&) { return Text(o.caFile, v); }},
      {"--headless", "", "", "run without a window or sound, on a simulated clock",
       [](O& o, const std::string&, std::string&) { return o.headless = true; }},
      {"--realtime", "", "", "with --headless: run on the real clock",
       [](O& o, const std::string&, std::string&) { return o.realtime = true; }},
      {"--script", "", "FILE", "with --headless: run the commands in FILE (- for standard input)",
       [](O& o, const std::string& v, std::string&) { return Text(o.script, v); }},
      {"--frames", "", "N", "stop after N frames", &Frames},
      {"--seed", "", "N", "with --headless: the seed of the game's random choices (default 1)", &Seed},
      {"--screenshot", "", "FILE", "render offscreen after the frames and write a PNG",
       [](O& o, const std::string& v, std::string&) { return Text(o.screenshot, v); }},
      {"--size", "", "WxH", "canvas size in pixels (window default: the last window, else 540x960; headless 1080x1920)",
       &Size},
      {"--window", "", "", "with --screenshot: take it from the window instead",
       [](O& o, const std::string&, std::string&) { return o.window = true; }},
      {"--test-mode", "", "", "show the developer panel on the play screen",
       [](O& o, const std::string&, std::string&) { return o.testMode = true; }},
      {"--demo", "", "", "the renderer demo instead of the game",
       [](O& o, const std::string&, std::string&) { return o.demo = true; }},
      {"--store-public-key", "", "", "print the desktop store's public key (PEM) for a web server to trust",
       [](O& o, const std::string&, std::string&) { return o.storePublicKey = true; }},
      {"--deliver-reminders", "", "", "show the reminders that are due (with --data-dir), then stop",
       [](O& o, const std::string&, std::string&) { return o.deliverReminders = true; }},
      {"--version", "", "", "print the game's version, then stop",
       [](O& o, const std::string&, std::string&) { return o.showVersion = true; }},
      {"--help", "-h", "", "this text", [](O& o, const std::string&, std::string&) { return o.showHelp = true; }},
  };
  return table;
}

void AppOptions::FindAssets(const std::string& executable) {
  if (assetsGiven) return;
  std::error_code ec;
  // canonical follows symbolic links, so a link to the program still leads to its real folder:
  // /usr/bin/glyphora gives /usr/share/glyphora. When the path cannot be resolved, assets keeps
  // its value.
  const std::filesystem::path self = std::filesystem::canonical(executable, ec);
  if (ec) return;
  // Installed: <prefix>/bin/glyphora beside <prefix>/share/glyphora. A build tree keeps ./assets.
  const std::filesystem::path installed = self.parent_path().parent_path() / "share" / "glyphora";
  if (std::filesystem::is_directory(installed, ec)) assets = installed.string();
}

std::string AppOptions::Version() { return std::string("glyphora ") + GLYPHORA_VERSION; }

std::string AppOptions::Usage() {
  std::string text = "usage: glyphora [options]\n";
  for (const auto& o : AppOptionTable()) {
    std::string head = "  " + std::string(o.flag) + (*o.value ? " " + std::string(o.value) : "");
    // Lines up the help texts: "--server HOST" with its indent takes 15 characters and gets 7
    // spaces.
    if (head.size() < 22) head.resize(22, ' ');
    text += head + " " + o.help + "\n";
  }
  return text + ScriptCommandsHelp();
}

bool AppOptions::Parse(int argc, char** argv, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const AppOption* found = nullptr;
    // Without the test for an empty shortFlag, an empty argument would match each option that has
    // no short form.
    for (const auto& o : AppOptionTable())
      if (a == o.flag || (*o.shortFlag && a == o.shortFlag)) found = &o;
    if (!found) {
      error = "unknown option " + a;
      return false;
    }
    std::string value;
    if (*found->value) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      // The next argument is the value whatever it looks like, so "--config --headless" names a
      // file called --headless.
      value = argv[++i];
    }
    if (!found->apply(*this, value, error)) return false;
  }
  // Done after the loop, so --script implies --headless wherever it stands on the line.
  if (!script.empty()) headless = true;
  return true;
}

}  // namespace app
