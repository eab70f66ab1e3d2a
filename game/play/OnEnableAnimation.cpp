/*
 * Plays one short tween sequence on a target view each time its own view is switched on. OnEnable
 * stops the previous run and builds a new sequence for the chosen kind; OnDisable cuts it short.
 * Both work on the one sequence in running_, so two runs never pull at the target together.
 */
#include "game/play/OnEnableAnimation.h"

#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"

namespace game {

engine::View* OnEnableAnimation::Target() {
  if (target) return target;
  return GetView() ? GetView()->Parent() : nullptr;
}

engine::CanvasGroup* OnEnableAnimation::Group() {
  engine::View* t = Target();
  if (!t) return nullptr;
  if (auto* g = t->GetComponent<engine::CanvasGroup>()) return g;
  return t->AddComponent<engine::CanvasGroup>();
}

void OnEnableAnimation::OnEnable() {
  engine::View* t = Target();
  if (!t) return;
  running_.Kill(false);
  running_ = engine::Tweens::Sequence();
  running_.SetLink(t);
  switch (kind) {
    case Kind::Shake: {
      // The rest position is taken once, so a restart mid-shake does not drift.
      if (!haveRest_) restPosition_ = t->AnchoredPosition(), haveRest_ = true;
      t->SetAnchoredPosition(restPosition_);
      // Six equal steps, five swings and the return: 0.4 s gives about 0.067 s each, and strength
      // 18 gives offsets of 18, -18, 12.6, -9 and 4.5.
      const float step = duration / 6;
      const float swings[] = {1.f, -1.f, 0.7f, -0.5f, 0.25f};
      for (float s : swings)
        running_.Append(engine::Tweens::AnchorPos(t, restPosition_ + engine::Vec2{strength * s, 0}, step)
                            .SetEase(engine::Ease::InOutSine));
      running_.Append(engine::Tweens::AnchorPos(t, restPosition_, step).SetEase(engine::Ease::OutSine));
      break;
    }
    case Kind::Pulse: {
      t->SetLocalScale(engine::Vec3::One());
      // Strength 18 gives a peak scale of 1.18, reached after 0.16 s of the default 0.4 s.
      const float peak = 1 + strength / 100;
      running_.Append(engine::Tweens::Scale(t, peak, duration * 0.4f).SetEase(engine::Ease::OutQuad));
      running_.Append(engine::Tweens::Scale(t, 1.f, duration * 0.6f).SetEase(engine::Ease::OutBack));
      break;
    }
    case Kind::PopIn: {
      auto* group = Group();
      t->SetLocalScale({0.6f, 0.6f, 1});
      if (group) group->SetAlpha(0);
      running_.Append(engine::Tweens::Scale(t, 1.f, duration).SetEase(engine::Ease::OutBack));
      if (group) running_.Join(engine::Tweens::Fade(group, 1, duration * 0.7f));
      break;
    }
    case Kind::PopOut: {
      auto* group = Group();
      // Starts from the current scale and alpha, and leaves the target small and clear until
      // something else restores it.
      running_.Append(engine::Tweens::Scale(t, 0.6f, duration).SetEase(engine::Ease::InBack));
      if (group) running_.Join(engine::Tweens::Fade(group, 0, duration));
      break;
    }
  }
}

void OnEnableAnimation::OnDisable() {
  // Switched off mid-way: a shake or pulse leaves the target at rest.
  if (!running_.IsActive()) return;
  // A pop stopped midway keeps the scale and alpha it had reached.
  running_.Kill(false);
  engine::View* t = Target();
  if (!t) return;
  if (kind == Kind::Shake && haveRest_) t->SetAnchoredPosition(restPosition_);
  if (kind == Kind::Pulse) t->SetLocalScale(engine::Vec3::One());
}

}  // namespace game
