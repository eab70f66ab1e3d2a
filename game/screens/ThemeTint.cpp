/*
 * Tints the targets and swaps the background picture by level, taken from the level callback or,
 * without one, from GameData. Apply reads both afresh on each enable.
 */
#include "game/screens/ThemeTint.h"

#include "engine/draw/Drawables.h"
#include "game/content/BackgroundControl.h"
#include "game/screens/ThemeColors.h"
#include "game/state/GameData.h"

namespace game {

void ThemeTint::Apply() {
  const int lvl = level ? level() : GameData::TryGetLastPlayingLevelOrder();
  const engine::Color theme = BackgroundControl::ColorByLevel(lvl);
  for (const auto& t : targets) {
    // A deepen of 0.2 scales the channels by 0.8. Readable runs on the deepened colour, so it
    // darkens only as far as is still needed.
    const float k = 1 - t.deepen;
    engine::Color c{theme.r * k, theme.g * k, theme.b * k, t.alpha};
    if (t.readable) {
      c = ThemeColors::Readable(c);
      c.a = t.alpha;
    }
    if (t.image) t.image->SetColor(c);
    if (t.text) t.text->SetColor(c);
  }
  if (backgroundPicture) {
    backgroundPicture->SetColor(engine::Color::White());
    backgroundPicture->SetPicture(BackgroundControl::BackgroundPictureForLevel(lvl));
  }
}

}  // namespace game
