#pragma once
// The window's place between runs: its windowed size and position and whether it was fullscreen,
// kept in the preference store. A saved place is checked against the displays of this run, so a
// window last shown on a monitor that is gone comes back centred, at a size that fits.

#include <vector>

namespace platform {

struct DisplayBounds {
  int x = 0, y = 0, width = 0, height = 0;
};

struct WindowState {
  int width = 540;  // window points
  int height = 960;
  int x = 0, y = 0;
  bool positioned = false;  // false: centred
  bool fullscreen = false;

  // The saved state, or `fallback` (the defaults) for what was never saved; a saved size is at
  // least 240x320.
  static WindowState Load(const WindowState& fallback);
  void Save() const;

  // Fitted to the displays: no larger than the largest display, and positioned
  // only when the window's top-left corner lies on one of them (with room to grab its title).
  WindowState FittedTo(const std::vector<DisplayBounds>& displays) const;

  bool operator==(const WindowState&) const = default;
};

}  // namespace platform
