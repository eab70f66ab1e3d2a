#pragma once
// What the five screen view controllers share: the appear and disappear notices, the fade group,
// the root view and the drawing layer, the fade durations, and the fade-then-announce steps the
// scene flow starts (ViewWillAppear is also callable by its name, "ViewWillAppear").
//
//   class SelectLevelViewController : public ScreenViewController<SelectLevelViewController> {
//     void ViewWillAppear() override { flow::ShowBackgroundCanvas(); FadeInAndAnnounce(); }
//     void ViewWillDisappear() override { FadeOutAndAnnounce(); }
//   };

#include <functional>

#include "engine/core/Event.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/View.h"
#include "game/screens/ScreenFade.h"
#include "game/shell/ToolbarInterfaces.h"

namespace engine {
class Canvas;
class CanvasGroup;
}  // namespace engine

namespace game {

template <typename Owner>
class ScreenViewController : public engine::SingleInstance<Owner>, public IViewControllerDelegate {
 public:
  engine::Signal<ScreenViewController> onViewWillAppear;
  engine::Signal<ScreenViewController> onViewWillDisAppear;
  engine::CanvasGroup* ViewCanvasGroup = nullptr;
  engine::View* CanvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
  float fadeOutDuration = 0.5f;
  float fadeInDuration = 0.5f;

  void Awake() override {
    if (!CanvasObject) CanvasObject = this->GetView();
    this->RegisterInvoke("ViewWillAppear", [this] { ViewWillAppear(); });
  }

 protected:
  // Fades the screen in (after `delay` seconds), runs `beforeAnnounce`, then raises onViewWillAppear.
  void FadeInAndAnnounce(float delay = 0, const std::function<void()>& beforeAnnounce = nullptr) {
    ScreenFade::In(ViewCanvasGroup, canvas, fadeInDuration, delay);
    if (beforeAnnounce) beforeAnnounce();
    onViewWillAppear.Raise();
  }
  // Starts the fade out (`done` runs when it ends) and raises onViewWillDisAppear at once.
  void FadeOutAndAnnounce(std::function<void()> done = nullptr) {
    ScreenFade::Out(ViewCanvasGroup, canvas, CanvasObject, fadeOutDuration, std::move(done));
    onViewWillDisAppear.Raise();
  }
};

}  // namespace game
