/*
 * Plays tweens and callbacks from one list, sorted by start time, as if they were a single tween.
 * The placing calls fill items_ and grow duration until the sequence first runs; from then on they
 * are refused. The base class's Goto then calls Startup once and Apply as time moves. Apply eases
 * the position, and MoveTimeline turns it into Goto calls on the nested tweens. timeline_, cursor_
 * and the passed and done flags carry progress from one move to the next.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine::detail {
namespace {

// The time a nested tween occupies: its delay and every loop.
double Span(const TweenCore& t) { return t.delay + t.FullDuration(); }

// A nested tween's time at a timeline position: frames that end a hair past a boundary (rounding
// of 1/60 s steps) show the boundary exactly.
double Snap(double local, double full) {
  // Times outside the range are clamped too: with a full length of 0.3, both 0.299995 and 5 give
  // 0.3, and -1 gives 0.
  if (local < kTimeEpsilon) return 0;
  if (local > full - kTimeEpsilon) return full;
  return local;
}

}  // namespace

SequenceCore::SequenceCore() { ease = Ease::Linear; }

// MoveTimeline holds references into items_ while callbacks run, so nothing may be inserted once
// started is set. A sequence still waiting out its delay has not started and can be changed. A
// nested one is fixed because its parent's duration was worked out from its length.
bool SequenceCore::Editable(const char* what) const {
  if (killed || started || parent) {
    Log::Warning(std::string("Tween: ") + what + " ignored: the sequence is already running, nested or killed");
    return false;
  }
  return true;
}

bool SequenceCore::Nestable(const std::shared_ptr<TweenCore>& tween, const char* what) {
  if (!Editable(what)) return false;
  // Neither side may have a parent, so a sequence cannot end up inside itself through a chain of
  // others.
  if (!tween || tween.get() == this || tween->killed || tween->started || tween->parent) {
    Log::Warning(std::string("Tween: ") + what + " ignored: the tween is missing, running, killed or already nested");
    return false;
  }
  // Must happen before Span is taken, or this sequence's duration would become infinite.
  if (tween->Infinite()) {
    Log::Warning("Tween: a nested tween cannot loop forever; it plays once");
    tween->loops = 1;
  }
  return true;
}

// Among items with equal times, first puts the new one ahead of them, otherwise it goes behind.
// duration only grows: in a 2 s sequence, a 1 s tween at 0.5 leaves it at 2, and at 1.5 makes it
// 2.5.
void SequenceCore::Place(double at, const std::shared_ptr<TweenCore>& tween, bool first) {
  Item item;
  item.at = std::max(0.0, at);
  item.tween = tween;
  auto by = [](const Item& a, const Item& b) { return a.at < b.at; };
  auto where = first ? std::lower_bound(items_.begin(), items_.end(), item, by)
                     : std::upper_bound(items_.begin(), items_.end(), item, by);
  items_.insert(where, std::move(item));
  if (tween) {
    tween->parent = this;
    lastTweenAt_ = std::max(0.0, at);
    duration = std::max(duration, std::max(0.0, at) + Span(*tween));
  }
}

void SequenceCore::Shift(double seconds) {
  for (auto& item : items_) item.at += seconds;
  lastTweenAt_ += seconds;
  duration += seconds;
}

void SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
  if (Nestable(tween, "Append")) Place(duration, tween, false);
}

void SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) {
  if (Nestable(tween, "Join")) Place(lastTweenAt_, tween, false);
}

void SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
  if (Nestable(tween, "Insert")) Place(at, tween, false);
}

void SequenceCore::Prepend(const std::shared_ptr<TweenCore>& tween) {
  if (!Nestable(tween, "Prepend")) return;
  // Shifting first makes room; after Place it would move the new tween as well. With items at 0
  // and 1, a 0.5 s tween sends them to 0.5 and 1.5.
  Shift(Span(*tween));
  Place(0, tween, true);
}

void SequenceCore::AppendInterval(double seconds) {
  // Only the end moves, so a later Join still lines up with the last tween placed, not with the
  // gap.
  if (Editable("AppendInterval")) duration += std::max(0.0, seconds);
}

void SequenceCore::PrependInterval(double seconds) {
  if (Editable("PrependInterval")) Shift(std::max(0.0, seconds));
}

void SequenceCore::InsertCallback(double at, TweenCallback callback) {
  if (!Editable("InsertCallback") || !callback) return;
  Item item;
  item.at = std::max(0.0, at);
  item.callback = std::move(callback);
  auto where =
      std::upper_bound(items_.begin(), items_.end(), item, [](const Item& a, const Item& b) { return a.at < b.at; });
  items_.insert(where, std::move(item));
  duration = std::max(duration, std::max(0.0, at));
}

void SequenceCore::PrependCallback(TweenCallback callback) {
  if (!Editable("PrependCallback") || !callback) return;
  Item item;
  item.callback = std::move(callback);
  // Goes ahead of other items at 0, so of two prepended callbacks the one added last runs first.
  items_.insert(items_.begin(), std::move(item));
}

bool SequenceCore::Startup() {
  links_.clear();
  CollectLinks(links_);
  // From here on Alive checks the flat list, which holds the links of nested sequences too, and no
  // longer walks the items.
  linksReady_ = true;
  return Alive();
}

bool SequenceCore::Alive() const {
  if (!TweenCore::Alive()) return false;
  if (linksReady_) {
    for (const auto& link : links_)
      if (!link.Alive()) return false;
    return true;
  }
  for (const auto& item : items_)
    if (item.tween && !item.tween->Alive()) return false;
  return true;
}

void SequenceCore::CollectLinks(std::vector<Link>& out) const {
  TweenCore::CollectLinks(out);
  for (const auto& item : items_)
    if (item.tween) item.tween->CollectLinks(out);
}

bool SequenceCore::HasTarget(const void* t) const {
  if (TweenCore::HasTarget(t)) return true;
  for (const auto& item : items_)
    if (item.tween && item.tween->HasTarget(t)) return true;
  return false;
}

void SequenceCore::Release() {
  TweenCore::Release();
  links_.clear();
  for (auto& item : items_)
    if (item.tween) item.tween->Release();
  items_.clear();
}

// Nested tweens die here without their onKill; FinishKill fires only the sequence's own.
void SequenceCore::MarkKilled() {
  killed = true;
  for (auto& item : items_)
    if (item.tween) item.tween->MarkKilled();
}

void SequenceCore::Apply(double loopPosition, int, bool callbacks) {
  double to = loopPosition;
  // If the ease gives 0.25 halfway through a 2 s sequence, the timeline goes to 0.5. An ease may
  // overshoot the range; Snap keeps the nested times within theirs.
  if (duration > 0 && (customEase || ease != Ease::Linear))
    to = duration * EaseAt(static_cast<float>(loopPosition / duration));
  MoveTimeline(to, callbacks);
}

void SequenceCore::RewindForNextLoop() {
  MoveTimeline(0, false);
  // Moving to 0 does not reset callbacks placed at 0, so without this they would run in the first
  // loop only.
  for (auto& item : items_) item.passed = false;
}

double SequenceCore::RunningQuietFor() const {
  // Eased or back-and-forth timelines do not move at the rate of time: no promise.
  if (duration <= 0 || loopType == LoopType::Yoyo || customEase || ease != Ease::Linear) return 0;
  const double at = timeline_;
  double quiet = duration - at;  // the loop's end: the next loop or the completion
  // In a 3 s sequence at 1 s, with everything reached finished and the next item at 1.5, the
  // result is 0.5.
  for (const Item& item : items_) {
    if (item.at > at + kTimeEpsilon) {
      quiet = std::min(quiet, item.at - at);
      break;  // items are by start time
    }
    // Reached: a tween still playing or a callback not yet run changes something on the next step.
    if (item.tween ? !item.done : !item.passed) return 0;
  }
  return std::max(0.0, quiet);
}

void SequenceCore::MoveTimeline(double to, bool callbacks) {
  TweenCore& root = Root();
  if (to >= timeline_) {
    // Forwards in start order, so chained tweens pick up where the previous one ended.
    for (std::size_t i = cursor_; i < items_.size(); ++i) {
      Item& item = items_[i];
      if (to < item.at - kTimeEpsilon) break;  // not reached, and neither is anything after it
      if (!item.tween) {
        if (!item.passed) {
          item.passed = true;
          if (callbacks && item.callback) item.callback();
        }
      } else {
        if (item.done) continue;
        TweenCore& t = *item.tween;
        const double local = to - item.at - t.delay;
        // Not a break: a later item with a shorter delay may already be playing.
        if (local < -kTimeEpsilon) continue;  // still in its own delay
        const double full = t.FullDuration();
        const double e = Snap(local, full);
        // Nothing moved. A tween not yet started must still get through at 0 to read its start
        // values, and one at its full length to complete.
        if (t.started && e == t.elapsed && e < full) continue;
        // Goto checks this only when a tween starts, so a view destroyed midway has to be noticed
        // here.
        if (!t.Alive()) {
          root.DieQuietly();
          return;
        }
        t.Goto(e, callbacks);
        item.done = t.completed;
      }
      if (root.killed) return;
    }
    // Stops at the first unfinished item, even if later ones are finished; those are skipped by
    // their flags.
    while (cursor_ < items_.size() && (items_[cursor_].tween ? items_[cursor_].done : items_[cursor_].passed))
      ++cursor_;
  } else {
    cursor_ = 0;
    // Backwards in reverse order, so the first tween on a property has the last word.
    for (std::size_t i = items_.size(); i-- > 0;) {
      Item& item = items_[i];
      if (!item.tween) {
        if (item.passed && to < item.at - kTimeEpsilon) {
          item.passed = false;
          if (callbacks && item.callback) item.callback();
        }
      } else {
        TweenCore& t = *item.tween;
        // Never reached, so it has changed nothing that needs undoing.
        if (!t.started) continue;
        const double e = Snap(to - item.at - t.delay, t.FullDuration());
        if (e == t.elapsed) continue;
        if (!t.Alive()) {
          root.DieQuietly();
          return;
        }
        t.Goto(e, callbacks);
        // Goto clears completed when it lands short of the end, which lets the tween play again
        // going forwards.
        item.done = t.completed;
      }
      if (root.killed) return;
    }
  }
  timeline_ = to;
}

}  // namespace engine::detail
