// The storage over either SQL database: the same statements, only the table definitions differ
// where the two spell an auto-numbered key differently.
#include <ctime>
#include <functional>
#include <mutex>
#include <set>

#include "server/GroupCommitter.h"
#include "server/SqlConnection.h"
#include "server/Storage.h"

namespace server {

// Reuses the connection returned last, or opens a new one when none is idle. It never waits for a
// connection to come back, so the pool limits how many are kept, not how many are open.
ConnectionPool::Lease ConnectionPool::Take() {
  {
    std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      auto c = std::move(idle_.back());
      idle_.pop_back();
      return Lease(this, std::move(c));
    }
  }
  // Connecting can be slow, so the factory runs after the lock is released and other threads can
  // still take and return connections.
  return Lease(this, factory_());
}

// Called when a lease ends. A lost connection, or one beyond maxIdle_, is not stored and closes as
// `c` goes out of scope.
void ConnectionPool::Give(std::unique_ptr<SqlConnection> c) {
  if (!c->Healthy()) return;
  std::lock_guard lock(mutex_);
  if (idle_.size() < maxIdle_) idle_.push_back(std::move(c));
}

// Gives the UTC calendar day as YYYY-MM-DD: 86399 is still "1970-01-01" and 86400 is "1970-01-02".
// gmtime_r fills a local struct, so threads do not share a result buffer.
std::string UtcDay(std::int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d", &tm);
  return buffer;
}

namespace {

enum class Dialect { Sqlite, Postgres };

// The statements run at every start, so each is written with IF NOT EXISTS. That also means an
// existing table is left as it is: a column changed here does not reach a database already
// created.
std::vector<std::string> Schema(Dialect d) {
  const std::string serial = d == Dialect::Sqlite ? "id INTEGER PRIMARY KEY AUTOINCREMENT" : "id BIGSERIAL PRIMARY KEY";
  // Each statement is one literal split over lines.
  // NOLINTBEGIN(bugprone-suspicious-missing-comma)
  return {
      "CREATE TABLE IF NOT EXISTS player_summary (player_id TEXT PRIMARY KEY, summary TEXT NOT NULL, "
      "type TEXT NOT NULL, updated_at BIGINT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS summary_history (" + serial +
          ", player_id TEXT NOT NULL, type TEXT NOT NULL, summary TEXT NOT NULL, received_at BIGINT NOT NULL)",
      "CREATE INDEX IF NOT EXISTS summary_history_player ON summary_history (player_id)",
      "CREATE TABLE IF NOT EXISTS purchase_order (order_id TEXT PRIMARY KEY, product_id TEXT NOT NULL, "
      "data_hash TEXT NOT NULL, purchase_data TEXT NOT NULL, signature TEXT NOT NULL, first_seen BIGINT NOT NULL, "
      "last_seen BIGINT NOT NULL, confirmations BIGINT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS analytics_event (event_id TEXT PRIMARY KEY, name TEXT NOT NULL, "
      "params TEXT NOT NULL, event_time BIGINT NOT NULL, day TEXT NOT NULL, player_id TEXT NOT NULL, "
      "language TEXT NOT NULL, version TEXT NOT NULL, received_at BIGINT NOT NULL)",
      "CREATE INDEX IF NOT EXISTS analytics_event_day ON analytics_event (day, name)",
  };
  // NOLINTEND(bugprone-suspicious-missing-comma)
}

// Runs `work` in one write transaction; rolls back on any error and passes it on.
template <typename Work>
auto InTransaction(SqlConnection& c, Work&& work) {
  // Begun outside the try block, because a failed begin leaves no transaction of its own to roll
  // back.
  c.BeginWrite();
  try {
    // The result is held until the commit succeeds, so a caller never gets a value from a
    // transaction that failed. `work` must therefore return something, even a dummy.
    auto result = work();
    c.Commit();
    return result;
  } catch (...) {
    c.Rollback();
    throw;
  }
}

// NULL counts as 0; text that is not a number makes std::stoll throw.
std::int64_t ToInt(const std::optional<std::string>& text) { return text ? std::stoll(*text) : 0; }

// Reads run on a pooled connection of their own, while the three storing methods go through Write,
// which picks the transaction route for the database. Bodies given to Write use only the
// connection passed to them, so that their statements belong to that transaction.
class SqlStorage : public Storage {
 public:
  // Creates the tables before any other use. `connections` is the number of idle connections the
  // pool keeps.
  SqlStorage(ConnectionPool::Factory factory, std::size_t connections, Dialect dialect)
      : pool_(std::move(factory), connections) {
    auto c = pool_.Take();
    InTransaction(*c, [&] {
      // Several servers starting at once on one PostgreSQL create the tables one after another.
      if (dialect == Dialect::Postgres) c->Run("SELECT pg_advisory_xact_lock(7474310)");
      for (const auto& ddl : Schema(dialect)) c->Execute(ddl);
      return 0;
    });
    // `c` is still leased here, so Take opens a second connection. Release detaches it from the
    // pool for good, since the committer's thread must be its only user.
    if (dialect == Dialect::Sqlite) writer_ = std::make_unique<GroupCommitter>(pool_.Take().Release());
  }

