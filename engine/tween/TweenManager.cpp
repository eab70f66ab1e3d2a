#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Time.h"
#include "engine/tween/TweenCore.h"

namespace engine {
namespace {

struct State {
  std::vector<std::shared_ptr<detail::TweenCore>> tweens;
  int busy = 0;
  std::int64_t lastPassFrame = 0;
};

State& S() {
  static State s;
  return s;
}

bool Listed(const detail::TweenCore& t) { return !t.killed && !t.parent; }

// Drops dead and nested tweens from the list; the dead release their callbacks.
void Sweep() {
  auto& s = S();
  if (s.busy > 0) return;
  std::vector<std::shared_ptr<detail::TweenCore>> dead;
  auto& v = s.tweens;
  std::size_t w = 0;
  for (std::size_t r = 0; r < v.size(); ++r) {
    if (Listed(*v[r])) {
      if (w != r) v[w] = std::move(v[r]);
      ++w;
    } else if (v[r]->killed) {
      dead.push_back(std::move(v[r]));
    }
  }
  v.resize(w);
  // Released after the list is consistent: freeing closures may start new tweens.
  for (auto& t : dead) t->Release();
}

}  // namespace

TweenManager::Busy::Busy() { ++S().busy; }
TweenManager::Busy::~Busy() { --S().busy; }

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) {
  auto& s = S();
  tween->skipFirstDelta = Time::frameCount() > s.lastPassFrame;
  s.tweens.push_back(std::move(tween));
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
  auto& s = S();
  if (s.busy > 0) return;  // a callback stepping the world again would run tweens twice
  {
    Busy busy;
    s.lastPassFrame = Time::frameCount();
    // Tweens started by callbacks during the pass wait for the next frame.
    const std::size_t count = s.tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
      detail::TweenCore* t = s.tweens[i].get();  // stays alive: nothing leaves the list mid-pass
      const bool skip = t->skipFirstDelta;
      t->skipFirstDelta = false;
      if (!Listed(*t)) continue;
      // Paused ones too, so that a tween left paused on a destroyed view goes away.
      if (!t->Alive()) {
        t->DieQuietly();
        continue;
      }
      if (!t->playing) continue;
      const double dt = skip ? 0.0 : (t->ignoreTimeScale ? unscaledDeltaTime : deltaTime);
      t->Advance(dt);
    }
  }
  Sweep();
}

void TweenManager::KillAll(bool complete) {
  auto& s = S();
  {
    Busy busy;
    const std::size_t count = s.tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
      auto t = s.tweens[i];
      if (!Listed(*t)) continue;
      if (complete)
        t->Complete();
      else
        t->DieQuietly();
    }
  }
  s.lastPassFrame = std::min(s.lastPassFrame, Time::frameCount());
  Sweep();
}

std::size_t TweenManager::ActiveCount() {
  return static_cast<std::size_t>(
      std::count_if(S().tweens.begin(), S().tweens.end(), [](auto& t) { return Listed(*t) && t->playing; }));
}

double TweenManager::QuietSeconds() {
  double quiet = std::numeric_limits<double>::infinity();
  const double scale = Time::timeScale();
  for (auto& t : S().tweens) {
    if (!Listed(*t) || !t->playing) continue;
    double q = t->QuietFor();
    if (!t->ignoreTimeScale) q = scale > 0 ? q / scale : std::numeric_limits<double>::infinity();
    quiet = std::min(quiet, q);
    if (quiet <= 0) return 0;
  }
  return quiet;
}

std::size_t TweenManager::TotalCount() {
  return static_cast<std::size_t>(
      std::count_if(S().tweens.begin(), S().tweens.end(), [](auto& t) { return Listed(*t); }));
}

void TweenManager::ForEach(const std::function<void(detail::TweenCore&)>& fn) {
  auto& s = S();
  {
    Busy busy;
    const std::size_t count = s.tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
      auto t = s.tweens[i];
      if (Listed(*t)) fn(*t);
    }
  }
  Sweep();
}

}  // namespace engine
