#include "game/screens/CompleteLevelViewController.h"

#include "engine/scene/View.h"
#include "game/screens/SceneFlow.h"
#include "game/screens/ScreenFade.h"

namespace game {

void CompleteLevelViewController::Awake() {
  if (!CanvasObject) CanvasObject = GetView();
  RegisterInvoke("ViewWillAppear", [this] { ViewWillAppear(); });
}

void CompleteLevelViewController::ViewWillAppear() {
  flow::ShowBackgroundCanvas();
  ScreenFade::In(ViewCanvasGroup, canvas, fadeInDuration);
  onViewWillAppear.Raise();
}

void CompleteLevelViewController::ViewWillDisappear() {
  ScreenFade::Out(ViewCanvasGroup, canvas, CanvasObject, fadeOutDuration);
  onViewWillDisAppear.Raise();
}

void CompleteLevelViewController::OnDictionaryBtnTap() { flow::OpenMainDictionary(); }

}  // namespace game
