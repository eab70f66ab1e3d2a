/*
 * Brackets each showing of the play screen: appearing starts the fade-in, then raises the member
 * event before the shared notice, and leaving follows the same order with the fade-out.
 */
#include "game/play/PlayGameViewController.h"

#include "engine/scene/View.h"
#include "game/play/PlayScreenNotices.h"
#include "game/screens/SceneFlow.h"
#include "game/screens/ScreenFade.h"
#include "game/shell/ScreenHooks.h"

namespace game {

void PlayGameViewController::Awake() {
  // A view set beforehand is kept; otherwise the component's own is used, and ViewWillDisappear
  // hands it to the fade-out.
  if (!CanvasObject) CanvasObject = GetView();
  RegisterInvoke("ViewWillAppear", [this] { ViewWillAppear(); });
}

void PlayGameViewController::ViewWillAppear() {
  flow::ShowBackgroundCanvas();
  ScreenFade::In(ViewCanvasGroup, canvas, fadeInDuration);
  // The view prepares the level first; the wheel and the trace line follow.
  onViewWillAppear.Raise();
  PlayScreenNotices::PlayViewWillAppear().Raise();
}

void PlayGameViewController::ViewWillDisappear() {
  ScreenFade::Out(ViewCanvasGroup, canvas, CanvasObject, fadeOutDuration);
  onViewWillDisAppear.Raise();
  ScreenHooks::PlayViewWillDisappear().Raise();
}

void PlayGameViewController::OnDictionaryBtnTap() { flow::OpenMainDictionary(); }

void PlayGameViewController::OnBonusWordBtnTap() { flow::OpenBonusWordDictionary(); }

void PlayGameViewController::Shuffle() {
  handleShuffleEvent.Raise();
  PlayScreenNotices::Shuffle().Raise();
}

}  // namespace game
