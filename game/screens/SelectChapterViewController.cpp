#include "game/screens/SelectChapterViewController.h"

#include "engine/scene/View.h"
#include "game/screens/FinishedSeries.h"
#include "game/screens/SceneFlow.h"
#include "game/screens/ScreenFade.h"

namespace game {

void SelectChapterViewController::Awake() {
  ScreenViewController::Awake();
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
  FadeInAndAnnounce(kFadeDelay);
  // After the page's own notice, so its list is filled when a guide speaks about it.
  FinishedSeries::AnnounceOnArrival();
}

void SelectChapterViewController::ViewWillDisappear() {
  showing_ = false;
  FadeOutAndAnnounce();
}

}  // namespace game
