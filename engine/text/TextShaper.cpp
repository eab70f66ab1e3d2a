/*
 * Passes text through one process-wide, replaceable function, or returns it unchanged while none
 * is set.
 */
#include "engine/text/TextShaper.h"

#include <utility>

namespace engine {
namespace {
TextShaper::ShapeFunction& Installed() {
  // Built on first use, so static initialisation order does not matter.
  static TextShaper::ShapeFunction shaper;
  return shaper;
}
}  // namespace

std::string TextShaper::Shape(const std::string& utf8) {
  auto& shaper = Installed();
  return shaper ? shaper(utf8) : utf8;
}

void TextShaper::Install(ShapeFunction shaper) { Installed() = std::move(shaper); }

bool TextShaper::IsInstalled() { return static_cast<bool>(Installed()); }

}  // namespace engine
