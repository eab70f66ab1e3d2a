/*
 * Loads a resource's bytes and unpacks them into text, with a missing resource and a failed unpack
 * each logged and returned as nullopt.
 */
#include "game/content/SafetyUtils.h"

#include "engine/content/Packed.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"

namespace game {

std::optional<std::string> SafetyUtils::TryDecompress(const std::string& path) {
  auto bytes = engine::Resources::LoadBytes(path);
  if (!bytes) {
    engine::Log::Error("SafetyUtils: no packed resource at " + path);
    return std::nullopt;
  }
  auto result = engine::Packed::Unpack(*bytes);
  if (!result.ok) {
    engine::Log::Error("SafetyUtils: cannot unpack " + path + ": " + result.error);
    return std::nullopt;
  }
  // The text is a member of a local struct, so without the move it would be copied.
  return std::move(result.text);
}

std::string SafetyUtils::Decompress(const std::string& path) { return TryDecompress(path).value_or(std::string{}); }

}  // namespace game
