#pragma once
// Cooperative routines as C++20 coroutines, resumed once per frame by their owner component.
//
//   engine::Routine Blink() {
//     co_await engine::WaitForSeconds{0.5f};
//     co_await engine::NextFrame{};
//     co_await engine::WaitUntil{[this] { return ready; }};
//     co_await OtherRoutine();   // runs the nested routine to its end first
//   }
//   StartCoroutine(Blink());

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/CoroutineNames.h"

namespace engine {

struct WaitForSeconds {
  float seconds;
};
struct WaitForSecondsRealtime {
  float seconds;
};
struct NextFrame {};
struct WaitUntil {
  std::function<bool()> condition;
};
struct WaitWhile {
  std::function<bool()> condition;
};

class Routine {
 public:
  struct promise_type;
  using Handle = coro::coroutine_handle<promise_type>;

  struct promise_type {
    std::function<bool()> ready;  // when set, the routine resumes once it returns true
    Handle child;                 // a nested routine this one waits for
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    coro::suspend_always await_transform(WaitForSeconds w);
    coro::suspend_always await_transform(WaitForSecondsRealtime w);
    coro::suspend_always await_transform(NextFrame);
    coro::suspend_always await_transform(WaitUntil w);
    coro::suspend_always await_transform(WaitWhile w);

    struct ChildAwaiter;
    ChildAwaiter await_transform(Routine&& child);
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }
  // Resumes the innermost waiting routine if its wait is over; nested routines that finish hand
  // control back to their parent within the same call. Returns true while not done.
  bool Step();
  // Runs until the first wait (what starting a routine does).
  void Begin();
  Handle handle() const { return handle_; }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

struct Routine::promise_type::ChildAwaiter {
  Routine child;
  bool await_ready() noexcept { return false; }
  bool await_suspend(Handle parent) noexcept;
  void await_resume() noexcept {}
};

inline Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
  return ChildAwaiter{std::move(child)};
}

}  // namespace engine
