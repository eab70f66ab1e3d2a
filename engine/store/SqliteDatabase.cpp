#include "engine/store/SqliteDatabase.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Runs one fixed SQL statement (never built from outside input), collecting the first column of
// each row. Returns the SQLite result code.
int Exec(sqlite3* db, const char* sql, std::vector<std::string>* rows = nullptr) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    if (rows) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      rows->push_back(text ? text : "");
    }
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

SqliteOpenResult Close(sqlite3* db, SqliteOpenResult::Status status, std::string error) {
  sqlite3_close(db);
  SqliteOpenResult r;
  r.status = status;
  r.error = std::move(error);
  return r;
}

SqliteOpenResult FromCode(sqlite3* db, int rc, const char* step) {
  std::string error = std::string(step) + ": " + sqlite3_errmsg(db);
  return Close(db, IsDamageCode(rc) ? SqliteOpenResult::Status::Damaged : SqliteOpenResult::Status::Failed,
               std::move(error));
}

constexpr const char* CreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, "
    "kind INTEGER NOT NULL, "
    "value"  // no declared type: ints, reals and texts are kept exactly as bound
    ") WITHOUT ROWID";

}  // namespace

bool IsDamageCode(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

SqliteOpenResult OpenPreferenceDatabase(const std::string& path) {
  using Status = SqliteOpenResult::Status;
  sqlite3* db = nullptr;
  // NOMUTEX: the game uses this connection from the main thread only. No URI flag, so the path
  // is taken literally.
  const int openRc =
      sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (openRc != SQLITE_OK) {
    std::string error = std::string("open: ") + (db ? sqlite3_errmsg(db) : sqlite3_errstr(openRc));
    return Close(db, IsDamageCode(openRc) ? Status::Damaged : Status::Failed, std::move(error));
  }
  sqlite3_extended_result_codes(db, 1);
  // A file we may not write opens read-only without complaint; every write would then fail.
  if (sqlite3_db_readonly(db, "main") == 1) return Close(db, Status::Failed, "open: the file is read-only");
  // Another copy of the game writing at the same moment: wait for it rather than drop a write.
  sqlite3_busy_timeout(db, 2000);

  // Until the file has passed its checks, closing must not checkpoint: that would write a WAL
  // into a damaged file and delete the WAL, which belongs with the file when it is moved aside.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  // Checks first, before anything writes to the file.
  std::vector<std::string> rows;
  int rc = Exec(db, "PRAGMA integrity_check", &rows);
  if (rc != SQLITE_OK) return FromCode(db, rc, "integrity check");
  if (rows.empty() || rows.front() != "ok") {
    return Close(db, Status::Damaged, "integrity check: " + (rows.empty() ? std::string("no result") : rows.front()));
  }
  rows.clear();
  // Someone else's database at our path is kept as it is, never written into.
  rc = Exec(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", &rows);
  if (rc != SQLITE_OK) return FromCode(db, rc, "layout");
  if (!rows.empty() && rows != std::vector<std::string>{"key", "kind", "value"}) {
    return Close(db, Status::Damaged, "unexpected layout of table prefs");
  }

  rows.clear();
  rc = Exec(db, "PRAGMA journal_mode=WAL", &rows);
  if (rc != SQLITE_OK) return FromCode(db, rc, "journal mode");
  if (rows.empty() || rows.front() != "wal") {
    Log::Warning("PreferenceStore: WAL mode unavailable, using journal mode " +
                 (rows.empty() ? std::string("?") : rows.front()));
  }
  // NORMAL in WAL mode: a commit survives a crash of the game; only a power cut can lose the
  // last commits, never corrupt the file.
  if ((rc = Exec(db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return FromCode(db, rc, "synchronous");
  // Checkpoints run on the store's own thread instead of stalling a write now and then.
  if ((rc = Exec(db, "PRAGMA wal_autocheckpoint=0")) != SQLITE_OK) return FromCode(db, rc, "autocheckpoint");
  // A burst of writes may grow the WAL; shrink it back once it has been checkpointed.
  if ((rc = Exec(db, "PRAGMA journal_size_limit=1048576")) != SQLITE_OK) return FromCode(db, rc, "size limit");
  if ((rc = Exec(db, CreateTable)) != SQLITE_OK) return FromCode(db, rc, "create table");
  // From now on a normal close folds the WAL into the file.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

  SqliteOpenResult r;
  r.status = Status::Ok;
  r.db = db;
  return r;
}

std::string MoveDamagedDatabaseAside(const std::string& path, std::string* error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string aside;
  for (int n = 1;; ++n) {
    aside = path + ".corrupt-" + std::to_string(n);
    if (!fs::exists(aside, ec) && !fs::exists(aside + "-wal", ec)) break;
    if (n == 10000) {
      if (error) *error = "no free name for the damaged file";
      return {};
    }
  }
  fs::rename(path, aside, ec);
  if (ec) {
    if (error) *error = "cannot move " + path + ": " + ec.message();
    return {};
  }
  // The WAL and journal belong to the damaged file: left in place, SQLite would replay them into
  // the fresh database. Beside the moved file they still open together with it.
  for (const char* suffix : {"-wal", "-journal"}) {
    if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
    if (ec) {
      if (error) *error = "cannot move " + path + suffix + ": " + ec.message();
      return {};
    }
  }
  fs::remove(path + "-shm", ec);
  return aside;
}

}  // namespace engine
