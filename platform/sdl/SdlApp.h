#pragma once
// The desktop window: an SDL window and renderer, and the loop that feeds input to the world,
// runs its frames on the real clock and draws it. A frame is drawn only when something it shows
// changed (an animation waiting between its loops draws nothing), and with the software renderer
// only the changed region is drawn and sent to the window. An idle screen is not redrawn: the loop
// sleeps until input arrives or the world has something due (at least ten times a second, so
// components that poll in Update still tick). Without a GPU, or where OpenGL is drawn by the CPU,
// the software renderer is used.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "platform/sdl/WindowState.h"

namespace engine {
class World;
}

namespace platform {

struct WindowOptions {
  int width = 540;  // window points
  int height = 960;
  int x = 0, y = 0;
  bool positioned = false;  // false: centred on the first display
  bool fullscreen = false;  // the desktop's size, without a frame (F11 toggles it)
  std::string title = "Glyphora";
  std::int64_t maxFrames = 0;             // stop after this many frames (0: run until quit)
  std::string screenshotPath;             // with maxFrames: the window's last frame is saved there as PNG
  std::function<void()> afterFirstFrame;  // runs once the first frame is on screen
};

class SdlApp {
 public:
  explicit SdlApp(WindowOptions options = {});
  ~SdlApp();
  SdlApp(const SdlApp&) = delete;
  SdlApp& operator=(const SdlApp&) = delete;

  // Opens the window and renderer (logging the video driver and renderer); false when impossible.
  bool Open();
  // The canvas size in pixels (the drawable, larger than the window on high-DPI screens).
  engine::Vec2 DrawableSize() const;
  // Runs until the window closes, the world quits or maxFrames ran; returns the exit code.
  int Run(engine::World& world);
  // One pass of that loop without waiting for input: events, the world's frame, and a draw when
  // something changed. paced: hold drawn frames to 60 a second (false where the browser paces the
  // calls). False once the loop would end; ExitCode() then tells how.
  bool Frame(engine::World& world, bool paced);
  int ExitCode() const { return exitCode_; }

  // Where the window is: its last windowed size and position (kept while fullscreen, so that
  // leaving fullscreen next run restores it) and whether it is fullscreen now.
  WindowState State() const;
  // The displays' bounds, for fitting a saved state.
  static std::vector<DisplayBounds> Displays();
  // Fullscreen on or off (F11).
  void SetFullscreen(bool on);
  void ToggleFullscreen() { SetFullscreen(!State().fullscreen); }

  std::int64_t FramesRun() const { return framesRun_; }
  std::int64_t FramesDrawn() const { return framesDrawn_; }

 private:
  struct Impl;
  void HandleEvent(const void* event, engine::World& world);
  void UpdateScreenSize(engine::World& world);
  void NoteWindowedPlace() const;  // the window's size and place, while it is a plain window
  bool SaveScreenshot(const std::string& path);
  void Present();

  WindowOptions options_;
  std::unique_ptr<Impl> impl_;
  bool quit_ = false;
  bool paused_ = false;
  bool forceDraw_ = true;
  bool drewLast_ = true;
  double lastDraw_ = 0, lastFrame_ = 0;
  int exitCode_ = 0;
  std::int64_t framesRun_ = 0;
  std::int64_t framesDrawn_ = 0;
};

}  // namespace platform
