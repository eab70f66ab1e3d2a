#include "game/screens/SelectChapterViewController.h"

#include "engine/scene/View.h"
#include "game/screens/SceneFlow.h"
#include "game/screens/ScreenFade.h"

namespace game {

void SelectChapterViewController::Awake() {
  if (!CanvasObject) CanvasObject = GetView();
  RegisterInvoke("ViewWillAppear", [this] { ViewWillAppear(); });
  Invoke("HideChapterSelectCanvas", kHideAfterCreate, [this] { HideChapterSelectCanvas(); });
}

void SelectChapterViewController::HideChapterSelectCanvas() {
  // A player quick enough to open the screen within the first seconds keeps it.
  if (showing_) return;
  if (CanvasObject) CanvasObject->SetActive(false);
}

void SelectChapterViewController::ViewWillAppear() {
  showing_ = true;
  flow::HideBackgroundCanvas();
  ScreenFade::In(ViewCanvasGroup, canvas, fadeInDuration, kFadeDelay);
  onViewWillAppear.Raise();
}

void SelectChapterViewController::ViewWillDisappear() {
  showing_ = false;
  ScreenFade::Out(ViewCanvasGroup, canvas, CanvasObject, fadeOutDuration);
  onViewWillDisAppear.Raise();
}

}  // namespace game
