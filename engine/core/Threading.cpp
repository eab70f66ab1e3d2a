/*
 * Keeps posted functions in order behind one mutex until Drain runs them on its caller's thread.
 */
#include "engine/core/Threading.h"

namespace engine {
namespace {
std::mutex& QueueMutex() {
  static std::mutex m;
  return m;
}
std::vector<std::function<void()>>& Queue() {
  static std::vector<std::function<void()>> q;
  return q;
}
}  // namespace

void MainThreadQueue::Post(std::function<void()> work) {
  std::lock_guard lock(QueueMutex());
  Queue().push_back(std::move(work));
}

void MainThreadQueue::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(QueueMutex());
    // The swap empties the queue under the lock; the jobs then run without it, so a job can call
    // Post without a deadlock.
    batch.swap(Queue());
  }
  for (auto& work : batch) work();
}

std::size_t MainThreadQueue::Pending() {
  std::lock_guard lock(QueueMutex());
  return Queue().size();
}

void MainThreadQueue::Clear() {
  std::lock_guard lock(QueueMutex());
  Queue().clear();
}

}  // namespace engine
