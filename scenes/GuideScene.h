#pragma once
// The tutorial guides' layer over the screens and the guide views' templates: the first and second
// play guides (message box and swiping hand), the shuffle-and-hint note, the first challenge and
// bonus word notes, the first finished series note and the remove-ads offer.

#include "engine/scene/View.h"

namespace game {
class GuideViewController;
}

namespace scenes {

struct GuideViews {
  engine::View* root = nullptr;    // "Guide"
  engine::View* canvas = nullptr;  // "GuideCanvas": the guides are shown in it
  game::GuideViewController* controller = nullptr;
};

// The layer sits above the toolbar and the pages (the raised play pieces draw above it).
inline constexpr int kGuideLayerOrder = 11;

void RegisterGuidePrefabs();
GuideViews BuildGuides(engine::View* canvas);

}  // namespace scenes
