/*
 * Looks up the series colour anew from the last playing level on each call; the remembered field
 * is overwritten, not used as a cache.
 */
#include "game/content/ColorConfig.h"

#include "game/content/BackgroundControl.h"
#include "game/state/GameData.h"

namespace game {

engine::Color ColorConfig::currentSeriesColor() {
  lastCurrentSeriesColor = BackgroundControl::ColorByLevel(GameData::TryGetLastPlayingLevelOrder());
  return lastCurrentSeriesColor;
}

engine::Color ColorConfig::currentSeriesTextColor() {
  lastCurrentSeriesTextColor = engine::Color::White();
  return lastCurrentSeriesTextColor;
}

}  // namespace game
