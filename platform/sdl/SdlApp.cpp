#include "platform/sdl/SdlApp.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/WindowCoordinates.h"

namespace platform {
namespace {

constexpr double kIdleTick = 0.1;     // Update still runs ten times a second when nothing happens
constexpr double kPausedTick = 0.25;  // minimised: only events are looked at
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr SDL_FingerID kNoFinger = -1;

bool MapKey(SDL_Keycode key, engine::Key& out) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      out = engine::Key::Back;
      return true;
    case SDLK_BACKSPACE:
      out = engine::Key::Backspace;
      return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      out = engine::Key::Enter;
      return true;
    case SDLK_SPACE:
      out = engine::Key::Space;
      return true;
    case SDLK_LEFT:
      out = engine::Key::Left;
      return true;
    case SDLK_RIGHT:
      out = engine::Key::Right;
      return true;
    case SDLK_UP:
      out = engine::Key::Up;
      return true;
    case SDLK_DOWN:
      out = engine::Key::Down;
      return true;
    case SDLK_F1:
      out = engine::Key::F1;
      return true;
    case SDLK_F2:
      out = engine::Key::F2;
      return true;
    case SDLK_F3:
      out = engine::Key::F3;
      return true;
    case SDLK_F4:
      out = engine::Key::F4;
      return true;
    case SDLK_F11:
      out = engine::Key::F11;
      return true;
    case SDLK_F12:
      out = engine::Key::F12;
      return true;
    default:
      return false;
  }
}

// The software renderer's pixels go to the window through the system's own framebuffer (shared
// memory on X11) rather than through a texture of another renderer.
void UseNativeFramebuffer() { SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0"); }

// True on Linux when no device a GPU driver could draw through exists (no DRM render or card
// node, no NVIDIA device): OpenGL there would be one of Mesa's CPU rasterisers.
bool NoGpuDevice() {
#ifdef __linux__
  const char* video = SDL_GetCurrentVideoDriver();
  if (!video || (std::string_view(video) != "x11" && std::string_view(video) != "wayland")) return false;
  std::error_code ec;
  if (std::filesystem::exists("/dev/nvidia0", ec)) return false;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return false;
  }
  return true;
#else
  return false;
#endif
}

// True when the renderer is OpenGL from Mesa's CPU rasterisers (llvmpipe, softpipe).
bool CpuDrawnOpenGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::string_view(info.name).rfind("opengl", 0) != 0)
    return false;
  if (!SDL_GL_GetCurrentContext()) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  constexpr unsigned int kGlRenderer = 0x1F01;
  const auto* name = reinterpret_cast<const char*>(getString(kGlRenderer));
  if (!name) return false;
  const std::string_view n(name);
  return n.find("llvmpipe") != n.npos || n.find("softpipe") != n.npos || n.find("Software Rasterizer") != n.npos;
}

double Seconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

struct SdlApp::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlRenderer> drawer;
  SDL_FingerID finger = kNoFinger;  // the finger that acts as the pointer
  bool videoStarted = false;
  WindowState windowed;  // the last windowed size and place
  bool partial = false;  // the renderer keeps the window's pixels: changed regions are enough
};

SdlApp::SdlApp(WindowOptions options) : options_(std::move(options)), impl_(std::make_unique<Impl>()) {}

SdlApp::~SdlApp() {
  impl_->drawer.reset();
  if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  if (impl_->videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlApp::Open() {
  // Touches drive the pointer themselves; no fake mouse from fingers nor fingers from the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    engine::Log::Error(std::string("No window: SDL video could not start: ") + SDL_GetError());
    return false;
  }
  impl_->videoStarted = true;
  WindowState wanted;
  wanted.width = options_.width;
  wanted.height = options_.height;
  wanted.x = options_.x;
  wanted.y = options_.y;
  wanted.positioned = options_.positioned;
  wanted = wanted.FittedTo(Displays());
  impl_->windowed = wanted;
  const int x = wanted.positioned ? wanted.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  const int y = wanted.positioned ? wanted.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  impl_->window = SDL_CreateWindow(options_.title.c_str(), x, y, wanted.width, wanted.height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!impl_->window) {
    engine::Log::Error(std::string("No window: ") + SDL_GetError());
    return false;
  }
  if (options_.fullscreen) SetFullscreen(true);
  // Typed text arrives as text events, so dead keys and input methods compose letters.
  SDL_StartTextInput();
  // SDL_RENDER_DRIVER, when set, picks the renderer; otherwise the first accelerated one, unless
  // that is OpenGL drawn by the CPU: SDL's software renderer then costs a fraction, since it
  // draws only what changed.
  const char* forced = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (forced && SDL_strcasecmp(forced, "software") == 0) UseNativeFramebuffer();
  if (!forced && NoGpuDevice()) {
    // Without a GPU device, OpenGL could only be drawn by the CPU: skip starting it at all.
    engine::Log::Info("No GPU device: using the software renderer");
    UseNativeFramebuffer();
    impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
  }
  if (!impl_->renderer)
    impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (impl_->renderer && !forced && CpuDrawnOpenGl(impl_->renderer)) {
    engine::Log::Info("OpenGL is drawn by the CPU here: using the software renderer");
    SDL_DestroyRenderer(impl_->renderer);
    UseNativeFramebuffer();
    impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
  }
  if (!impl_->renderer) {
    engine::Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() + "): using the software one");
    UseNativeFramebuffer();
    impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!impl_->renderer) {
    engine::Log::Error(std::string("No renderer: ") + SDL_GetError());
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(impl_->renderer, &info);
  const char* video = SDL_GetCurrentVideoDriver();
  const engine::Vec2 drawable = DrawableSize();
  engine::Log::Info(std::string("Video driver ") + (video ? video : "?") + ", renderer " +
                    (info.name ? info.name : "?") + ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? " (vsync)" : "") +
                    ", canvas " + std::to_string(static_cast<int>(drawable.x)) + "x" +
                    std::to_string(static_cast<int>(drawable.y)));
  impl_->drawer = std::make_unique<SdlRenderer>(impl_->renderer);
  // The software renderer draws straight into the window's pixels, which stay between frames:
  // only the changed region needs drawing again. Other renderers swap buffers whose contents
  // are lost, so they draw the whole screen.
  impl_->partial = info.name && std::string_view(info.name) == "software";
  impl_->drawer->SetPartialRedraw(impl_->partial);
  if (impl_->partial)
    if (SDL_Surface* surface = SDL_GetWindowSurface(impl_->window))
      impl_->drawer->SetTargetFormat(surface->format->format);
  return true;
}

