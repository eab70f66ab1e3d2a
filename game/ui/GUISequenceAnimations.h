#pragma once
// Keyframe sequences played on a component's own view: alpha, anchored position or scale, once or
// looping, when the view starts or each time it becomes visible. Set the fields before the view
// first becomes active (the origin alpha or scale is taken then).

#include <functional>
#include <vector>

#include "engine/draw/Drawables.h"
#include "engine/scene/Component.h"
#include "engine/scene/View.h"
#include "engine/tween/Tweens.h"
#include "game/ui/GUIKeyFrames.h"

namespace game {

// What every kind shares: the running sequence, its delay, loops and the Play scheduling.
class GUISequenceAnimationBase : public engine::Component {
 public:
  bool PlayOnEnable = false;
  float delay = 0;
  bool isLoop = false;
  float interval = 0;
  int loops = -1;
  engine::Sequence sq;

  void Awake() override;
  virtual void Play() = 0;
  void Stop(std::function<void()> stopAction);

 protected:
  // Scheduling of Play after delay (on start when not playing on enable, and on every enable when
  // it is).
  void SchedulePlay();
  void FinishLoop(engine::LoopType type);
};

class GUIAlphaSeqenceAnimation : public GUISequenceAnimationBase {
 public:
  std::vector<GUIAlpha> allSequence;
  bool PlayOnStart = true;
  float originAlpha = 1;
  engine::Image* self = nullptr;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Play() override;
  void StopWithOriginAlpha(float time = 0.1f);

 protected:
  virtual float OriginFor(float current) const { return current; }
};

class GUINodeAlphaSequenceAnimation : public GUIAlphaSeqenceAnimation {
 public:
  bool startFromZero = false;

 protected:
  float OriginFor(float current) const override { return startFromZero ? 0.f : current; }
};

class GUIAnchorMoveSequenceAnimation : public GUISequenceAnimationBase {
 public:
  std::vector<GUIAnchorMove> allSequence;
  engine::LoopType loopType = engine::LoopType::Yoyo;
  bool setToCompletePosition = false;
  engine::Vec2 completePosition;
  float completeDuration = 0.05f;
  engine::View* self = nullptr;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Play() override;
};

// Scale kinds: GUIScaleSequenceAnimation only pauses when hidden; the node kind kills at the end
// state and can start from zero.
class GUIScaleSequenceAnimation : public GUISequenceAnimationBase {
 public:
  std::vector<GUIKeyFrame> allSequence;
  bool finishToCompleteRotate = false;
  GUIKeyFrame completeSequence;
  engine::Vec3 originScale{1, 1, 1};
  engine::View* self = nullptr;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Play() override;

 protected:
  virtual engine::Vec3 OriginFor(engine::Vec3 current) const { return current; }
  void ResetAndSchedule();
};

class GUINodeScaleSequenceAnimation : public GUIScaleSequenceAnimation {
 public:
  bool startFromZero = false;
  void OnDisable() override;

 protected:
  engine::Vec3 OriginFor(engine::Vec3 current) const override { return startFromZero ? engine::Vec3{} : current; }
};

}  // namespace game
