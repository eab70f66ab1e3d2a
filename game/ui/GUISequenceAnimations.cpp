/*
 * Each component turns its key list into one engine sequence held in sq. Awake registers Play by
 * name and takes the view or image to animate; Start or OnEnable schedules Play after the delay,
 * and Play kills the old sequence before building a new one. OnDisable cancels a Play still
 * waiting, so nothing starts on a hidden view, and then ends or pauses sq.
 */
#include "game/ui/GUISequenceAnimations.h"

namespace game {

// --- shared ---

void GUISequenceAnimationBase::Awake() {
  // Invoke and CancelInvoke find Play by this name, so an overriding Awake has to call this one.
  RegisterInvoke("Play", [this] { Play(); });
}

void GUISequenceAnimationBase::SchedulePlay() { Invoke("Play", delay); }

// Called last in Play, so the interval follows the final key and becomes part of each round.
// Without isLoop the sequence plays once.
void GUISequenceAnimationBase::FinishLoop(engine::LoopType type) {
  if (isLoop) {
    sq.AppendInterval(interval);
    sq.SetLoops(loops, type);
  }
}

// The action runs in either case: at once when nothing is active, otherwise from the kill, for
// which it must be attached first.
void GUISequenceAnimationBase::Stop(std::function<void()> stopAction) {
  if (!sq.IsActive()) {
    if (stopAction) stopAction();
    return;
  }
  sq.OnKill(std::move(stopAction));
  sq.Kill(true);
}

// --- alpha ---

void GUIAlphaSeqenceAnimation::Awake() {
  GUISequenceAnimationBase::Awake();
  if (!self) self = GetView()->GetComponent<engine::Image>();
  // OriginFor is virtual, so a subclass can start from a value other than the current one; without
  // an image 1 is used.
  originAlpha = OriginFor(self ? self->color().a : 1.f);
}

void GUIAlphaSeqenceAnimation::Start() {
  // PlayOnEnable takes precedence, which keeps the first showing from scheduling Play twice.
  if (!PlayOnEnable && PlayOnStart) SchedulePlay();
}

void GUIAlphaSeqenceAnimation::OnEnable() {
  if (PlayOnEnable) SchedulePlay();
}

void GUIAlphaSeqenceAnimation::OnDisable() {
  CancelInvoke("Play");
  sq.Kill(false);
  sq = engine::Sequence();
}

void GUIAlphaSeqenceAnimation::Play() {
  if (!self) return;
  sq.Kill(false);
  sq = engine::Tweens::Sequence();
  // A sequence cut short by hiding leaves the alpha midway, so each run sets it back before the
  // first key.
  self->SetAlpha(originAlpha);
  for (const auto& key : allSequence) sq.Append(engine::Tweens::Fade(self, key.endValue, key.duration));
  FinishLoop(engine::LoopType::Restart);
}

void GUIAlphaSeqenceAnimation::StopWithOriginAlpha(float time) {
  engine::Image* target = self;
  // The fade to alpha 0 begins in the kill callback, once the sequence no longer drives the image.
  sq.OnKill([target, time] {
    if (target) engine::Tweens::Fade(target, 0.f, time);
  });
  sq.Kill(true);
}

// --- anchor move ---

void GUIAnchorMoveSequenceAnimation::Awake() {
  GUISequenceAnimationBase::Awake();
  if (!self) self = GetView();
}

void GUIAnchorMoveSequenceAnimation::Start() {
  if (!PlayOnEnable) SchedulePlay();
}

void GUIAnchorMoveSequenceAnimation::OnEnable() {
  if (PlayOnEnable) SchedulePlay();
}

void GUIAnchorMoveSequenceAnimation::OnDisable() {
  CancelInvoke("Play");
  // The callback has to be in place before the kill below. It holds the view weakly, as the view
  // may be gone when it runs.
  if (setToCompletePosition) {
    auto weak = self ? self->Weak() : std::weak_ptr<engine::View>{};
    const engine::Vec2 at = completePosition;
    sq.OnKill([weak, at] {
      if (auto v = weak.lock()) v->SetAnchoredPosition(at);
    });
  }
  sq.Kill(true);
}

void GUIAnchorMoveSequenceAnimation::Play() {
  if (!self) return;
  sq.Kill(false);
  sq = engine::Tweens::Sequence();
  for (const auto& key : allSequence) {
    auto t = engine::Tweens::AnchorPos(self, key.endValue, key.duration);
    // Per key, either a named ease or a custom curve shapes the move.
    if (key.useEase)
      t.SetEase(key.ease);
    else
      t.SetEase(key.curve);
    sq.Append(t);
  }
  if (setToCompletePosition) {
    engine::View* target = self;
    const engine::Vec2 at = completePosition;
    const float d = completeDuration;
    sq.OnComplete([target, at, d] { engine::Tweens::AnchorPos(target, at, d); });
  }
  FinishLoop(loopType);
}

// --- scale ---

void GUIScaleSequenceAnimation::Awake() {
  GUISequenceAnimationBase::Awake();
  if (!self) self = GetView();
  // Taken once in Awake, before any key has changed the scale, so later showings return to the
  // same origin.
  originScale = OriginFor(self->LocalScale());
}

// The scale is reset before the delay starts, so the wait already shows the origin scale and not
// where the last showing stopped.
void GUIScaleSequenceAnimation::ResetAndSchedule() {
  if (self) self->SetLocalScale(originScale);
  SchedulePlay();
}

void GUIScaleSequenceAnimation::Start() {
  if (!PlayOnEnable) ResetAndSchedule();
}

void GUIScaleSequenceAnimation::OnEnable() {
  if (PlayOnEnable) ResetAndSchedule();
}

// sq is kept here; the next Play kills it.
void GUIScaleSequenceAnimation::OnDisable() {
  CancelInvoke("Play");
  sq.Pause();
}

void GUIScaleSequenceAnimation::Play() {
  if (!self) return;
  // The sequence paused when the view was last hidden goes: one endless sequence per showing
  // would pile up otherwise.
  sq.Kill(false);
  sq = engine::Tweens::Sequence();
  for (const auto& key : allSequence) sq.Append(engine::Tweens::Scale(self, key.endValue, key.duration));
  if (finishToCompleteRotate) {
    engine::View* target = self;
    const GUIKeyFrame done = completeSequence;
    sq.OnComplete([target, done] { engine::Tweens::Scale(target, done.endValue, done.duration); });
  }
  FinishLoop(engine::LoopType::Restart);
}

void GUINodeScaleSequenceAnimation::OnDisable() {
  CancelInvoke("Play");
  sq.Kill(true);
  // Written after the kill, so the completion scale has the last word over whatever the kill left.
  if (finishToCompleteRotate && self) self->SetLocalScale(completeSequence.endValue);
}

}  // namespace game
