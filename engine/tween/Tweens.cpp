/*
 * Builds the ready-made tweens for views, drawables and free values, and finds running ones by
 * target to kill, complete, pause or resume them. A factory wraps a getter and a setter in a
 * ValueTween or WaveTween, sets its target and link when it has an owner, and hands it to
 * TweenManager, whose frame pass does the stepping. Nothing is read or moved at creation: the
 * start value comes from the getter when the tween starts up. The by-target calls go through
 * TweenManager::ForEach, so they see free-standing tweens and sequences but not the tweens nested
 * inside a sequence.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

namespace engine {
namespace {

// The manager's list holds its own share of the core, so the tween runs on even if the caller
// drops the returned handle. Add only queues it; settings chained on the handle straight after
// creation are in place before the first step.
Tween Launch(const std::shared_ptr<detail::TweenCore>& core) {
  TweenManager::Add(core);
  return Tween(core);
}

// T is named explicitly by the callers because a lambda cannot be deduced as a std::function. The
// lambdas hold the raw view pointer, so the link matters: the manager checks Alive() before it
// advances a tween.
template <class T>
Tween OnView(View* view, const char* what, std::function<T()> get, std::function<void(T)> set, T to, float seconds) {
  // Without a view nothing is queued, and the caller gets a default-constructed handle.
  if (!view) {
    Log::Warning(std::string("Tween: ") + what + " asked for no view");
    return Tween();
  }
  auto core = std::make_shared<detail::ValueTween<T>>(std::move(get), std::move(set), to, seconds);
  core->target = view;
  core->SetLink(view);
  return Launch(core);
}

// Drawables: the target is the drawable, and the tween lives as long as it stays on its view.
template <class T, class C>
Tween OnDrawable(C* drawable, const char* what, std::function<T()> get, std::function<void(T)> set, T to,
                 float seconds) {
  if (!drawable) {
    Log::Warning(std::string("Tween: ") + what + " asked for no drawable");
    return Tween();
  }
  auto core = std::make_shared<detail::ValueTween<T>>(std::move(get), std::move(set), to, seconds);
  core->target = drawable;
  // The view is looked up once, here, while the drawable is passed along so the link can cover
  // both.
  core->SetLink(drawable->GetView(), drawable);
  return Launch(core);
}

// For values that return to rest. The offset function gets eased progress, not raw time, so the
// ease also stretches or squeezes the swings.
template <class T>
Tween WaveOnView(View* view, const char* what, std::function<T()> get, std::function<void(T)> set,
                 std::function<T(float)> offset, float seconds) {
  if (!view) {
    Log::Warning(std::string("Tween: ") + what + " asked for no view");
    return Tween();
  }
  auto core = std::make_shared<detail::WaveTween<T>>(std::move(get), std::move(set), std::move(offset), seconds);
  core->target = view;
  core->SetLink(view);
  return Launch(core);
}

// A float tween on the local angle that changes only how the ends are chosen and how the last
// value is written.
class RotateTween final : public detail::ValueTween<float> {
 public:
  RotateTween(View* view, float degrees, float seconds, RotateMode mode)
      : ValueTween([view] { return view->LocalRotation(); }, [view](float r) { view->SetLocalRotation(r); }, degrees,
                   seconds),
        mode_(mode) {
    // Both add modes take the same path: Startup adds degrees to the current angle, so 90 asked at
    // 30 ends at 120.
    if (mode == RotateMode::LocalAxisAdd || mode == RotateMode::WorldAxisAdd) relative = true;
  }

 protected:
  // Startup calls this once start_ and end_ are known. The end asked for is saved first, since
  // Fast rewrites end_.
  void AdjustEnds() override {
    exactEnd_ = end_;
    if (mode_ != RotateMode::Fast) return;
    // fmod leaves delta strictly between -360 and 360, so one correction is enough to bring it
    // within -180 to 180. From 350 to 10, delta is -340, becomes 20, and end_ is 370: a small turn
    // forward instead of a long one back.
    float delta = std::fmod(end_ - start_, 360.f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    end_ = start_ + delta;
  }

  // The short way may end a full turn off the angle asked for; it lands on that angle itself.
  void Apply(double loopPosition, int loopIndex, bool callbacks) override {
    ValueTween::Apply(loopPosition, loopIndex, callbacks);
    // Incremental loops must keep their accumulated turns, so they never snap back to the plain
    // angle. The duration test also protects the division below.
    if (mode_ != RotateMode::Fast || loopType == LoopType::Incremental || duration <= 0) return;
    // In the 350 to 10 example the base class has just written 370, and this replaces it with 10,
    // the same direction on screen.
    if (EaseAt(static_cast<float>(loopPosition / duration)) == 1) setter_(exactEnd_);
  }

 private:
  RotateMode mode_;
  float exactEnd_ = 0;
};

// vibrato half-swings, each a little smaller; the return swings scaled by elasticity.
float PunchWave(float progress, int vibrato, float elasticity) {
  // Zero at both ends, and also for eases that run below 0 or above 1.
  if (progress <= 0 || progress >= 1) return 0;
  const int n = std::max(1, vibrato);
  const float x = progress * static_cast<float>(n);
  // k is the half-swing under way. The min keeps it on the last one if rounding lifts x to n just
  // before the end.
  const int k = std::min(n - 1, static_cast<int>(x));
  float amplitude = 1 - static_cast<float>(k) / static_cast<float>(n);
  // Odd half-swings go to the other side of rest. With vibrato 10 and elasticity 1, progress 0.25
  // gives k = 2 and 0.8, while 0.15 gives k = 1 and -0.9; elasticity 0 flattens the odd ones.
  if (k % 2 == 1) amplitude *= -std::clamp(elasticity, 0.f, 1.f);
  return amplitude * std::sin((x - static_cast<float>(k)) * std::numbers::pi_v<float>);
}

// Straight lines through random points that shrink towards the end, from and back to zero.
template <class T>
std::function<T(float)> ShakePath(std::vector<T> points) {
  // Needs at least two points, or segments - 1 would wrap around. The shakes below pass a zero,
  // one or more random points and another zero.
  return [points = std::move(points)](float progress) -> T {
    const std::size_t segments = points.size() - 1;
    if (progress <= 0) return points.front();
    if (progress >= 1) return points.back();
    const float x = progress * static_cast<float>(segments);
    // With 7 points there are 6 segments, so progress 0.25 gives x = 1.5: halfway between points 1
    // and 2. The min keeps k + 1 inside the list.
    const std::size_t k = std::min(segments - 1, static_cast<std::size_t>(x));
    return detail::Interpolate(points[k], points[k + 1], x - static_cast<float>(k));
  };
}

// Count of random points: vibrato per second, at least one.
int ShakePoints(float seconds, int vibrato) {
  // 0.25 s at 10 per second is 2.5, which lround takes to 3. Negative times count as 0 and still
  // give one point.
  return std::max(1, static_cast<int>(std::lround(std::max(0.f, seconds) * static_cast<float>(std::max(1, vibrato)))));
}

// Fades from 1 to almost 0 over the points; the sign swaps each point so the shake reads as one.
float ShakeAmount(int i, int count, float strength) {
  // Dividing by count + 1 keeps the last point above zero; for 5 points the fades run from 1 down
  // to 1/3.
  const float fade = 1 - static_cast<float>(i) / static_cast<float>(count + 1);
  const float sign = i % 2 == 0 ? 1.f : -1.f;
  // The random factor stays in the upper half, so no swing vanishes by chance: strength 30 at a
  // fade of 1/3 gives 5 to 10.
  return sign * Random::Range(0.5f, 1.f) * strength * fade;
}

}  // namespace

Tween Tweens::Move(View* view, Vec3 to, float seconds) {
  return OnView<Vec3>(
      view, "Move", [view] { return view->Position(); }, [view](Vec3 p) { view->SetPosition(p); }, to, seconds);
}

// The setter reads the position afresh at each step and replaces x alone. A stored copy would undo
// what a MoveY or other code did to the other axes meanwhile.
Tween Tweens::MoveX(View* view, float to, float seconds) {
  return OnView<float>(
      view, "MoveX", [view] { return view->Position().x; },
      [view](float x) {
        Vec3 p = view->Position();
        p.x = x;
        view->SetPosition(p);
      },
      to, seconds);
}

Tween Tweens::MoveY(View* view, float to, float seconds) {
  return OnView<float>(
      view, "MoveY", [view] { return view->Position().y; },
      [view](float y) {
        Vec3 p = view->Position();
        p.y = y;
        view->SetPosition(p);
      },
      to, seconds);
}

Tween Tweens::LocalMove(View* view, Vec3 to, float seconds) {
  return OnView<Vec3>(
      view, "LocalMove", [view] { return view->LocalPosition(); }, [view](Vec3 p) { view->SetLocalPosition(p); }, to,
      seconds);
}

Tween Tweens::LocalMoveX(View* view, float to, float seconds) {
  return OnView<float>(
      view, "LocalMoveX", [view] { return view->LocalPosition().x; },
      [view](float x) {
        Vec3 p = view->LocalPosition();
        p.x = x;
        view->SetLocalPosition(p);
      },
      to, seconds);
}

Tween Tweens::LocalMoveY(View* view, float to, float seconds) {
  return OnView<float>(
      view, "LocalMoveY", [view] { return view->LocalPosition().y; },
      [view](float y) {
        Vec3 p = view->LocalPosition();
        p.y = y;
        view->SetLocalPosition(p);
      },
      to, seconds);
}

Tween Tweens::AnchorPos(View* view, Vec2 to, float seconds) {
  return OnView<Vec2>(
      view, "AnchorPos", [view] { return view->AnchoredPosition(); }, [view](Vec2 p) { view->SetAnchoredPosition(p); },
      to, seconds);
}

Tween Tweens::AnchorPosX(View* view, float to, float seconds) {
  return OnView<float>(
      view, "AnchorPosX", [view] { return view->AnchoredPosition().x; },
      [view](float x) {
        view->SetAnchoredPosition({x, view->AnchoredPosition().y});
      },
      to, seconds);
}

Tween Tweens::AnchorPosY(View* view, float to, float seconds) {
  return OnView<float>(
      view, "AnchorPosY", [view] { return view->AnchoredPosition().y; },
      [view](float y) {
        view->SetAnchoredPosition({view->AnchoredPosition().x, y});
      },
      to, seconds);
}

Tween Tweens::SizeDelta(View* view, Vec2 to, float seconds) {
  return OnView<Vec2>(
      view, "SizeDelta", [view] { return view->SizeDelta(); }, [view](Vec2 s) { view->SetSizeDelta(s); }, to, seconds);
}

Tween Tweens::Scale(View* view, Vec3 to, float seconds) {
  return OnView<Vec3>(
      view, "Scale", [view] { return view->LocalScale(); }, [view](Vec3 s) { view->SetLocalScale(s); }, to, seconds);
}

Tween Tweens::Scale(View* view, float to, float seconds) { return Scale(view, Vec3{to, to, to}, seconds); }

Tween Tweens::ScaleX(View* view, float to, float seconds) {
  return OnView<float>(
      view, "ScaleX", [view] { return view->LocalScale().x; },
      [view](float x) {
        Vec3 s = view->LocalScale();
        s.x = x;
        view->SetLocalScale(s);
      },
      to, seconds);
}

Tween Tweens::ScaleY(View* view, float to, float seconds) {
  return OnView<float>(
      view, "ScaleY", [view] { return view->LocalScale().y; },
      [view](float y) {
        Vec3 s = view->LocalScale();
        s.y = y;
        view->SetLocalScale(s);
      },
      to, seconds);
}

// Does the same steps as OnView by hand, because the core must be a RotateTween for the angle
// handling.
Tween Tweens::Rotate(View* view, float degrees, float seconds, RotateMode mode) {
  if (!view) {
    Log::Warning("Tween: Rotate asked for no view");
    return Tween();
  }
  auto core = std::make_shared<RotateTween>(view, degrees, seconds, mode);
  core->target = view;
  core->SetLink(view);
  return Launch(core);
}

Tween Tweens::Fade(Image* image, float alpha, float seconds) {
  return OnDrawable<float>(
      image, "Fade", [image] { return image->color().a; }, [image](float a) { image->SetAlpha(a); }, alpha, seconds);
}

Tween Tweens::Fade(Text* text, float alpha, float seconds) {
  return OnDrawable<float>(
      text, "Fade", [text] { return text->color().a; }, [text](float a) { text->SetAlpha(a); }, alpha, seconds);
}

Tween Tweens::Fade(CanvasGroup* group, float alpha, float seconds) {
  return OnDrawable<float>(
      group, "Fade", [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, alpha, seconds);
}

// Alpha is interpolated along with the colour, so a Fade running on the same image competes for
// it; the one later in the manager's list writes last.
Tween Tweens::ColorTo(Image* image, Color to, float seconds) {
  return OnDrawable<Color>(
      image, "ColorTo", [image] { return image->color(); }, [image](Color c) { image->SetColor(c); }, to, seconds);
}

Tween Tweens::ColorTo(Text* text, Color to, float seconds) {
  return OnDrawable<Color>(
      text, "ColorTo", [text] { return text->color(); }, [text](Color c) { text->SetColor(c); }, to, seconds);
}

Tween Tweens::Fill(Image* image, float amount, float seconds) {
  return OnDrawable<float>(
      image, "Fill", [image] { return image->fillAmount(); }, [image](float f) { image->SetFillAmount(f); }, amount,
      seconds);
}

// The offset is captured by value because it outlives this call. Each step writes rest plus offset
// for all axes, so another scale tween running on the view does not blend with it.
Tween Tweens::PunchScale(View* view, Vec3 punch, float seconds, int vibrato, float elasticity) {
  return WaveOnView<Vec3>(
      view, "PunchScale", [view] { return view->LocalScale(); }, [view](Vec3 s) { view->SetLocalScale(s); },
      [=](float p) { return punch * PunchWave(p, vibrato, elasticity); }, seconds);
}

Tween Tweens::PunchAnchorPos(View* view, Vec2 punch, float seconds, int vibrato, float elasticity) {
  return WaveOnView<Vec2>(
      view, "PunchAnchorPos", [view] { return view->AnchoredPosition(); },
      [view](Vec2 p) { view->SetAnchoredPosition(p); },
      [=](float p) { return punch * PunchWave(p, vibrato, elasticity); }, seconds);
}

Tween Tweens::PunchRotation(View* view, float degrees, float seconds, int vibrato, float elasticity) {
  return WaveOnView<float>(
      view, "PunchRotation", [view] { return view->LocalRotation(); }, [view](float r) { view->SetLocalRotation(r); },
      [=](float p) { return degrees * PunchWave(p, vibrato, elasticity); }, seconds);
}

// The random points are drawn now, not at startup, so every loop of the tween repeats the same
// path.
Tween Tweens::ShakeAnchorPos(View* view, float seconds, Vec2 strength, int vibrato) {
  const int n = ShakePoints(seconds, vibrato);
  std::vector<Vec2> points{Vec2{}};
  // The axes differ on purpose of the formula: x swaps sides at each point and keeps at least half
  // its faded strength, while y takes any value within its faded range.
  for (int i = 0; i < n; ++i)
    points.push_back({ShakeAmount(i, n, strength.x),
                      Random::Range(-1.f, 1.f) * strength.y * (1 - static_cast<float>(i) / static_cast<float>(n + 1))});
  points.push_back(Vec2{});
  return WaveOnView<Vec2>(
      view, "ShakeAnchorPos", [view] { return view->AnchoredPosition(); },
      [view](Vec2 p) { view->SetAnchoredPosition(p); }, ShakePath(std::move(points)), seconds);
}

Tween Tweens::ShakeRotation(View* view, float seconds, float degrees, int vibrato) {
  const int n = ShakePoints(seconds, vibrato);
  std::vector<float> points{0.f};
  for (int i = 0; i < n; ++i) points.push_back(ShakeAmount(i, n, degrees));
  points.push_back(0.f);
  return WaveOnView<float>(
      view, "ShakeRotation", [view] { return view->LocalRotation(); }, [view](float r) { view->SetLocalRotation(r); },
      ShakePath(std::move(points)), seconds);
}

Tween Tweens::ShakeScale(View* view, float seconds, Vec3 strength, int vibrato) {
  const int n = ShakePoints(seconds, vibrato);
  std::vector<Vec3> points{Vec3{}};
  // One factor serves all three axes, so they grow and shrink together. It is added to the resting
  // scale: strength 0.2 with a factor of 0.75 takes a scale of 1 to 1.15.
  for (int i = 0; i < n; ++i) {
    const float a = ShakeAmount(i, n, 1.f);
    points.push_back(strength * a);
  }
  points.push_back(Vec3{});
  return WaveOnView<Vec3>(
      view, "ShakeScale", [view] { return view->LocalScale(); }, [view](Vec3 s) { view->SetLocalScale(s); },
      ShakePath(std::move(points)), seconds);
}

// type_identity_t leaves T to be deduced from the end value alone, so lambdas convert freely. The
// end value must have the exact type: 1.f works, while 1 is an int and fails TweenValue.
template <TweenValue T>
Tween Tweens::To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
                 T to, float seconds) {
  if (!getter || !setter) {
    Log::Warning("Tween: To asked without a getter or a setter");
    return Tween();
  }
  return Launch(std::make_shared<detail::ValueTween<T>>(std::move(getter), std::move(setter), to, seconds));
}

// The template body lives here, so each type TweenValue admits needs its line below. A new type
// also needs Plus, Minus and Times in ValueTween.h.
template Tween Tweens::To<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween Tweens::To<Vec2>(std::function<Vec2()>, std::function<void(Vec2)>, Vec2, float);
template Tween Tweens::To<Vec3>(std::function<Vec3()>, std::function<void(Vec3)>, Vec3, float);
template Tween Tweens::To<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);

Tween Tweens::Virtual(float from, float to, float seconds, std::function<void(float)> onValue) {
  // Startup refuses an empty setter, so a no-op stands in and the tween still runs its time.
  if (!onValue) onValue = [](float) {};
  return Launch(std::make_shared<detail::ValueTween<float>>([from] { return from; }, std::move(onValue), to, seconds));
}

Tween Tweens::DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale) {
  // A zero-length tween whose delay does the waiting. The getter and setter do nothing but must
  // exist for Startup to succeed.
  auto core = std::make_shared<detail::ValueTween<float>>([] { return 0.f; }, [](float) {}, 0.f, 0.0);
  core->delay = std::max(0.f, delay);
  core->ignoreTimeScale = ignoreTimeScale;
  // Even with no delay the callback is not run inside this call, as Launch only queues the tween.
  core->onComplete = std::move(callback);
  return Launch(core);
}

::engine::Sequence Tweens::Sequence() {
  // The sequence is listed while still empty and can be filled through the returned handle.
  auto core = std::make_shared<detail::SequenceCore>();
  TweenManager::Add(core);
  // The qualified name is needed because plain Sequence means this member function here.
  return ::engine::Sequence(core);
}

int Tweens::Kill(const void* target, bool complete) {
  int found = 0;
  if (!target) return 0;
  // Killed tweens stay in the list until the walk is over, so callbacks may kill or start others.
  // Ones started meanwhile are not visited, and ones already killed by an earlier callback are not
  // counted.
  TweenManager::ForEach([&](detail::TweenCore& t) {
    if (!t.HasTarget(target)) return;
    ++found;
    t.Kill(complete);
  });
  return found;
}

int Tweens::Complete(const void* target) {
  int found = 0;
  if (!target) return 0;
  TweenManager::ForEach([&](detail::TweenCore& t) {
    if (!t.HasTarget(target)) return;
    ++found;
    t.Complete();
  });
  return found;
}

int Tweens::Pause(const void* target) {
  int found = 0;
  if (!target) return 0;
  // A match inside a sequence pauses the whole sequence. Tweens already paused are counted too,
  // and a paused tween still goes away when its view does.
  TweenManager::ForEach([&](detail::TweenCore& t) {
    if (!t.HasTarget(target)) return;
    ++found;
    t.playing = false;
  });
  return found;
}

int Tweens::Play(const void* target) {
  int found = 0;
  if (!target) return 0;
  TweenManager::ForEach([&](detail::TweenCore& t) {
    if (!t.HasTarget(target)) return;
    ++found;
    // Only lifts the pause; the tween carries on from where it stood.
    t.playing = true;
  });
  return found;
}

bool Tweens::IsTweening(const void* target) {
  bool found = false;
  if (!target) return false;
  // Paused tweens count as well. ForEach may sweep the list afterwards, so even this query can
  // release dead tweens and their callbacks.
  TweenManager::ForEach([&](detail::TweenCore& t) { found = found || t.HasTarget(target); });
  return found;
}

// Unlike TweenManager::KillAll, which drops tweens silently when complete is false, this goes
// through Kill on each one. Tweens started by callbacks during the walk survive.
int Tweens::KillAll(bool complete) {
  int found = 0;
  TweenManager::ForEach([&](detail::TweenCore& t) {
    ++found;
    t.Kill(complete);
  });
  return found;
}

// Assigns through the reference that DefaultEase in detail returns, so the getter below reads the
// same value.
void Tweens::SetDefaultEase(Ease ease) { detail::DefaultEase() = ease; }

Ease Tweens::DefaultEase() { return detail::DefaultEase(); }

}  // namespace engine
