/*
 * Shows the background canvas before the level-complete screen fades in, fades the screen out on
 * leaving, and opens the main dictionary from its button.
 */
#include "game/screens/CompleteLevelViewController.h"

#include "engine/scene/View.h"
#include "game/screens/SceneFlow.h"
#include "game/screens/ScreenFade.h"

namespace game {

void CompleteLevelViewController::ViewWillAppear() {
  flow::ShowBackgroundCanvas();
  FadeInAndAnnounce();
}

void CompleteLevelViewController::ViewWillDisappear() { FadeOutAndAnnounce(); }

void CompleteLevelViewController::OnDictionaryBtnTap() { flow::OpenMainDictionary(); }

}  // namespace game
