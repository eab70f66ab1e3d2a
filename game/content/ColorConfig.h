#pragma once
// The theme colour of the current level for the play-screen views (grid, wheel, trace line,
// picked-word display, notice), and the colour of text drawn on it.

#include "engine/core/Math.h"
#include "engine/scene/SingleInstance.h"

namespace game {

class ColorConfig : public engine::SingleInstance<ColorConfig> {
 public:
  engine::Color lastCurrentSeriesColor = engine::Color::White();
  engine::Color lastCurrentSeriesTextColor = engine::Color::White();

  // The theme colour of the level number being played; remembered in lastCurrentSeriesColor.
  engine::Color currentSeriesColor();
  // Always opaque white; remembered in lastCurrentSeriesTextColor.
  engine::Color currentSeriesTextColor();
};

}  // namespace game
