// The game as a web page: the browser calls Tick once per display frame (emscripten's main loop).
// The first ticks wait until the data folder has been loaded from IndexedDB; then the game boots
// as on the desktop and runs one frame per tick, drawn only when something changed.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/GameScenes.h"
#include "app/WebBoot.h"
#include "app/WebProbe.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Threading.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "platform/sdl/ArabicShaper.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlUrlOpener.h"
#include "platform/web/WebDataFolder.h"
#include "platform/web/WebPage.h"

namespace {

class Page {
 public:
  explicit Page(app::AppOptions options) : options_(std::move(options)) {}

  void Tick() {
    if (!world_) {
      if (failed_ || platform::WebDataFolder::Current() == platform::WebDataFolder::State::Loading) return;
      if (!Start()) {
        failed_ = true;
        emscripten_cancel_main_loop();
      }
      return;
    }
    for (int n = platform::WebPage::TakeBackPresses(); n > 0; --n) engine::Input::PressKey(engine::Key::Back);
    if (!sdl_->Frame(*world_, false)) {
      engine::Log::Info("page: the game ended");
      emscripten_cancel_main_loop();
      return;
    }
    const std::string screen = app::WebProbeScreen();
    if (screen != screen_) {
      screen_ = screen;
      engine::Log::Info("page: screen " + screen);
    }
  }

  engine::World* World() { return world_.get(); }

 private:
  bool Start() {
    engine::Log::Info("page: the data folder is loaded, " + std::to_string(emscripten_get_now() / 1000.0) +
                      " s after the page started");
    if (!boot_.Start(options_)) return false;
    platform::InstallArabicShaper();
    platform::InstallSdlUrlOpener();
    platform::WebPage::Install();
    platform::WindowOptions win;  // the page's style sizes the canvas; SDL follows it
    // The sound device opens after the first frame; the browser lets it play after the first tap.
    audio_ = std::make_unique<platform::SdlAudio>();
    engine::AudioBackend::Install(audio_.get());
    win.afterFirstFrame = [this] {
      engine::Log::Info("page: first frame, " + std::to_string(static_cast<long>(emscripten_get_now())) +
                        " ms after the page started");
      if (!audio_->Open()) engine::AudioBackend::Install(nullptr);
    };
    sdl_ = std::make_unique<platform::SdlApp>(win);
    if (!sdl_->Open()) return false;
    world_ = std::make_unique<engine::World>(&clock_);
    world_->SetScreenSize(sdl_->DrawableSize());
    app::RegisterGameScenes(*world_);
    app::StartGame(*world_);
    return true;
  }

  app::AppOptions options_;
  app::WebBoot boot_;
  engine::RealClock clock_;
  std::unique_ptr<platform::SdlAudio> audio_;
  std::unique_ptr<platform::SdlApp> sdl_;
  std::unique_ptr<engine::World> world_;
  std::string screen_;
  bool failed_ = false;
};

Page* thePage = nullptr;

void Tick() { thePage->Tick(); }

}  // namespace

// For the page's test and for a curious player's console: Module.ccall("glyphora_probe", "string").
extern "C" EMSCRIPTEN_KEEPALIVE const char* glyphora_probe() {
  static std::string text;
  engine::World* world = thePage ? thePage->World() : nullptr;
  text = world ? app::WebProbeJson(*world) : std::string("{\"screen\":\"none\"}");
  return text.c_str();
}

int main(int argc, char** argv) {
  // The page has no threads: background work (the word lists' parse) runs where it is started.
  engine::Worker::RunJobsInline(true);
  app::AppOptions options;
  std::string error;
  if (!options.Parse(argc, argv, error)) {
    std::fprintf(stderr, "glyphora: %s\n", error.c_str());
    return 2;
  }
  options.assets = "/assets";  // packed into the page's data file
  platform::WebDataFolder::Mount();
  thePage = new Page(options);  // lives as long as the page
  emscripten_set_main_loop(Tick, 0, false);
  return 0;
}
