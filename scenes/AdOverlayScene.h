#pragma once
// The ad screen over everything in the main scene: the house-ad interstitial, the rewarded-video
// card and the banner strip, run by game::AdOverlay (the desktop's ad services show on it).
//
//   scenes::BuildAdOverlay(canvas);   // the last child of the main canvas, in its own top layer

namespace engine {
class View;
}

namespace game {
class AdOverlay;
}

namespace scenes {

struct AdOverlayViews {
  engine::View* root = nullptr;
  game::AdOverlay* overlay = nullptr;
};

AdOverlayViews BuildAdOverlay(engine::View* canvas);

}  // namespace scenes
