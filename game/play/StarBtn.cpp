#include "game/play/StarBtn.h"

#include "engine/scene/View.h"
#include "engine/tween/Tweens.h"
#include "game/shell/GUIEventHandler.h"

namespace game {

void StarBtn::Awake() {
  if (!rt) rt = GetView();
}

void StarBtn::Start() {
  if (auto* relay = GUIEventHandler::Instance())
    ForLife(relay->onHomeViewWillDisappear.Add(this, &StarBtn::OnHomeViewWillDisappear));
}

void StarBtn::OnEnable() {
  // The shrink is for leaving; a home screen shown again shows its button again.
  if (!rt) return;
  engine::Tweens::Kill(rt);
  rt->SetLocalScale(engine::Vec3::One());
}

void StarBtn::OnHomeViewWillDisappear() {
  if (rt) engine::Tweens::Scale(rt, 0.f, kShrinkSeconds);
}

}  // namespace game
