/*
 * Centres the box horizontally and sets its height by the screen ratio.
 */
#include "game/screens/UseShuffleGuide.h"

#include "engine/scene/View.h"
#include "game/ui/ScaleControl.h"

namespace game {

void UseShuffleGuide::Start() {
  if (!container) return;
  const float r = ScaleControl::currentRatio();
  // A ratio of 0.9 gives (1728 - 140) * 0.5494506, about 872.5; from 1 up, the laid-out height is
  // scaled instead.
  if (r < 1)
    container->SetAnchoredPosition({0, (r * 1920 - 140) * 0.5494506f});
  else
    container->SetAnchoredPosition({0, container->AnchoredPosition().y * r});
}

}  // namespace game
