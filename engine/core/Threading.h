#pragma once
// A worker thread, a lock, and the queue through which other threads hand work to the main thread.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

using Lock = std::mutex;
using LockGuard = std::lock_guard<std::mutex>;

// Runs one job on its own thread; joins when destroyed so no job outlives its owner. Where the
// platform has no threads (the browser page), RunJobsInline(true) makes Start run the job before
// it returns, on the caller's thread: the owner sees it finished, as after a Join.
class Worker {
 public:
  static void RunJobsInline(bool on) { inline_.store(on, std::memory_order_relaxed); }
  static bool JobsRunInline() { return inline_.load(std::memory_order_relaxed); }

  Worker() = default;
  explicit Worker(std::function<void()> job) { Start(std::move(job)); }
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;
  ~Worker() { Join(); }
  void Start(std::function<void()> job) {
    Join();
    if (JobsRunInline()) {
      job();
      return;
    }
    thread_ = std::thread(std::move(job));
  }
  void Join() {
    if (thread_.joinable()) thread_.join();
  }
  bool Running() const { return thread_.joinable(); }

 private:
  std::thread thread_;
  static inline std::atomic<bool> inline_{false};
};

// A manual-reset event: Set wakes every waiter and stays set until Reset.
class ManualResetEvent {
 public:
  explicit ManualResetEvent(bool set = false) : set_(set) {}
  void Set() {
    {
      LockGuard lock(mutex_);
      set_ = true;
    }
    cv_.notify_all();
  }
  void Reset() {
    LockGuard lock(mutex_);
    set_ = false;
  }
  bool IsSet() const {
    LockGuard lock(mutex_);
    return set_;
  }
  // True when the event was set within timeout.
  bool WaitFor(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return cv_.wait_for(lock, timeout, [this] { return set_; });
  }

 private:
  mutable Lock mutex_;
  std::condition_variable cv_;
  bool set_;
};

// Work posted from any thread runs on the main thread at the start of the next frame.
class MainThreadQueue {
 public:
  static void Post(std::function<void()> work);
  // Runs everything queued so far; work posted while draining waits for the next drain.
  static void Drain();
  static std::size_t Pending();
  static void Clear();
};

}  // namespace engine
