#pragma once
// Tweens: values that move to a target over time, stepped by the world once per frame.
//
//   auto t = engine::Tweens::Move(view, target, 0.3f).SetEase(engine::Ease::OutBack).SetDelay(0.1f)
//                .OnComplete([this] { Land(); });
//   auto s = engine::Tweens::Sequence();
//   s.Append(engine::Tweens::Scale(view, 1.2f, 0.1f))
//       .Append(engine::Tweens::Scale(view, 1.f, 0.1f))
//       .AppendCallback([this] { Pulsed(); });
//   engine::Tweens::Kill(view);  // every tween on the view stops where it is
//
// A tween leaves its target alone until its first frame after the delay, then reads the start
// value and moves from there; a zero-length tween jumps to its end on that frame. Completion
// callbacks run in the frame the tween ends. Tweens on a view (or one of its drawables) die quietly,
// without callbacks, once that view is destroyed. Callbacks may start and kill tweens, the running
// one included. Everything runs on the main thread.
//
// Defaults: ease Ease::OutQuad (SetDefaultEase), one play, scaled time.

#include <concepts>
#include <functional>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class View;
class Image;
class Text;
class CanvasGroup;

// The value types a generic tween can carry.
template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, Vec2> || std::same_as<T, Vec3> || std::same_as<T, Color>;

class Tweens {
 public:
  // Position: world (canvas pixels), local (to the parent), anchored (the rect's offset from its
  // anchors). The X / Y forms move one axis and leave the other free.
  static Tween Move(View* view, Vec3 to, float seconds);
  static Tween MoveX(View* view, float to, float seconds);
  static Tween MoveY(View* view, float to, float seconds);
  static Tween LocalMove(View* view, Vec3 to, float seconds);
  static Tween LocalMoveX(View* view, float to, float seconds);
  static Tween LocalMoveY(View* view, float to, float seconds);
  static Tween AnchorPos(View* view, Vec2 to, float seconds);
  static Tween AnchorPosX(View* view, float to, float seconds);
  static Tween AnchorPosY(View* view, float to, float seconds);
  static Tween SizeDelta(View* view, Vec2 to, float seconds);

  // Local scale; the float form scales all three axes alike.
  static Tween Scale(View* view, Vec3 to, float seconds);
  static Tween Scale(View* view, float to, float seconds);
  static Tween ScaleX(View* view, float to, float seconds);
  static Tween ScaleY(View* view, float to, float seconds);

  // Local rotation about z, in degrees counter-clockwise.
  static Tween Rotate(View* view, float degrees, float seconds, RotateMode mode = RotateMode::Fast);

  // Opacity (the colour's alpha only) and colour of drawables; fill amount of an image.
  static Tween Fade(Image* image, float alpha, float seconds);
  static Tween Fade(Text* text, float alpha, float seconds);
  static Tween Fade(CanvasGroup* group, float alpha, float seconds);
  static Tween ColorTo(Image* image, Color to, float seconds);
  static Tween ColorTo(Text* text, Color to, float seconds);
  static Tween Fill(Image* image, float amount, float seconds);

  // Punches swing from the resting value towards rest + punch and back, vibrato half-swings that
  // shrink to nothing; elasticity (0..1) is how far each return swing goes past the rest.
  static Tween PunchScale(View* view, Vec3 punch, float seconds, int vibrato = 10, float elasticity = 1);
  static Tween PunchAnchorPos(View* view, Vec2 punch, float seconds, int vibrato = 10, float elasticity = 1);
  static Tween PunchRotation(View* view, float degrees, float seconds, int vibrato = 10, float elasticity = 1);
  // Shakes jump between random offsets up to strength, vibrato times per second, fading out;
  // they end at the resting value.
  static Tween ShakeAnchorPos(View* view, float seconds, Vec2 strength, int vibrato = 10);
  static Tween ShakeRotation(View* view, float seconds, float degrees, int vibrato = 10);
  static Tween ShakeScale(View* view, float seconds, Vec3 strength, int vibrato = 10);

  // Any value through a getter and a setter. SetLink(view) ties it to a view's life.
  template <TweenValue T>
  static Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
                  T to, float seconds);
  // A number going from one value to another, handed to onValue each frame.
  static Tween Virtual(float from, float to, float seconds, std::function<void(float)> onValue);
  // callback after delay seconds, as a tween (killable, pausable, on unscaled time if asked).
  // Neither this nor Virtual knows a view: SetLink(view) when the callback needs one alive.
  static Tween DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale = false);

  static ::engine::Sequence Sequence();

  // By target: a view for its position, scale and rotation tweens; a drawable for its fades,
  // colours and fills; whatever SetTarget named. A sequence counts as on every target of the
  // tweens it holds. Each returns how many free-standing tweens and sequences it found.
  static int Kill(const void* target, bool complete = false);
  static int Complete(const void* target);
  static int Pause(const void* target);
  static int Play(const void* target);
  static bool IsTweening(const void* target);
  // Every tween, with OnKill (and, with complete, the completion callbacks first).
  static int KillAll(bool complete = false);

  static void SetDefaultEase(Ease ease);
  static Ease DefaultEase();
};

}  // namespace engine