engine::Vec2 SdlApp::DrawableSize() const {
  int w = 0, h = 0;
  if (impl_->renderer)
    SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
  else if (impl_->window)
    SDL_GetWindowSizeInPixels(impl_->window, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

std::vector<DisplayBounds> SdlApp::Displays() {
  std::vector<DisplayBounds> out;
  const int n = SDL_GetNumVideoDisplays();
  for (int i = 0; i < n; ++i) {
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 || SDL_GetDisplayBounds(i, &r) == 0) out.push_back({r.x, r.y, r.w, r.h});
  }
  return out;
}

namespace {
bool IsFullscreen(SDL_Window* window) {
  return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}
}  // namespace

void SdlApp::NoteWindowedPlace() const {
  if (!impl_->window || IsFullscreen(impl_->window)) return;
  const Uint32 flags = SDL_GetWindowFlags(impl_->window);
  if (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
  SDL_GetWindowSize(impl_->window, &impl_->windowed.width, &impl_->windowed.height);
  SDL_GetWindowPosition(impl_->window, &impl_->windowed.x, &impl_->windowed.y);
  impl_->windowed.positioned = true;
}

WindowState SdlApp::State() const {
  NoteWindowedPlace();
  WindowState s = impl_->windowed;
  s.fullscreen = IsFullscreen(impl_->window);
  return s;
}

void SdlApp::SetFullscreen(bool on) {
  if (!impl_->window || IsFullscreen(impl_->window) == on) return;
  if (on) NoteWindowedPlace();
  if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    engine::Log::Warning(std::string("Fullscreen could not change: ") + SDL_GetError());
    return;
  }
  engine::Log::Info(on ? "Fullscreen on" : "Fullscreen off");
  forceDraw_ = true;
}

void SdlApp::UpdateScreenSize(engine::World& world) {
  const engine::Vec2 size = DrawableSize();
  if (size.x > 0 && size.y > 0 && !(size == world.ScreenSize())) world.SetScreenSize(size);
}

void SdlApp::HandleEvent(const void* raw, engine::World& world) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
  auto toCanvas = [&](int x, int y) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(impl_->window, &ww, &wh);
    return WindowToCanvas({static_cast<float>(x), static_cast<float>(y)},
                          {static_cast<float>(ww), static_cast<float>(wh)}, DrawableSize());
  };
  switch (e.type) {
    case SDL_QUIT:
      world.Quit();
      quit_ = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      if (!paused_) world.SetPaused(paused_ = true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      if (paused_) world.SetPaused(paused_ = false);
      forceDraw_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          // The canvas refits to the new size and the layout's screen ratios are measured again.
          UpdateScreenSize(world);
          NoteWindowedPlace();
          forceDraw_ = true;
          break;
        case SDL_WINDOWEVENT_MOVED:
          NoteWindowedPlace();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          forceDraw_ = true;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          if (!paused_) world.SetPaused(paused_ = true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
          if (paused_) world.SetPaused(paused_ = false);
          forceDraw_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          world.SetFocused(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          world.SetFocused(false);
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN: {
      engine::Key key;
      if (MapKey(e.key.keysym.sym, key) && (!e.key.repeat || key == engine::Key::Backspace))
        engine::Input::PressKey(key);
      // Fullscreen is the window's business; the game only lists the key in its help.
      if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
        ToggleFullscreen();
        UpdateScreenSize(world);
      }
      break;
    }
    case SDL_TEXTINPUT:
      engine::Input::TypeText(e.text.text);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        engine::Input::PointerDown(toCanvas(e.button.x, e.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        engine::Input::PointerUp(toCanvas(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) engine::Input::PointerMove(toCanvas(e.motion.x, e.motion.y));
      break;
    case SDL_FINGERDOWN:
      if (impl_->finger == kNoFinger) {
        impl_->finger = e.tfinger.fingerId;
        engine::Input::PointerDown(TouchToCanvas({e.tfinger.x, e.tfinger.y}, DrawableSize()));
      }
      break;
    case SDL_FINGERMOTION:
      if (e.tfinger.fingerId == impl_->finger)
        engine::Input::PointerMove(TouchToCanvas({e.tfinger.x, e.tfinger.y}, DrawableSize()));
      break;
    case SDL_FINGERUP:
      if (e.tfinger.fingerId == impl_->finger) {
        impl_->finger = kNoFinger;
        engine::Input::PointerUp(TouchToCanvas({e.tfinger.x, e.tfinger.y}, DrawableSize()));
      }
      break;
    default:
      break;
  }
}

bool SdlApp::SaveScreenshot(const std::string& path) {
  SDL_Surface* pixels = impl_->drawer->ReadPixels();
  if (!pixels) {
    engine::Log::Error(std::string("Screenshot failed: ") + SDL_GetError());
    return false;
  }
  const bool ok = IMG_SavePNG(pixels, path.c_str()) == 0;
  if (ok)
    engine::Log::Info("Screenshot " + path + " (" + std::to_string(pixels->w) + "x" + std::to_string(pixels->h) + ")");
  else
    engine::Log::Error("Screenshot " + path + " could not be written: " + IMG_GetError());
  SDL_FreeSurface(pixels);
  return ok;
}

void SdlApp::Present() {
  if (impl_->partial) {
    // Only the region drawn goes to the window.
    const SDL_Rect region = impl_->drawer->LastDrawnRegion();
    SDL_RenderFlush(impl_->renderer);
    if (region.w > 0 && region.h > 0 && SDL_UpdateWindowSurfaceRects(impl_->window, &region, 1) == 0) return;
  }
  SDL_RenderPresent(impl_->renderer);
}

int SdlApp::Run(engine::World& world) {
  if (!impl_->drawer) return 1;
  UpdateScreenSize(world);
  while (!quit_) {
    const bool animating = world.IsAnimating();
    if (!forceDraw_ && !animating) {
      // Nothing moving: sleep until an event or the next thing due.
      const double wait = paused_ ? kPausedTick : std::min(world.SecondsUntilNextWake(), kIdleTick);
      const int ms = static_cast<int>(std::ceil(wait * 1000.0));
      if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
    } else if (!forceDraw_ && !drewLast_) {
      // Animating, but the last frame showed nothing new (a loop in its pause): no present paced
      // that frame, so sleep until the next one is due, or on to the pause's end while no tween
      // moves and nothing is due (input wakes the loop at once).
      const double quiet = std::min(world.SecondsUntilNextChange(), kIdleTick);
      const double wake = lastFrame_ + std::max(kFrameSeconds, quiet) - Seconds();
      const int ms = static_cast<int>(quiet > kFrameSeconds ? std::ceil(wake * 1000.0) : std::floor(wake * 1000.0));
      if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
    }
    if (!Frame(world, true)) break;
  }
  if (!world.QuitRequested()) world.Quit();
  return exitCode_;
}

bool SdlApp::Frame(engine::World& world, bool paced) {
  if (!impl_->drawer) return false;
  if (framesRun_ == 0 && !paused_) UpdateScreenSize(world);
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(&e, world);
  if (quit_) return false;
  if (paused_) return true;

  lastFrame_ = Seconds();
  world.Frame();
  ++framesRun_;
  if (world.QuitRequested()) return false;
  const bool last = options_.maxFrames > 0 && framesRun_ >= options_.maxFrames;
  const bool dirty = world.ConsumeDirty();
  if (forceDraw_) impl_->drawer->Invalidate();
  // A frame is drawn only when something it shows differs from the frame on screen.
  drewLast_ = false;
  if (forceDraw_ || last || (dirty && impl_->drawer->Changed(world))) {
    forceDraw_ = false;
    // At most 60 drawn frames a second, even where the driver ignores vsync.
    const double since = Seconds() - lastDraw_;
    if (paced && since < kFrameSeconds) SDL_Delay(static_cast<Uint32>((kFrameSeconds - since) * 1000.0));
    lastDraw_ = Seconds();
    impl_->drawer->Render(world);
    if (last && !options_.screenshotPath.empty() && !SaveScreenshot(options_.screenshotPath)) exitCode_ = 1;
    Present();
    if (++framesDrawn_ == 1) {
      engine::Log::Info("First frame shown, " + std::to_string(SDL_GetTicks()) + " ms after the video started");
      // Slow start-up work that the first picture need not wait for (opening the sound device).
      if (options_.afterFirstFrame) options_.afterFirstFrame();
    }
    drewLast_ = true;
  }
  return !last;
}

}  // namespace platform
