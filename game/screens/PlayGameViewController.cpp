/*
 * Ties the play screen's appearing and disappearing to the inherited fades, then passes the same
 * notice to GameEventController if one exists. Dictionary and bonus-word taps go straight to the
 * scene flow helpers.
 */
#include "game/screens/PlayGameViewController.h"

#include "engine/scene/View.h"
#include "game/screens/SceneFlow.h"
#include "game/screens/ScreenFade.h"
#include "game/shell/GameEventController.h"

namespace game {

void PlayGameViewController::ViewWillAppear() {
  flow::ShowBackgroundCanvas();
  // The view prepares the level first; the wheel and the trace line follow.
  FadeInAndAnnounce();
  if (auto* hub = GameEventController::Instance()) hub->PlayViewWillAppear();
}

void PlayGameViewController::ViewWillDisappear() {
  FadeOutAndAnnounce();
  if (auto* hub = GameEventController::Instance()) hub->PlayViewWillDisappear();
}

void PlayGameViewController::OnDictionaryBtnTap() { flow::OpenMainDictionary(); }

void PlayGameViewController::OnBonusWordBtnTap() { flow::OpenBonusWordDictionary(); }

// Direct subscribers hear the shuffle before the hub does, and still hear it when there is no hub.
void PlayGameViewController::Shuffle() {
  handleShuffleEvent.Raise();
  if (auto* hub = GameEventController::Instance()) hub->Shuffle();
}

}  // namespace game
