/*
 * Plain data for tween steps: each record holds a target and the seconds taken to reach it, and
 * sequence animations append them in list order.
 */
#pragma once
// Keyframe records filled in by the scene builders.

#include "engine/core/Math.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace game {

struct GUIAlpha {
  float endValue = 1;
  float duration = 0.3f;
};

struct GUIKeyFrame {
  engine::Vec3 endValue{1, 1, 1};
  float duration = 0.3f;
};

struct GUIAnchorMove {
  engine::Vec2 endValue;
  float duration = 0.3f;
  engine::AnimationCurve curve;
  // Chooses ease when true and curve when false; the one not chosen is ignored.
  bool useEase = true;
  engine::Ease ease = engine::Ease::OutQuad;
};

struct GUIRotate {
  float rotateValue = 0;
  float duration = 0.3f;
  engine::RotateMode rotateMode = engine::RotateMode::Fast;
  engine::AnimationCurve curve;
  engine::Ease ease = engine::Ease::OutQuad;
  bool useEase = true;
};

}  // namespace game
