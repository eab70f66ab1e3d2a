#include "engine/store/SqliteCheckpointer.h"

#include <sqlite3.h>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<SqliteCheckpointer> SqliteCheckpointer::Start(const std::string& path, Settings settings,
                                                              std::string* error) {
  sqlite3* db = nullptr;
  // NOMUTEX: this connection is only ever used by the checkpoint thread.
  const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    if (error) *error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    return nullptr;
  }
  // A checkpoint does nothing on a connection that has not yet seen the file is in WAL mode:
  // read the journal mode once, which also confirms it.
  sqlite3_stmt* stmt = nullptr;
  std::string mode;
  if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    mode = text ? text : "";
  }
  sqlite3_finalize(stmt);
  if (mode != "wal") {
    if (error) *error = mode.empty() ? std::string(sqlite3_errmsg(db)) : "journal mode is " + mode;
    sqlite3_close(db);
    return nullptr;
  }
  return std::unique_ptr<SqliteCheckpointer>(new SqliteCheckpointer(db, settings));
}

SqliteCheckpointer::SqliteCheckpointer(sqlite3* db, Settings settings) : db_(db), settings_(settings) {
  thread_ = std::thread([this] { Run(); });
}

SqliteCheckpointer::~SqliteCheckpointer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  sqlite3_close(db_);
}

void SqliteCheckpointer::NoteCommit(int walPages) {
  bool wake = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    dirty_ = true;
    if (walPages >= settings_.walPages && !requested_) {
      requested_ = true;
      wake = true;
    }
  }
  if (wake) wake_.notify_one();
}

std::uint64_t SqliteCheckpointer::Request() {
  std::uint64_t ticket = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    requested_ = true;
    // A checkpoint already under way may have started before the latest write: serve the
    // request with the one after it.
    ticket = completed_ + (running_ ? 2 : 1);
  }
  wake_.notify_one();
  return ticket;
}

std::uint64_t SqliteCheckpointer::Completed() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return completed_;
}

bool SqliteCheckpointer::WaitForCompleted(std::uint64_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock<std::mutex> lock(mutex_);
  return done_.wait_for(lock, timeout, [&] { return completed_ >= count; });
}

bool SqliteCheckpointer::WaitForIdle(std::uint64_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock<std::mutex> lock(mutex_);
  return done_.wait_for(lock, timeout, [&] { return completed_ >= count && !running_ && !requested_; });
}

void SqliteCheckpointer::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stop_) {
    // Wakes for a request, or after the interval to pick up writes that stayed under the limit.
    wake_.wait_for(lock, settings_.interval, [&] { return stop_ || requested_; });
    if (stop_) break;
    if (!requested_ && !dirty_) continue;
    requested_ = false;
    dirty_ = false;
    running_ = true;
    lock.unlock();
    int walFrames = 0;
    int copied = 0;
    // PASSIVE never waits for the writer or readers: it copies what it can now, the rest next time.
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &walFrames, &copied);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
      Log::Warning(std::string("PreferenceStore: checkpoint failed: ") + sqlite3_errmsg(db_));
    }
    lock.lock();
    running_ = false;
    ++completed_;
    done_.notify_all();
  }
}

}  // namespace engine