  // Replaces the player's current summary, adds the new one to the history, and returns the
  // summary that was current before, or nothing for a player's first. Two writes for one player
  // leave one row in player_summary and two in summary_history.
  std::optional<std::string> StoreSummary(const SummaryWrite& w) override {
    return Write([&](SqlConnection* c) {
      std::optional<std::string> before;
      auto rows = c->Run("SELECT summary FROM player_summary WHERE player_id = $1", {w.playerId});
      if (!rows.empty()) before = rows[0][0];
      c->Run(
          "INSERT INTO player_summary (player_id, summary, type, updated_at) VALUES ($1, $2, $3, $4) "
          "ON CONFLICT (player_id) DO UPDATE SET summary = excluded.summary, type = excluded.type, "
          "updated_at = excluded.updated_at",
          {w.playerId, w.summary, w.type, w.receivedAt});
      c->Run("INSERT INTO summary_history (player_id, type, summary, received_at) VALUES ($1, $2, $3, $4)",
             {w.playerId, w.type, w.summary, w.receivedAt});
      return before;
    });
  }

  // The insert itself decides whether the order is new, with no separate check beforehand that a
  // concurrent request could slip past. An order seen before is then compared by its data hash.
  OrderOutcome RecordOrder(const OrderWrite& w) override {
    return Write([&](SqlConnection* c) {
      auto inserted = c->Run(
          "INSERT INTO purchase_order (order_id, product_id, data_hash, purchase_data, signature, first_seen, "
          "last_seen, confirmations) VALUES ($1, $2, $3, $4, $5, $6, $6, 1) "
          "ON CONFLICT (order_id) DO NOTHING RETURNING order_id",
          {w.orderId, w.productId, w.dataHash, w.purchaseData, w.signature, w.receivedAt});
      // With DO NOTHING, RETURNING gives a row only if one was inserted; an empty result means the
      // order id already exists.
      if (!inserted.empty()) return OrderOutcome::New;
      auto rows = c->Run("SELECT data_hash FROM purchase_order WHERE order_id = $1", {w.orderId});
      // Different data under a known order id changes nothing in the stored row.
      if (rows.empty() || rows[0][0] != w.dataHash) return OrderOutcome::OtherData;
      // first_seen keeps its value. The count starts at 1 on insert, so the second identical
      // confirmation makes it 2.
      c->Run("UPDATE purchase_order SET last_seen = $2, confirmations = confirmations + 1 WHERE order_id = $1",
             {w.orderId, w.receivedAt});
      return OrderOutcome::SameData;
    });
  }

