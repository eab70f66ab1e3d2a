// Glyphora: parses the command line, picks the front end (window, offscreen screenshot or
// headless) and runs the first scene.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/DemoScene.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/res/Resources.h"
#include "engine/scene/World.h"

#ifdef GLYPHORA_HAVE_SDL
#include "platform/sdl/ArabicShaper.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlAudio.h"
#endif

namespace {

struct Options {
  bool headless = false;
  std::string screenshot;
  bool window = false;  // --screenshot taken from the real window instead of offscreen
  long long frames = -1;
  int width = 0, height = 0;
  std::string assets = "assets";
};

void Usage() {
  std::printf(
      "usage: glyphora [options]\n"
      "  --assets DIR        the assets folder (default: assets)\n"
      "  --headless          run without a window or sound, on a simulated clock\n"
      "  --frames N          stop after N frames (headless default: 60)\n"
      "  --screenshot FILE   render offscreen after the frames and write a PNG\n"
      "  --size WxH          canvas size in pixels (window default 540x960, screenshots 1080x1920)\n"
      "  --window            with --screenshot: take it from the window instead\n");
}

bool ParseSize(const char* text, int& w, int& h) {
  return std::sscanf(text, "%dx%d", &w, &h) == 2 && w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

int Fail(const char* message) {
  std::fprintf(stderr, "glyphora: %s\n", message);
  Usage();
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (a == "--help" || a == "-h") {
      Usage();
      return 0;
    } else if (a == "--headless") {
      opt.headless = true;
    } else if (a == "--window") {
      opt.window = true;
    } else if (a == "--screenshot") {
      const char* v = value();
      if (!v) return Fail("--screenshot needs a file name");
      opt.screenshot = v;
    } else if (a == "--frames") {
      const char* v = value();
      char* end = nullptr;
      opt.frames = v ? std::strtoll(v, &end, 10) : -1;
      if (!v || *end || opt.frames < 1) return Fail("--frames needs a positive number");
    } else if (a == "--size") {
      const char* v = value();
      if (!v || !ParseSize(v, opt.width, opt.height)) return Fail("--size needs WxH, e.g. 1080x1920");
    } else if (a == "--assets") {
      const char* v = value();
      if (!v) return Fail("--assets needs a folder");
      opt.assets = v;
    } else {
      return Fail(("unknown option " + a).c_str());
    }
  }
  engine::Resources::SetRoot(opt.assets);

#ifdef GLYPHORA_HAVE_SDL
  platform::InstallArabicShaper();
#endif

  if (opt.headless || (!opt.screenshot.empty() && !opt.window)) {
    // A simulated clock: the same frames give the same picture every time.
    engine::World world;
    if (opt.width > 0) world.SetScreenSize({static_cast<float>(opt.width), static_cast<float>(opt.height)});
    app::RegisterDemoScene(world);
    world.LoadSceneNow("Demo");
    world.RunFrames(static_cast<int>(opt.frames > 0 ? opt.frames : opt.headless ? 60 : 1));
    if (opt.screenshot.empty()) {
      std::printf("glyphora: headless, %lld frames, %.2f s simulated\n", static_cast<long long>(engine::Time::frameCount()),
                  engine::Time::time());
      world.Quit();
      return 0;
    }
#ifdef GLYPHORA_HAVE_SDL
    // Offscreen with the software renderer: reproducible pixels, no display needed.
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "dummy", 1);
    const bool ok = platform::RenderToPng(world, opt.screenshot, world.ScreenSize());
    world.Quit();
    return ok ? 0 : 1;
#else
    return Fail("screenshots need the SDL front end");
#endif
  }

#ifdef GLYPHORA_HAVE_SDL
  platform::WindowOptions win;
  if (opt.width > 0) win.width = opt.width, win.height = opt.height;
  if (opt.frames > 0) win.maxFrames = opt.frames;
  win.screenshotPath = opt.screenshot;
  if (!win.screenshotPath.empty() && win.maxFrames <= 0) win.maxFrames = 1;
  platform::SdlAudio audio;
  if (audio.Open()) engine::AudioBackend::Install(&audio);
  platform::SdlApp sdl(win);
  if (!sdl.Open()) return 1;
  engine::RealClock clock;
  int code = 0;
  {
    engine::World world(&clock);
    world.SetScreenSize(sdl.DrawableSize());
    app::RegisterDemoScene(world);
    world.LoadSceneNow("Demo");
    code = sdl.Run(world);
  }
  engine::AudioBackend::Install(nullptr);
  return code;
#else
  return Fail("this build has no window (built without SDL): use --headless");
#endif
}
