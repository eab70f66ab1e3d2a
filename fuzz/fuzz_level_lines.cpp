// The level text: one level per line, wheel letters, '-', answers separated by ';'.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzQuiet.h"
#include "game/content/LevelData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::QuietLog();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto levels = game::LevelData::ParseLevels(text);
  int last = 0;
  for (const auto& level : levels) {
    // Numbers follow the lines, so they only grow.
    if (level.order <= last) __builtin_trap();
    last = level.order;
  }
  return 0;
}
