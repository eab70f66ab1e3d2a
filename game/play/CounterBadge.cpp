/*
 * Shows the badge only while its counter label has text, writing on change alone.
 */
#include "game/play/CounterBadge.h"

#include "engine/draw/Drawables.h"

namespace game {

void CounterBadge::Refresh() {
  if (!badge || !counter) return;
  const bool show = !counter->text().empty();
  if (badge->enabled() != show) badge->SetEnabled(show);
}

}  // namespace game
