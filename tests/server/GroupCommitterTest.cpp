// SQLite writes committed together: every caller hears only of its own write, and a failing
// write takes nothing of the others with it.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "server/GroupCommitter.h"
#include "server/Storage.h"
#include "tests/support/TempDir.h"

namespace {

TEST(GroupCommitterTest, AFailingWriteLeavesTheOthersOfItsBatch) {
  testsupport::TempDir dir;
  const std::string file = dir.File("writes.db");
  server::OpenSqlite(file)->Execute("CREATE TABLE t (x INTEGER)");
  std::atomic<int> failed{0}, succeeded{0};
  {
    server::GroupCommitter writer(server::OpenSqlite(file));
    std::vector<std::thread> callers;
    callers.reserve(40);
    for (int i = 0; i < 40; ++i) {
      callers.emplace_back([&, i] {
        try {
          writer.Run([i](server::SqlConnection& c) {
            c.Run("INSERT INTO t (x) VALUES ($1)", {std::int64_t{i}});
            // Every fifth write fails after it wrote: its row must go, the others' stay.
            if (i % 5 == 0) throw server::StorageError("refused");
          });
          ++succeeded;
        } catch (const server::StorageError&) {
          ++failed;
        }
      });
    }
    for (auto& c : callers) c.join();
  }
  EXPECT_EQ(failed, 8);
  EXPECT_EQ(succeeded, 32);
  auto reader = server::OpenSqlite(file);
  EXPECT_EQ(reader->Run("SELECT COUNT(*) FROM t")[0][0], "32");
  EXPECT_EQ(reader->Run("SELECT COUNT(*) FROM t WHERE x % 5 = 0")[0][0], "0");
}

}  // namespace
