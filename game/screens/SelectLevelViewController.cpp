#include "game/screens/SelectLevelViewController.h"

#include "engine/scene/View.h"
#include "game/screens/SceneFlow.h"
#include "game/screens/ScreenFade.h"

namespace game {

void SelectLevelViewController::Awake() {
  if (!CanvasObject) CanvasObject = GetView();
  RegisterInvoke("ViewWillAppear", [this] { ViewWillAppear(); });
}

void SelectLevelViewController::ViewWillAppear() {
  flow::ShowBackgroundCanvas();
  ScreenFade::In(ViewCanvasGroup, canvas, fadeInDuration);
  onViewWillAppear.Raise();
}

void SelectLevelViewController::ViewWillDisappear() {
  ScreenFade::Out(ViewCanvasGroup, canvas, CanvasObject, fadeOutDuration);
  onViewWillDisAppear.Raise();
}

}  // namespace game
