/*
 * Keeps analytics events in an SQLite table and uploads them in batches, so they outlast a restart
 * or a lost connection. One worker thread runs posted jobs in order and is the only one to touch
 * the database; the upload state belongs to the main thread. Send stores an event through a job.
 * Poll, called repeatedly, has a batch read, sends it over HTTP and, at a later call, handles the
 * answer. Sent rows stay in the table until the server's answer names their ids, unless a full
 * queue drops them first.
 */
#include "platform/desktop/DesktopAnalytics.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Threading.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "engine/store/SqliteStatement.h"

namespace platform {
namespace {

// Ceiling for the doubled wait between failed uploads.
constexpr double kMaxRetrySeconds = 600;
constexpr long kUploadTimeoutMs = 10000;

struct QueuedEvent {
  std::int64_t seq = 0;
  std::string id, name, params, player, language, version;
  std::int64_t time = 0;
};

// Ids the server will see once per event: random, so two installations never collide.
std::string NewEventId() {
  // Two 64-bit draws give 16 hex digits each, 32 in all, lowest digit first: a draw that ends in
  // 1a starts the text with a1. A generator for each thread needs no lock.
  static thread_local std::mt19937_64 rng{std::random_device{}()};
  static const char* hex = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 2; ++i) {
    std::uint64_t v = rng();
    for (int j = 0; j < 16; ++j, v >>= 4) id.push_back(hex[v & 15]);
  }
  return id;
}

std::int64_t UnixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

struct DesktopAnalytics::Core {
  DesktopAnalyticsConfig config;
  std::function<AnalyticsIdentity()> identity;

  // The queue's thread: owns the database handle, runs jobs in order.
  std::mutex mutex;
  std::condition_variable wake, idle;
  std::deque<std::function<void()>> jobs;
  bool stopping = false, busy = false, open = false;
  std::thread thread;
  sqlite3* db = nullptr;
  engine::SqliteStatement insert, count, dropOldest, readBatch, remove;

  // Main thread only.
  std::shared_ptr<engine::HttpRequest> upload;
  // Ids of the batch under way. Poll compares the answer with them, so they must stay until it has
  // been read.
  std::vector<std::string> uploading;
  bool batchAsked = false;
  // In seconds of realtimeSinceStartup; 0 lets the first Poll ask for a batch at once.
  double nextAttempt = 0;
  double retry = 0;
  // Set from the first failed upload to the next good one, so a long outage logs one warning and
  // not one for each try.
  bool failing = false;

  void Post(std::function<void()> job) {
    {
      std::lock_guard lock(mutex);
      jobs.push_back(std::move(job));
    }
    wake.notify_one();
  }

