// The player-summary reply: unscrambled (URL escapes, partly reversed Base64), then read as JSON.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzQuiet.h"
#include "game/services/FacebookModel.h"
#include "game/wire/JsonText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::QuietLog();
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (auto plain = game::FacebookModel::decrypt(text)) {
    if (auto doc = game::JsonText::Parse(*plain)) (void)game::JsonText::Describe(*plain);
  }
  // Scrambling is undone exactly.
  const auto back = game::FacebookModel::decrypt(game::FacebookModel::encrypt(text));
  if (!back || *back != text) __builtin_trap();
  return 0;
}
