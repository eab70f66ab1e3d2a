/*
 * Calling threads queue a job and sleep on its future, while Loop, on the writer thread, swaps out
 * the whole queue and runs it as one transaction. Each job's error is kept by its index, and the
 * promises are answered only after the commit, so a normal return from Run means the write is
 * stored.
 */
#include "server/GroupCommitter.h"

#include "server/Storage.h"

namespace server {

void GroupCommitter::Run(std::function<void(SqlConnection&)> work) {
  Job job{std::move(work), {}};
  auto done = job.done.get_future();
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(job));
  }
  wake_.notify_one();
  done.get();
}

void GroupCommitter::Loop() {
  for (;;) {
    std::vector<Job> batch;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // Woken with an empty queue means stopping; jobs still queued at shutdown are run first.
      if (queue_.empty()) return;
      batch.swap(queue_);
    }
    std::vector<std::exception_ptr> errors(batch.size());
    try {
      c_->BeginWrite();
      for (std::size_t i = 0; i < batch.size(); ++i) {
        c_->Execute("SAVEPOINT write_job");
        try {
          batch[i].work(*c_);
        } catch (const StorageError&) {
          errors[i] = std::current_exception();
          c_->Execute("ROLLBACK TO write_job");
        }
        // ROLLBACK TO undoes the job's changes but leaves the savepoint open, so it is released
        // here after a StorageError as well as after success.
        c_->Execute("RELEASE write_job");
      }
      c_->Commit();
    } catch (...) {
      // Nothing of the batch is stored: every caller hears of it.
      c_->Rollback();
      const auto error = std::current_exception();
      for (auto& e : errors)
        if (!e) e = error;
    }
    for (std::size_t i = 0; i < batch.size(); ++i) {
      if (errors[i])
        batch[i].done.set_exception(errors[i]);
      else
        batch[i].done.set_value();
    }
  }
}

}  // namespace server