  // Returns how many events were new. An id already stored, or repeated within the batch, yields
  // no row and adds 0: three events of which one is known give 2. Sending a batch again is
  // therefore harmless to the counts.
  std::size_t StoreEvents(const std::vector<AnalyticsEvent>& events) override {
    if (events.empty()) return 0;
    return Write([&](SqlConnection* c) {
      std::size_t added = 0;
      for (const auto& e : events) {
        added += c->Run(
                      "INSERT INTO analytics_event (event_id, name, params, event_time, day, player_id, language, "
                      "version, received_at) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9) "
                      "ON CONFLICT (event_id) DO NOTHING RETURNING event_id",
                      {e.id, e.name, e.params, e.eventTime, e.day, e.playerId, e.language, e.version, e.receivedAt})
                     .size();
      }
      return added;
    });
  }

  // Days are compared as text, which matches calendar order because year, month and day are
  // zero-padded and come in that order. `fromDay` is itself included, and a day without events has
  // no entry.
  std::vector<DailyCount> DailyCounts(const std::string& fromDay) override {
    auto c = pool_.Take();
    std::vector<DailyCount> out;
    for (const auto& row : c->Run("SELECT day, name, COUNT(*) FROM analytics_event WHERE day >= $1 "
                                  "GROUP BY day, name ORDER BY day, name",
                                  {fromDay}))
      out.push_back({row[0].value_or(""), row[1].value_or(""), ToInt(row[2])});
    return out;
  }

  std::optional<std::string> LatestSummary(const std::string& playerId) override {
    auto c = pool_.Take();
    auto rows = c->Run("SELECT summary FROM player_summary WHERE player_id = $1", {playerId});
    if (rows.empty()) return std::nullopt;
    return rows[0][0];
  }

  std::int64_t HistoryCount(const std::string& playerId) override {
    auto c = pool_.Take();
    // COUNT(*) without GROUP BY gives exactly one row, also for an unknown player, so at(0) finds
    // a value.
    return ToInt(c->Run("SELECT COUNT(*) FROM summary_history WHERE player_id = $1", {playerId}).at(0).at(0));
  }

  std::int64_t RowCount(const std::string& table) override {
    static const std::set<std::string> tables = {"player_summary", "summary_history", "purchase_order",
                                                 "analytics_event"};
    // A table name cannot be a bound parameter and is joined into the SQL text, so only the names
    // in this fixed set are let through.
    if (!tables.count(table)) throw StorageError("no table " + table);
    auto c = pool_.Take();
    return ToInt(c->Run("SELECT COUNT(*) FROM " + table).at(0).at(0));
  }

 private:
  // One write transaction: on SQLite through the group committer, on PostgreSQL on a pooled
  // connection (PostgreSQL commits concurrent transactions together itself).
  template <typename Body>
  auto Write(Body&& body) -> decltype(body(static_cast<SqlConnection*>(nullptr))) {
    using Result = decltype(body(static_cast<SqlConnection*>(nullptr)));
    if (writer_) {
      std::optional<Result> out;
      // Capturing by reference works across threads because Run blocks until the writer has
      // finished with the job. If the body or the commit fails, Run throws, so the line below is
      // reached only with `out` filled.
      writer_->Run([&](SqlConnection& c) { out = body(&c); });
      return std::move(*out);
    }
    auto c = pool_.Take();
    return InTransaction(*c, [&] { return body(&*c); });
  }

  // Members are destroyed in reverse order, so the writer finishes its queue and joins its thread
  // before the pool goes.
  ConnectionPool pool_;
  std::unique_ptr<GroupCommitter> writer_;
};

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

std::unique_ptr<Storage> OpenStorage(const std::string& database, std::size_t connections) {
  if (StartsWith(database, "postgresql://") || StartsWith(database, "postgres://") || StartsWith(database, "pg:")) {
    const std::string conninfo = StartsWith(database, "pg:") ? database.substr(3) : database;
    // The factory keeps its own copy of the connection string, since the pool calls it long after
    // this function has returned.
    return std::make_unique<SqlStorage>([conninfo] { return OpenPostgres(conninfo); }, connections, Dialect::Postgres);
  }
  const std::string path = StartsWith(database, "sqlite:") ? database.substr(7) : database;
  if (path.empty()) throw StorageError("no database file is set");
  return std::make_unique<SqlStorage>([path] { return OpenSqlite(path); }, connections, Dialect::Sqlite);
}

}  // namespace server
