/*
 * Keeps the window's size, place and fullscreen flag in the preferences and adapts them to the
 * displays present. Load limits only the size; a loaded position is unchecked until FittedTo has
 * compared it with the displays.
 */
#include "platform/sdl/WindowState.h"

#include <algorithm>

#include "engine/store/PreferenceStore.h"

namespace platform {
namespace {

const char* const kWidth = "window_width";
const char* const kHeight = "window_height";
const char* const kX = "window_x";
const char* const kY = "window_y";
const char* const kFullscreen = "window_fullscreen";
constexpr int kMinWidth = 240;
constexpr int kMinHeight = 320;
constexpr int kGrabMargin = 48;  // of the window's top edge that must be on a display

}  // namespace

WindowState WindowState::Load(const WindowState& fallback) {
  WindowState s = fallback;
  // A damaged or odd value still gives a window one can see and grab.
  s.width = std::clamp(engine::PlayerPrefs::GetInt(kWidth, fallback.width), kMinWidth, 16384);
  s.height = std::clamp(engine::PlayerPrefs::GetInt(kHeight, fallback.height), kMinHeight, 16384);
  // One coordinate alone is no position, so both keys must be there.
  if (engine::PlayerPrefs::HasKey(kX) && engine::PlayerPrefs::HasKey(kY)) {
    s.x = engine::PlayerPrefs::GetInt(kX, 0);
    s.y = engine::PlayerPrefs::GetInt(kY, 0);
    s.positioned = true;
  }
  s.fullscreen = engine::PlayerPrefs::GetInt(kFullscreen, fallback.fullscreen ? 1 : 0) != 0;
  return s;
}

void WindowState::Save() const {
  engine::PlayerPrefs::SetInt(kWidth, width);
  engine::PlayerPrefs::SetInt(kHeight, height);
  if (positioned) {
    engine::PlayerPrefs::SetInt(kX, x);
    engine::PlayerPrefs::SetInt(kY, y);
  } else {
    // A pair left from an earlier save would make Load report a position again.
    engine::PlayerPrefs::DeleteKey(kX);
    engine::PlayerPrefs::DeleteKey(kY);
  }
  engine::PlayerPrefs::SetInt(kFullscreen, fullscreen ? 1 : 0);
  engine::PlayerPrefs::Save();
}

WindowState WindowState::FittedTo(const std::vector<DisplayBounds>& displays) const {
  WindowState s = *this;
  int maxW = 0, maxH = 0;
  for (const auto& d : displays) maxW = std::max(maxW, d.width), maxH = std::max(maxH, d.height);
  if (maxW <= 0 || maxH <= 0) maxW = 16384, maxH = 16384;  // displays unknown
  s.width = std::min(width, maxW);
  s.height = std::min(height, maxH);
  if (s.positioned) {
    // The point 48 right of and below the corner must be on the display: with one starting at x =
    // 0, a window at x = -40 passes and one at -48 does not. With no displays listed, the window
    // is centred.
    const bool onScreen = std::any_of(displays.begin(), displays.end(), [&](const DisplayBounds& d) {
      return s.x + kGrabMargin > d.x && s.x + kGrabMargin < d.x + d.width && s.y >= d.y &&
             s.y + kGrabMargin < d.y + d.height;
    });
    if (!onScreen) s.positioned = false;
  }
  // Cleared so that centred states of the same size compare equal wherever they were before.
  if (!s.positioned) s.x = s.y = 0;
  return s;
}

}  // namespace platform
