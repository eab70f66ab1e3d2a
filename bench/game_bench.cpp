// The real game on the simulated clock, drawn offscreen by SDL's software renderer at the desktop
// window's size: one frame of the play screen while a coin shower flies (the changed region only,
// as the window draws it, and the whole screen), and start-up to the first drawn frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameBoot.h"
#include "app/GameScenes.h"
#include "app/ScriptRunner.h"
#include "bench/ThreadCpu.h"
#include "engine/core/Log.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "game/play/PlayerCoinManager.h"
#include "game/state/GUIDateTime.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/SdlRenderer.h"

namespace {

constexpr engine::Vec2 kWindow{540, 960};
// What an X11 window of 24-bit depth draws into, so blits take the paths they take there.
constexpr std::uint32_t kWindowFormat = SDL_PIXELFORMAT_RGB888;

// A booted game with its own data folder, quiet, on the simulated clock.
struct Game {
  Game() {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "dummy", 1);
    dataDir = std::filesystem::temp_directory_path() / ("glyphora-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    app::AppOptions options;
    options.assets = GLYPHORA_BENCH_ASSETS;
    options.dataDir = dataDir.string();
    engine::Log::SetStderr(false);
    boot.Start(options);
    // Later in the day: the day's gift box was already taken, so home leads straight to play.
    engine::PlayerPrefs::SetString(game::GUIDateTime::key_daily_bonus_collect_time,
                                   game::GUIDateTime::DayStamp(engine::DateTime::Now()));
    world = std::make_unique<engine::World>();
    world->SetScreenSize(kWindow);
    app::RegisterGameScenes(*world);
    app::StartGame(*world);
  }
  ~Game() {
    world.reset();
    std::filesystem::remove_all(dataDir);
  }
  bool Run(const std::string& script) {
    std::ostringstream out;
    app::ScriptRunner runner(*world, out);
    std::istringstream in(script);
    return runner.Run(in) == 0;
  }
  std::filesystem::path dataDir;
  app::GameBoot boot;
  std::unique_ptr<engine::World> world;
};

// A booted game taken through a script, with a canvas of the window's size that has drawn it once.
struct Shown {
  Shown(const std::string& script, bool partial) : ok(game.Run(script)) {
    canvas.Renderer().SetPartialRedraw(partial);
    canvas.Render(*game.world);
  }
  Game game;
  bool ok;
  platform::Offscreen canvas{kWindow, kWindowFormat};
};

void Report(benchmark::State& state, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  double sum = 0;
  for (double m : ms) sum += m;
  state.counters["frame_ms_mean"] = sum / static_cast<double>(ms.size());
  state.counters["frame_ms_median"] = ms[ms.size() / 2];
  state.counters["frame_ms_p95"] = ms[ms.size() * 95 / 100];
  state.counters["frame_ms_max"] = ms.back();
}

// Frames of the play screen from a coin shower's start until it lands, each one stepped and drawn;
// the thread's CPU time per frame.
void BM_PlayFrameDuringCoinShower(benchmark::State& state) {
  const bool partial = state.range(0) != 0;
  std::vector<double> ms;
  for (auto _ : state) {
    state.PauseTiming();
    Shown shown("wait 4\ntap Canvas/HomeScreen/Content/PlayEntrance/PlayHolder/PlayButton\nwait 3\n", partial);
    auto& [game, ok, canvas] = shown;
    if (!ok) {
      state.SkipWithError("the play screen did not open");
      return;
    }
    auto* coins = game.world->FindObjectOfType<game::PlayerCoinManager>();
    if (!coins) {
      state.SkipWithError("no coin manager on the play screen");
      return;
    }
    coins->PlayCoinAnimation();
    state.ResumeTiming();
    for (int frame = 0; frame < 60; ++frame) {
      const double start = bench::ThreadCpuMs();
      game.world->Step(1.0 / 60.0);
      canvas.Render(*game.world);
      ms.push_back(bench::ThreadCpuMs() - start);
    }
  }
  Report(state, ms);
}
BENCHMARK(BM_PlayFrameDuringCoinShower)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("partial")
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Home at rest while the play button breathes, frame by frame as the window runs it: each frame
// stepped, and drawn (the changed region) only when something on it changed. The thread's CPU time
// per frame over whole breaths, and the share of frames drawn.
void BM_HomeFrameWhileTheButtonBreathes(benchmark::State& state) {
  std::vector<double> ms;
  int drawn = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Shown shown("wait 6\n", true);
    auto& [game, ok, canvas] = shown;
    if (!ok) {
      state.SkipWithError("home did not open");
      return;
    }
    state.ResumeTiming();
    for (int frame = 0; frame < 4 * 90; ++frame) {
      const double start = bench::ThreadCpuMs();
      game.world->Step(1.0 / 60.0);
      if (game.world->ConsumeDirty() && canvas.Renderer().Changed(*game.world)) {
        canvas.Render(*game.world);
        ++drawn;
      }
      ms.push_back(bench::ThreadCpuMs() - start);
    }
  }
  state.counters["drawn_share"] = static_cast<double>(drawn) / static_cast<double>(ms.size());
  Report(state, ms);
}
BENCHMARK(BM_HomeFrameWhileTheButtonBreathes)->Iterations(3)->Unit(benchmark::kMillisecond);

// From nothing to the first frame drawn: boot, first scene, one frame, one render.
void BM_StartupToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    Game game;
    platform::Offscreen canvas(kWindow, kWindowFormat);
    game.world->Step(1.0 / 60.0);
    canvas.Render(*game.world);
    benchmark::DoNotOptimize(canvas.Pixel(10, 10));
  }
}
BENCHMARK(BM_StartupToFirstFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