  // Ends only when stopping is set and no job is left, so jobs posted before the stop still run,
  // the closing of the database included. Jobs run outside the lock and may take it themselves, as
  // the opening job does.
  void Run() {
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [this] { return stopping || !jobs.empty(); });
      if (jobs.empty()) break;
      auto job = std::move(jobs.front());
      jobs.pop_front();
      busy = true;
      lock.unlock();
      job();
      lock.lock();
      busy = false;
      if (jobs.empty()) idle.notify_all();
    }
    idle.notify_all();
  }

  bool OpenDatabase() {
    // NOMUTEX turns off SQLite's own locking of the connection, which requires that no two threads
    // use it at once; running all database work as jobs of one thread ensures that.
    if (sqlite3_open_v2(config.queuePath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
      engine::Log::Error("analytics: cannot open the event queue " + config.queuePath + ": " +
                         (db ? sqlite3_errmsg(db) : "no memory"));
      return false;
    }
    sqlite3_busy_timeout(db, 2000);
    // AUTOINCREMENT never reuses a seq, so ordering by it gives the order of arrival. With WAL and
    // NORMAL a power cut may lose the latest commits but does not damage the file.
    const char* setup =
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS event (seq INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT NOT NULL UNIQUE,"
        " name TEXT NOT NULL, params TEXT NOT NULL, time INTEGER NOT NULL, player TEXT NOT NULL,"
        " language TEXT NOT NULL, version TEXT NOT NULL);";
    char* message = nullptr;
    if (sqlite3_exec(db, setup, nullptr, nullptr, &message) != SQLITE_OK) {
      engine::Log::Error(std::string("analytics: the event queue cannot be set up: ") + (message ? message : "?"));
      sqlite3_free(message);
      return false;
    }
    std::string error;
    // The chain stops at the first statement that cannot be prepared, so error describes that one.
    const bool ok = insert.Prepare(db,
                                   "INSERT OR IGNORE INTO event (id, name, params, time, player, language, version) "
                                   "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                                   &error) &&
                    count.Prepare(db, "SELECT COUNT(*) FROM event", &error) &&
                    dropOldest.Prepare(
                        db, "DELETE FROM event WHERE seq IN (SELECT seq FROM event ORDER BY seq LIMIT ?1)", &error) &&
                    readBatch.Prepare(db,
                                      "SELECT seq, id, name, params, time, player, language, version FROM event "
                                      "ORDER BY seq LIMIT ?1",
                                      &error) &&
                    remove.Prepare(db, "DELETE FROM event WHERE id = ?1", &error);
    if (!ok) engine::Log::Error("analytics: the event queue cannot be used: " + error);
    return ok;
  }

  std::int64_t CountRows() {
    engine::SqliteStatementUse use(count);
    return count.Step() == SQLITE_ROW ? count.ColumnInt(0) : 0;
  }

  // On the queue's thread.
  bool Append(const QueuedEvent& e) {
    if (!open) return false;
    {
      engine::SqliteStatementUse use(insert);
      insert.BindText(1, e.id);
      insert.BindText(2, e.name);
      insert.BindText(3, e.params);
      insert.BindInt(4, e.time);
      insert.BindText(5, e.player);
      insert.BindText(6, e.language);
      insert.BindText(7, e.version);
      // An id already in the table is ignored by the insert, which still ends in SQLITE_DONE and
      // counts as queued.
      if (insert.Step() != SQLITE_DONE) {
        engine::Log::Error(std::string("analytics: an event could not be queued: ") + sqlite3_errmsg(db));
        return false;
      }
    }
    // With maxQueued at 1000, the 1001st row gives over = 1 and the row with the lowest seq goes.
    // A table left larger by an earlier run is cut to the limit in one go.
    const std::int64_t over = CountRows() - static_cast<std::int64_t>(config.maxQueued);
    if (over > 0) {
      engine::SqliteStatementUse use(dropOldest);
      dropOldest.BindInt(1, over);
      dropOldest.Step();
      engine::Log::Warning("analytics: the queue is full; dropped the " + std::to_string(over) + " oldest event(s)");
    }
    return true;
  }

  // Only reads: the rows stay until Remove, so a run that ends in the middle of an upload sends
  // the same ids again next time.
  std::vector<QueuedEvent> ReadBatch() {
    std::vector<QueuedEvent> out;
    if (!open) return out;
    engine::SqliteStatementUse use(readBatch);
    readBatch.BindInt(1, static_cast<std::int64_t>(config.batchSize));
    while (readBatch.Step() == SQLITE_ROW) {
      QueuedEvent e;
      e.seq = readBatch.ColumnInt(0);
      e.id = readBatch.ColumnText(1);
      e.name = readBatch.ColumnText(2);
      e.params = readBatch.ColumnText(3);
      e.time = readBatch.ColumnInt(4);
      e.player = readBatch.ColumnText(5);
      e.language = readBatch.ColumnText(6);
      e.version = readBatch.ColumnText(7);
      out.push_back(std::move(e));
    }
    return out;
  }

  void Remove(const std::vector<std::string>& ids) {
    if (!open || ids.empty()) return;
    // One transaction makes the whole batch a single commit instead of one for each id.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const auto& id : ids) {
      engine::SqliteStatementUse use(remove);
      remove.BindText(1, id);
      remove.Step();
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
};

DesktopAnalytics::DesktopAnalytics(DesktopAnalyticsConfig config, std::function<AnalyticsIdentity()> identity)
    : core_(std::make_shared<Core>()) {
  core_->config = std::move(config);
  core_->identity = std::move(identity);
  Core* core = core_.get();
  core->thread = std::thread([core] { core->Run(); });
  core->Post([core] {
    const bool ok = core->OpenDatabase();
    // Locked because Open reads the flag from other threads. The jobs read it without the lock, as
    // they run on the one thread that writes it.
    std::lock_guard lock(core->mutex);
    core->open = ok;
  });
  // Waits for the opening job, so Open gives its final answer as soon as the constructor returns.
  WaitIdle();
}

DesktopAnalytics::~DesktopAnalytics() {
  if (engine::Analytics::Service() == this) engine::Analytics::Install(nullptr);
  if (core_->upload) core_->upload->Abort();
  Core* core = core_.get();
  // The statements are released first, because sqlite3_close refuses to close a connection that
  // still has prepared ones. Posted before stopping is set, this job runs after the inserts
  // already queued.
  core->Post([core] {
    core->insert = {};
    core->count = {};
    core->dropOldest = {};
    core->readBatch = {};
    core->remove = {};
    if (core->db) sqlite3_close(core->db);
    core->db = nullptr;
  });
  {
    std::lock_guard lock(core_->mutex);
    core_->stopping = true;
  }
  core_->wake.notify_one();
  core_->thread.join();
}

bool DesktopAnalytics::Open() const {
  std::lock_guard lock(core_->mutex);
  return core_->open;
}

void DesktopAnalytics::Send(const std::string& name, const engine::AnalyticsParams& params,
                            engine::AnalyticsQueued queued) {
  QueuedEvent e;
  e.id = NewEventId();
  e.name = name;
  nlohmann::json p = nlohmann::json::object();
  for (const auto& [k, v] : params) p[k] = v;
  // Texts from outside (a level's word, a product id) must not stop the event being written.
  e.params = p.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  e.time = UnixNow();
  if (core_->identity) {
    // Asked now, on the caller's thread, so the event carries the player and language of this
    // moment and not those of the upload.
    const AnalyticsIdentity who = core_->identity();
    e.player = who.playerId;
    e.language = who.language;
    e.version = who.version;
  }
  // The job can use the raw pointer because the destructor joins the thread first. The main-thread
  // callback may run later than that, so it checks the weak pointer and is dropped once the
  // service is gone.
  std::weak_ptr<Core> weak = core_;
  Core* core = core_.get();
  core->Post([core, weak, e, queued = std::move(queued)] {
    const bool kept = core->Append(e);
    if (queued)
      engine::MainThreadQueue::Post([weak, queued, kept] {
        if (weak.lock()) queued(kept);
      });
  });
}

void DesktopAnalytics::Poll() {
  Core& c = *core_;
  // Without an address, events are only stored, up to maxQueued.
  if (c.config.uploadUrl.empty()) return;
  const double now = engine::Time::realtimeSinceStartup();
  // An upload under way is dealt with before a new batch is considered, so at most one is in
  // flight. Moving the request out leaves upload null and the way clear for the next.
  if (c.upload) {
    if (!c.upload->IsDone()) return;
    auto request = std::move(c.upload);
    std::vector<std::string> done;
    bool ok = request->Error().empty() && request->StatusCode() == 200;
    if (ok) {
      auto answer = nlohmann::json::parse(request->Text(), nullptr, false);
      ok = answer.is_object() && answer.contains("stored") && answer["stored"].is_array();
      if (ok) {
        for (const auto& id : answer["stored"])
          if (id.is_string()) done.push_back(id.get<std::string>());
        // Rejected events leave the queue like stored ones; otherwise they would be read and sent
        // again with each batch.
        if (answer.contains("rejected") && answer["rejected"].is_array())
          for (const auto& r : answer["rejected"])
            if (r.is_object() && r.contains("id") && r["id"].is_string()) done.push_back(r["id"].get<std::string>());
      }
    }
    // Only ids of this batch leave the queue, whatever else the answer names.
    std::erase_if(done, [&](const std::string& id) {
      return std::find(c.uploading.begin(), c.uploading.end(), id) == c.uploading.end();
    });
    // Cleared after a failure too: the rows are still in the table, and the next batch reads them
    // again.
    c.uploading.clear();
    if (!ok) {
      // With retrySeconds at 30, the waits are 30, 60, 120, 240, 480 and then 600 s. A good upload
      // sets retry back to 0, and the series starts over.
      c.retry = c.retry <= 0 ? c.config.retrySeconds : std::min(c.retry * 2, kMaxRetrySeconds);
      c.nextAttempt = now + c.retry;
      if (!c.failing)
        engine::Log::Warning(
            "analytics: upload failed (" +
            (request->Error().empty() ? "status " + std::to_string(request->StatusCode()) : request->Error()) +
            "); the events wait in the queue");
      c.failing = true;
      return;
    }
    if (c.failing) engine::Log::Info("analytics: uploading again");
    c.failing = false;
    c.retry = 0;
    c.nextAttempt = now;
    Core* core = core_.get();
    // Posted before a later Poll can ask for the next batch; as jobs run in order, that batch no
    // longer holds these rows.
    core->Post([core, done] { core->Remove(done); });
    return;
  }
  // batchAsked covers the time between asking for the batch and its arrival here, when upload is
  // still null; without it each Poll would ask again.
  if (c.batchAsked || now < c.nextAttempt) return;
  c.batchAsked = true;
  std::weak_ptr<Core> weak = core_;
  Core* core = core_.get();
  core->Post([core, weak] {
    auto batch = core->ReadBatch();
    engine::MainThreadQueue::Post([weak, batch = std::move(batch)] {
      auto c = weak.lock();
      if (!c) return;
      // Cleared in the same main-thread call that sets upload, so Uploading shows no gap between
      // the two.
      c->batchAsked = false;
      if (batch.empty()) {
        c->nextAttempt = engine::Time::realtimeSinceStartup() + c->config.idleSeconds;
        return;
      }
      nlohmann::json events = nlohmann::json::array();
      for (const auto& e : batch) {
        // Stored as text, the parameters are parsed again so that they are sent as a nested object
        // and not as a quoted string.
        auto params = nlohmann::json::parse(e.params, nullptr, false);
        events.push_back({{"id", e.id},
                          {"name", e.name},
                          {"time", e.time},
                          {"params", params.is_object() ? params : nlohmann::json::object()},
                          {"player", e.player},
                          {"language", e.language},
                          {"version", e.version}});
        c->uploading.push_back(e.id);
      }
      nlohmann::json body = {{"key", c->config.key}, {"events", events}};
      engine::HttpOptions options;
      options.timeoutMs = kUploadTimeoutMs;
      c->upload =
          engine::Http::Post(c->config.uploadUrl, body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                             "application/json", options);
    });
  });
}

// A job leaves the list before it runs, so an empty list alone does not mean idle; busy covers the
// one running. Callbacks posted to the main thread are not waited for.
void DesktopAnalytics::WaitIdle() {
  std::unique_lock lock(core_->mutex);
  core_->idle.wait(lock, [this] { return core_->jobs.empty() && !core_->busy; });
}

std::size_t DesktopAnalytics::Queued() {
  std::size_t n = 0;
  Core* core = core_.get();
  // The reference to the local n is valid because WaitIdle returns only after this job has run.
  // Events sent earlier are counted, as their jobs come first.
  core->Post([core, &n] { n = core->open ? static_cast<std::size_t>(core->CountRows()) : 0; });
  WaitIdle();
  return n;
}

bool DesktopAnalytics::Uploading() const { return core_->upload != nullptr || core_->batchAsked; }

}  // namespace platform
