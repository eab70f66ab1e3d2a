// SQLite: a file in WAL mode with full synchronisation, so a commit that returned survives a
// crash or a power cut; other connections wait for the writer instead of failing.
#include <sqlite3.h>

#include <map>

#include "server/SqlConnection.h"
#include "server/Storage.h"

namespace server {
namespace {

// Owns one database handle and the statements prepared on it. With NOMUTEX the handle has no lock
// of its own, so two threads must not use the same object at the same time.
class SqliteConnection : public SqlConnection {
 public:
  explicit SqliteConnection(const std::string& path) {
    const int rc =
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
      // A failed open usually still hands back a handle, which holds the message and has to be
      // closed. The text is therefore copied before the close; a null handle means SQLite had no
      // memory for one.
      const std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
      sqlite3_close(db_);
      db_ = nullptr;
      throw StorageError("cannot open the SQLite database " + path + ": " + why);
    }
    sqlite3_busy_timeout(db_, 15000);
    Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA synchronous=FULL");
  }
  ~SqliteConnection() override {
    // Statements go first: sqlite3_close refuses a handle that still has unfinalized ones.
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
  }

  std::vector<SqlRow> Run(const std::string& sql, const std::vector<SqlValue>& params) override {
    sqlite3_stmt* stmt = Prepare(sql);
    // A cached statement keeps its position and its old values between runs. Binding to one that
    // is still mid-run would fail, and a parameter left unbound would reuse the previous call's
    // value.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    for (std::size_t i = 0; i < params.size(); ++i) {
      const int at = static_cast<int>(i + 1);
      int rc;
      // TRANSIENT makes SQLite copy the text, since the binding outlives the caller's params.
      if (const auto* text = std::get_if<std::string>(&params[i]))
        rc = sqlite3_bind_text(stmt, at, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
      else
        rc = sqlite3_bind_int64(stmt, at, std::get<std::int64_t>(params[i]));
      if (rc != SQLITE_OK) Fail("bind");
    }
    std::vector<SqlRow> rows;
    for (;;) {
      const int rc = sqlite3_step(stmt);
      if (rc == SQLITE_DONE) break;
      if (rc != SQLITE_ROW) {
        const std::string why = sqlite3_errmsg(db_);
        sqlite3_reset(stmt);
        throw StorageError("SQLite: " + why);
      }
      SqlRow row;
      const int n = sqlite3_column_count(stmt);
      for (int c = 0; c < n; ++c) {
        if (sqlite3_column_type(stmt, c) == SQLITE_NULL) {
          row.emplace_back();
        } else {
          // The text call comes first: it converts the value, 42 to "42", and the byte count then
          // measures the converted text.
          const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
          row.emplace_back(std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt, c))));
        }
      }
      rows.push_back(std::move(row));
    }
    sqlite3_reset(stmt);
    return rows;
  }

  void Execute(const std::string& sql) override {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      const std::string why = error ? error : "unknown error";
      sqlite3_free(error);
      throw StorageError("SQLite: " + why);
    }
  }
  // IMMEDIATE takes the write lock at once: two writers never deadlock upgrading a read lock.
  void BeginWrite() override { Execute("BEGIN IMMEDIATE"); }
  void Commit() override { Execute("COMMIT"); }
  void Rollback() override {
    // Some errors make SQLite roll back by itself, and a ROLLBACK outside a transaction is an
    // error, so it is sent only while one is open.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  bool Healthy() const override { return db_ != nullptr; }

 private:
  // Statements are cached under the untranslated text and stay until the destructor, so values
  // belong in params, not in the SQL.
  sqlite3_stmt* Prepare(const std::string& sql) {
    if (auto it = statements_.find(sql); it != statements_.end()) return it->second;
    // The shared SQL numbers its parameters $1, $2; SQLite spells them ?1, ?2.
    std::string local = sql;
    // Replaces each dollar sign, even inside quoted text, so the shared SQL must keep that
    // character for parameters.
    for (char& c : local)
      if (c == '$') c = '?';
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, local.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
      Fail("prepare");
    statements_.emplace(sql, stmt);
    return stmt;
  }
  [[noreturn]] void Fail(const char* what) {
    throw StorageError(std::string("SQLite ") + what + ": " + sqlite3_errmsg(db_));
  }

  sqlite3* db_ = nullptr;
  std::map<std::string, sqlite3_stmt*> statements_;
};

}  // namespace

std::unique_ptr<SqlConnection> OpenSqlite(const std::string& path) { return std::make_unique<SqliteConnection>(path); }

}  // namespace server
