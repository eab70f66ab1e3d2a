// The packed content reader: an 8-byte header, then a gzip stream of text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/content/Packed.h"
#include "fuzz/FuzzQuiet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::QuietLog();
  const auto result = engine::Packed::Unpack(std::string_view(reinterpret_cast<const char*>(data), size));
  if (result.ok) {
    // What unpacks must pack and unpack to the same text.
    const auto again = engine::Packed::Unpack(engine::Packed::Pack(result.text));
    if (!again.ok || again.text != result.text) __builtin_trap();
  }
  return 0;
}
