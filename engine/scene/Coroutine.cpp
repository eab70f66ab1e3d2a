/*
 * Turns waits into conditions and resumes routines when these hold. Each co_await of a wait stores
 * a ready test in the promise and suspends; Step, called once per frame, checks the test of the
 * innermost waiting routine. Awaiting another routine links it as a child, and the parent goes on
 * once that child is done. Exceptions that end a routine are logged and not passed on to the
 * caller.
 */
#include "engine/scene/Coroutine.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Absorbs rounding in summed frame times: a target of 1.0 is met at 0.9999995 instead of a frame
// later.
constexpr double kEpsilon = 1e-6;

void Report(std::exception_ptr& error) {
  if (!error) return;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Log::Error(std::string("routine failed: ") + e.what());
  } catch (...) {
    Log::Error("routine failed");
  }
  // Cleared so the same failure is not logged twice.
  error = nullptr;
}
}  // namespace

coro::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  const double target = Time::time() + w.seconds;
  const auto frame = Time::frameCount();
  // The frame test makes even a wait of 0 seconds last until a later frame.
  ready = [target, frame] { return Time::frameCount() > frame && Time::time() + kEpsilon >= target; };
  return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  const double target = Time::unscaledTime() + w.seconds;
  const auto frame = Time::frameCount();
  ready = [target, frame] { return Time::frameCount() > frame && Time::unscaledTime() + kEpsilon >= target; };
  return {};
}

coro::suspend_always Routine::promise_type::await_transform(NextFrame) {
  const auto frame = Time::frameCount();
  ready = [frame] { return Time::frameCount() > frame; };
  return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  // No frame test is needed: the condition is first checked by the next Step, not at the co_await.
  ready = std::move(w.condition);
  return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
  auto c = std::move(w.condition);
  ready = [c] { return !c(); };
  return {};
}

bool Routine::promise_type::ChildAwaiter::await_suspend(Handle parent) noexcept {
  child.Begin();
  if (child.Done()) return false;  // finished at once: the parent goes straight on
  parent.promise().child = child.handle();
  // The parent now waits for the child alone, so no old test may hold it back.
  parent.promise().ready = nullptr;
  return true;
}

void Routine::Begin() {
  if (!handle_ || handle_.done()) return;
  handle_.resume();
  Report(handle_.promise().error);
}

bool Routine::Step() {
  if (!handle_ || handle_.done()) return false;
  // Walk down to the innermost routine that is waiting.
  Handle leaf = handle_;
  while (leaf.promise().child && !leaf.promise().child.done()) leaf = leaf.promise().child;
  for (;;) {
    auto& p = leaf.promise();
    if (p.child && p.child.done()) {
      // Unlinked before the parent resumes, as it may await another child straight away.
      p.child = {};
    } else if (p.ready && !p.ready()) {
      return true;
    }
    // The old test has served; the next wait sets its own, and a child leaves it empty.
    p.ready = nullptr;
    leaf.resume();
    Report(leaf.promise().error);
    if (!leaf.done()) return true;
    // Promises link only downwards, so the parent is found from the top. If A awaits B and B
    // awaits C, the end of C resumes B, and if B ends too, A resumes in the same Step.
    if (leaf == handle_) return false;
    // The nested routine finished: hand back to its parent in this same frame.
    Handle parent = handle_;
    while (parent.promise().child != leaf) parent = parent.promise().child;
    leaf = parent;
  }
}

}  // namespace engine
