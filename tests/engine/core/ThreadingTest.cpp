#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Threading.h"

namespace {

// Where the platform has threads a job runs on its own; where it has none (the browser page) the
// same code runs the job inside Start, on the caller's thread, and finds it over when Start returns.
TEST(Worker, RunsTheJobOnItsOwnThreadOrInlineWhereThereAreNoThreads) {
  struct Case {
    bool runInline;
    bool onCaller;
  };
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    engine::Worker::RunJobsInline(c.runInline);
    const std::thread::id caller = std::this_thread::get_id();
    std::thread::id ranOn;
    bool doneWhenStartReturned = false;
    {
      engine::Worker worker;
      engine::ManualResetEvent go(c.runInline);  // a thread job waits until the caller looked
      worker.Start([&] {
        go.WaitFor(std::chrono::seconds(5));
        ranOn = std::this_thread::get_id();
      });
      doneWhenStartReturned = ranOn != std::thread::id();
      EXPECT_EQ(worker.Running(), !c.runInline);
      go.Set();
      worker.Join();
    }
    EXPECT_EQ(doneWhenStartReturned, c.runInline) << "inline " << c.runInline;
    EXPECT_EQ(ranOn == caller, c.onCaller) << "inline " << c.runInline;
  }
  engine::Worker::RunJobsInline(false);
  EXPECT_FALSE(engine::Worker::JobsRunInline());
}

}  // namespace
