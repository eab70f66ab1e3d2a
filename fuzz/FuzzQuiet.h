#pragma once
// Shared by the fuzz targets: the game's log stays quiet (millions of runs would flood stderr).

#include "engine/core/Log.h"

namespace fuzzing {

inline void QuietLog() {
  static const bool once = [] {
    engine::Log::SetStderr(false);
    return true;
  }();
  (void)once;
}

}  // namespace fuzzing
