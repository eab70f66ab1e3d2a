// Glyphora: parses the command line, sets the game up, picks the front end (window, headless,
// scripted headless, offscreen screenshot) and runs the first scene.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/DemoScene.h"
#include "app/GameBoot.h"
#include "app/GameScenes.h"
#include "app/ScriptRunner.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "game/shell/KeyboardShortcuts.h"

#ifdef GLYPHORA_HAVE_SDL
#include "platform/sdl/ArabicShaper.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlUrlOpener.h"
#include "platform/sdl/WindowState.h"
#endif

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "glyphora: %s\n%s", message.c_str(), app::AppOptions::Usage().c_str());
  return 2;
}

// A PNG of the world as it stands, from the software renderer (the same pixels everywhere).
bool Screenshot(engine::World& world, const std::string& path) {
#ifdef GLYPHORA_HAVE_SDL
  if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "dummy", 1);
  return platform::RenderToPng(world, path, world.ScreenSize());
#else
  (void)world;
  (void)path;
  engine::Log::Error("screenshots need the SDL front end");
  return false;
#endif
}

void LoadFirstScene(engine::World& world, const app::AppOptions& opt) {
  if (opt.demo) {
    app::RegisterDemoScene(world);
    world.LoadSceneNow("Demo");
    return;
  }
  app::RegisterGameScenes(world);
  app::StartGame(world);
}

int RunHeadless(const app::AppOptions& opt) {
  engine::RealClock realClock;
  engine::World world(opt.realtime ? &realClock : nullptr);
  if (!opt.realtime) engine::Log::SetTimeSource([] { return engine::Time::timeFromAnyThread(); });
  // On the simulated clock a run repeats exactly: the random choices too (the loading bar's
  // last fill, shuffles, offers) come from a fixed seed.
  if (opt.headless && !opt.realtime) engine::Random::Seed(opt.seed);
  if (opt.width > 0) world.SetScreenSize({static_cast<float>(opt.width), static_cast<float>(opt.height)});
  LoadFirstScene(world, opt);
  int code = 0;
  if (!opt.script.empty()) {
    app::ScriptRunner runner(
        world, std::cout, [&world](const std::string& p) { return Screenshot(world, p); }, opt.realtime);
    if (opt.script == "-") {
      code = runner.Run(std::cin);
    } else {
      std::error_code ec;
      if (!std::filesystem::is_regular_file(opt.script, ec)) return Fail("the script " + opt.script + " is not a file");
      std::ifstream in(opt.script);
      if (!in) return Fail("cannot read the script " + opt.script);
      code = runner.Run(in);
    }
  } else {
    const long long frames = opt.frames > 0 ? opt.frames : (opt.screenshot.empty() ? 60 : 1);
    for (long long i = 0; i < frames && !world.QuitRequested(); ++i) world.Step(1.0 / 60.0);
    if (!opt.screenshot.empty() && !Screenshot(world, opt.screenshot)) code = 1;
    if (opt.screenshot.empty())
      std::printf("glyphora: headless, %lld frames, %.2f s simulated\n",
                  static_cast<long long>(engine::Time::frameCount()), engine::Time::time());
  }
  world.Quit();
  engine::Log::SetTimeSource(nullptr);
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  app::AppOptions opt;
  std::string error;
  if (!opt.Parse(argc, argv, error)) return Fail(error);
  if (opt.showHelp) {
    std::printf("%s", app::AppOptions::Usage().c_str());
    return 0;
  }
  if (opt.showVersion) {
    std::printf("%s\n", app::AppOptions::Version().c_str());
    return 0;
  }
  opt.FindAssets("/proc/self/exe");
  if (opt.deliverReminders) return app::DeliverReminders(opt);
  if (opt.storePublicKey) return app::PrintStorePublicKey(opt);
  app::GameBoot boot;
  if (!boot.Start(opt)) return 1;
#ifdef GLYPHORA_HAVE_SDL
  platform::InstallArabicShaper();
#endif

  if (opt.headless || (!opt.screenshot.empty() && !opt.window)) return RunHeadless(opt);

#ifdef GLYPHORA_HAVE_SDL
  // Web pages and the support mail open on the desktop only with a window; a headless run logs them.
  platform::InstallSdlUrlOpener();
  platform::WindowOptions win;
  // The window comes back where the player left it; --size still sets the size.
  const platform::WindowState last = platform::WindowState::Load({});
  win.width = last.width, win.height = last.height;
  win.x = last.x, win.y = last.y, win.positioned = last.positioned;
  win.fullscreen = last.fullscreen && opt.screenshot.empty();
  if (opt.width > 0) win.width = opt.width, win.height = opt.height, win.fullscreen = false;
  if (opt.frames > 0) win.maxFrames = opt.frames;
  win.screenshotPath = opt.screenshot;
  if (!win.screenshotPath.empty() && win.maxFrames <= 0) win.maxFrames = 1;
  // The sound device opens once the first frame is on screen; music asked for before waits.
  platform::SdlAudio audio;
  engine::AudioBackend::Install(&audio);
  win.afterFirstFrame = [&audio] {
    if (!audio.Open()) engine::AudioBackend::Install(nullptr);
  };
  platform::SdlApp sdl(win);
  if (!sdl.Open()) return 1;
  game::KeyboardShortcuts::SetWindowed(true);  // F11 switches this window to fullscreen
  engine::RealClock clock;
  int code = 0;
  {
    engine::World world(&clock);
    world.SetScreenSize(sdl.DrawableSize());
    LoadFirstScene(world, opt);
    code = sdl.Run(world);
  }
  if (opt.screenshot.empty()) sdl.State().Save();
  engine::AudioBackend::Install(nullptr);
  return code;
#else
  return Fail("this build has no window (built without SDL): use --headless");
#endif
}
