#pragma once
// One writer for a SQLite file, committing together what arrives together.

#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "server/SqlConnection.h"

namespace server {

// SQLite writes one transaction at a time, and with full sync every commit waits for the disk.
// All writes of this process go through one connection on one thread, which runs whatever is
// waiting as one transaction (each write in a savepoint of its own, so that one failing write
// leaves the others) and answers every waiting caller after the single commit. Other processes
// on the same file meet SQLite's own lock wait.
class GroupCommitter {
 public:
  explicit GroupCommitter(std::unique_ptr<SqlConnection> c) : c_(std::move(c)), thread_([this] { Loop(); }) {}
  ~GroupCommitter() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

  // Runs `work` inside a committed write transaction; passes its error (or the commit's) on.
  void Run(std::function<void(SqlConnection&)> work);

 private:
  struct Job {
    std::function<void(SqlConnection&)> work;
    std::promise<void> done;
  };

  void Loop();

  std::unique_ptr<SqlConnection> c_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<Job> queue_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace server
