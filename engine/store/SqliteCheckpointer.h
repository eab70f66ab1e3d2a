#pragma once
// Runs the WAL checkpoints of a preference database on a thread of its own, with its own
// connection, so that no frame of the game waits for one. The writing connection turns SQLite's
// automatic checkpoint off and reports its commits here instead.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace engine {

class SqliteCheckpointer {
 public:
  struct Settings {
    int walPages = 200;                        // checkpoint as soon as the WAL holds this many pages
    std::chrono::milliseconds interval{3000};  // and at the latest this long after a write
  };

  SqliteCheckpointer(const SqliteCheckpointer&) = delete;
  SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;
  ~SqliteCheckpointer();  // stops and joins the thread, closes its connection

  // Opens a second connection to path and starts the thread; nullptr (with *error) if it cannot.
  static std::unique_ptr<SqliteCheckpointer> Start(const std::string& path, Settings settings, std::string* error);

  // From the writing thread after each commit, with the WAL size in pages. Cheap: a flag and a
  // wake-up when the WAL has grown past the limit.
  void NoteCommit(int walPages);
  // Asks for a checkpoint now (Save) without waiting for it. Returns the Completed() count at
  // which the requested checkpoint has finished.
  std::uint64_t Request();

  // Checkpoints finished so far and a wait for the next one: for tests and shutdown checks.
  std::uint64_t Completed() const;
  bool WaitForCompleted(std::uint64_t count, std::chrono::milliseconds timeout) const;
  // Waits until at least count checkpoints have finished and none is running or asked for.
  bool WaitForIdle(std::uint64_t count, std::chrono::milliseconds timeout) const;

 private:
  SqliteCheckpointer(sqlite3* db, Settings settings);
  void Run();

  sqlite3* db_;
  Settings settings_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  mutable std::condition_variable done_;
  bool stop_ = false;
  bool requested_ = false;
  bool dirty_ = false;
  bool running_ = false;
  std::uint64_t completed_ = 0;
  std::thread thread_;
};

}  // namespace engine
