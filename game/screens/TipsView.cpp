#include "game/screens/TipsView.h"

#include "engine/scene/View.h"

namespace game {

void TipsView::GotIt() {
  // Inactive at once, so the guide's dismissal is heard before the next tap.
  GetView()->SetActive(false);
  GetView()->Destroy();
}

}  // namespace game
