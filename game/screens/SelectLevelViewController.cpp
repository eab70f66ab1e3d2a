/*
 * Brings the background canvas up before the fade in and its notice; hiding fades out and
 * announces without touching that canvas.
 */
#include "game/screens/SelectLevelViewController.h"

#include "engine/scene/View.h"
#include "game/screens/SceneFlow.h"
#include "game/screens/ScreenFade.h"

namespace game {

void SelectLevelViewController::ViewWillAppear() {
  flow::ShowBackgroundCanvas();
  FadeInAndAnnounce();
}

void SelectLevelViewController::ViewWillDisappear() { FadeOutAndAnnounce(); }

}  // namespace game
