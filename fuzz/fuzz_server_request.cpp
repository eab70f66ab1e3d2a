// What the web server reads from a request: the raw query split under its limits, the purchase's
// percent-escaped Base64 values decoded (the signature twice), the signed data and a JSON body
// read with the nesting limit, and the query's keys written for the log.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzQuiet.h"
#include "game/wire/WebWire.h"
#include "server/ForeignInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::QuietLog();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const server::QueryLimits limits{4, 6000};
  if (auto query = server::SplitQuery(text, limits)) {
    if (query->size() > limits.maxKeys) __builtin_trap();
    for (const auto& [key, value] : *query) {
      if (value.size() > limits.maxValueBytes) __builtin_trap();
      auto decoded = game::wire::Base64Decode(game::wire::PercentDecode(value));
      if (!decoded) continue;
      // The bytes survive a round trip (the reader takes texts whose unused low bits are set, as
      // most decoders do, so the text itself may come back in its canonical form).
      const auto again = game::wire::Base64Decode(game::wire::Base64Encode(*decoded));
      if (!again || *again != *decoded) __builtin_trap();
      if (auto twice = game::wire::Base64Decode(*decoded)) (void)twice->size();
      (void)server::ParseForeignJson(*decoded);
    }
  }
  const std::string keys = server::QueryKeysOnly(text);
  for (char c : keys)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) __builtin_trap();
  if (auto doc = server::ParseForeignJson(text, server::MaxJsonDepth)) (void)doc->is_object();
  return 0;
}
