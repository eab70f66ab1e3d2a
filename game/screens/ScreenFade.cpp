/*
 * Fades a screen's canvas group in or out and runs the closing steps when the tween completes. In
 * raises the canvas to sorting order 1 and Out drops it to 0, so an arriving screen is sorted
 * above a leaving one.
 */
#include "game/screens/ScreenFade.h"

#include <memory>

#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "engine/tween/Tweens.h"

namespace game {

void ScreenFade::In(engine::CanvasGroup* group, engine::Canvas* canvas, float seconds, float delay,
                    std::function<void()> done) {
  auto finish = [canvas, done = std::move(done)] {
    if (canvas) canvas->SetSortingOrder(1);
    if (done) done();
  };
  // With nothing to fade, the steps run before In returns and the delay is not applied.
  if (!group) {
    finish();
    return;
  }
  // Stops an opposite fade still running on the group, which would pull the alpha the other way.
  engine::Tweens::Kill(group);
  auto tween = engine::Tweens::Fade(group, 1, seconds).SetDelay(delay).OnComplete(std::move(finish));
  if (canvas) tween.SetLink(canvas->GetView());
}

void ScreenFade::Out(engine::CanvasGroup* group, engine::Canvas* canvas, engine::View* root, float seconds,
                     std::function<void()> done) {
  // The root is held weakly because it may be destroyed during the fade or by the done callback,
  // which runs before the root is switched off.
  std::weak_ptr<engine::View> weakRoot = root ? root->Weak() : std::weak_ptr<engine::View>{};
  auto finish = [canvas, weakRoot, done = std::move(done)] {
    if (canvas) canvas->SetSortingOrder(0);
    if (done) done();
    if (auto r = weakRoot.lock(); r && !r->IsDestroyed()) r->SetActive(false);
  };
  if (!group) {
    finish();
    return;
  }
  engine::Tweens::Kill(group);
  auto tween = engine::Tweens::Fade(group, 0, seconds).OnComplete(std::move(finish));
  // The closing steps use a plain canvas pointer, so the tween is tied to the canvas's view.
  if (canvas) tween.SetLink(canvas->GetView());
}

}  // namespace game
