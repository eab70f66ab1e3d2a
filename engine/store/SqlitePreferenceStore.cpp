/*
 * Keeps int, float and string preferences as rows of one SQLite table, each row with a kind code
 * that a typed read must match. Opening checks the file, prepares the statements, starts the
 * checkpoints and then copies in whatever was salvaged; a damaged file is moved aside and the open
 * is tried once more. Reads and writes share prepared statements on one connection. Outside a
 * group each write commits by itself, and a commit hook reports the WAL size to the checkpoint
 * thread, which works on a connection of its own.
 */
#include "engine/store/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/store/SqliteDatabase.h"
#include "engine/store/SqliteSalvage.h"

namespace engine {
namespace {

// Kinds as stored in the file: fixed numbers, independent of the enum's order.
constexpr int IntCode = 1;
constexpr int FloatCode = 2;
constexpr int StringCode = 3;

int CodeOf(PreferenceStore::Kind kind) {
  switch (kind) {
    case PreferenceStore::Kind::Int:
      return IntCode;
    case PreferenceStore::Kind::Float:
      return FloatCode;
    default:
      return StringCode;
  }
}

// Leaves *kind untouched and returns false for an unknown code. The code stays 64 bits wide so
// that 4294967297, for example, is not cut down to 1 and taken for an int.
bool KindOf(std::int64_t code, PreferenceStore::Kind* kind) {
  switch (code) {
    case IntCode:
      *kind = PreferenceStore::Kind::Int;
      return true;
    case FloatCode:
      *kind = PreferenceStore::Kind::Float;
      return true;
    case StringCode:
      *kind = PreferenceStore::Kind::String;
      return true;
    default:
      return false;
  }
}

// Shortest text that reads back as the same float; locale-independent.
std::string FloatText(float v) { return engine::ShortestText(v); }

}  // namespace

// Callers get only the PreferenceStore interface, opened with the default Options.
std::unique_ptr<PreferenceStore> OpenSqlitePreferenceStore(const std::string& path) {
  return SqlitePreferenceStore::Open(path);
}

// Makes at most two passes. If the first finds damage, the file is moved aside and its rows
// salvaged, and the second creates a fresh file at the same path. Damage on the second pass ends
// in nullptr, so the loop cannot go on for ever.
std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path, Options options) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path parent = fs::path(path).parent_path();
  // SQLite creates a missing file but not a missing folder. A bare file name has an empty parent
  // and needs none.
  if (!parent.empty() && !fs::exists(parent, ec)) {
    fs::create_directories(parent, ec);
    if (ec) {
      Log::Error("PreferenceStore: cannot create folder " + parent.string() + ": " + ec.message());
      return nullptr;
    }
  }
  // Filled after a damaged file has been moved and read by the next pass, so it has to live
  // outside the loop.
  std::optional<SalvageResult> salvaged;
  for (int attempt = 0;; ++attempt) {
    SqliteOpenResult r = OpenPreferenceDatabase(path);
    if (r.status == SqliteOpenResult::Status::Ok) {
      // From here the store owns the connection and closes it in its destructor, on the failure
      // path too.
      std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(path, r.db));
      std::string error;
      if (store->Prepare(&error)) {
        // Checkpoints start before the carry-over so that the commits it makes are already counted
        // towards the WAL limit.
        store->StartCheckpoints(options);
        if (salvaged) store->CarryOver(*salvaged);
        return store;
      }
      // A database, but not laid out as a preference store: keep it, out of the way.
      store.reset();
      // The store was destroyed just above so that its connection is closed before the file is
      // renamed. Marking the result as damaged sends it down the same path as a corrupt file.
      r.status = SqliteOpenResult::Status::Damaged;
      r.error = "unexpected layout: " + error;
    }
    // A file that cannot be opened may still hold good data, so it stays where it is and no fresh
    // store replaces it.
    if (r.status == SqliteOpenResult::Status::Failed) {
      Log::Error("PreferenceStore: cannot open " + path + ": " + r.error);
      return nullptr;
    }
    if (attempt > 0) {
      Log::Error("PreferenceStore: a fresh store at " + path + " is damaged too: " + r.error);
      return nullptr;
    }
    std::string moveError;
    const std::string aside = MoveDamagedDatabaseAside(path, &moveError);
    if (aside.empty()) {
      Log::Error("PreferenceStore: " + path + " is damaged (" + r.error + ") and cannot be moved aside: " + moveError);
      return nullptr;
    }
    Log::Error("PreferenceStore: " + path + " is damaged (" + r.error + "); moved it to " + aside +
               " and started a fresh store");
    // Every key that can still be read goes into the fresh store.
    salvaged = SalvagePreferenceRows(aside);
  }
}

// The type of the salvaged value decides the kind it is stored under: integer, real, NULL or text.
void SqlitePreferenceStore::CarryOver(const SalvageResult& salvaged) {
  for (const auto& entry : salvaged.entries) {
    if (const auto* i = std::get_if<std::int64_t>(&entry.value)) {
      SqliteStatementUse use(set_);
      // Bound directly because SetInt takes an int and would narrow the value. 3000000000 is
      // stored whole here, and GetInt later returns 2147483647 for it.
      set_.BindText(1, entry.key);
      set_.BindInt(2, IntCode);
      set_.BindInt(3, *i);
      Write(entry.key, "carry over");
    } else if (const auto* d = std::get_if<double>(&entry.value)) {
      SetFloat(entry.key, static_cast<float>(*d));
    } else if (std::holds_alternative<std::monostate>(entry.value)) {
      // NULL is how SetFloat stores NaN, so it goes back in as a float.
      SetFloat(entry.key, std::numeric_limits<float>::quiet_NaN());
    } else {
      SetString(entry.key, std::get<std::string>(entry.value));
    }
  }
  // A complete salvage that held no rows takes the second branch and reports 0 keys, not a loss.
  if (salvaged.entries.empty() && !salvaged.complete)
    Log::Error("PreferenceStore: nothing could be read out of the damaged store (" + salvaged.error + ")");
  else if (salvaged.complete)
    Log::Error("PreferenceStore: carried all " + std::to_string(salvaged.entries.size()) +
               " keys over from the damaged store");
  else
    Log::Error("PreferenceStore: carried " + std::to_string(salvaged.entries.size()) +
               " readable keys over from the damaged store; the rest were lost (" +
               (salvaged.error.empty() ? std::string("unreadable") : salvaged.error) + ")");
}

SqlitePreferenceStore::SqlitePreferenceStore(std::string path, sqlite3* db) : path_(std::move(path)), db_(db) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  // The thread goes first: it must not checkpoint while the writing connection closes.
  checkpointer_.reset();
  // sqlite3_close refuses with SQLITE_BUSY while prepared statements remain on the connection, so
  // they are all given up before it.
  get_ = SqliteStatement();
  has_ = SqliteStatement();
  set_ = SqliteStatement();
  delete_ = SqliteStatement();
  deleteAll_ = SqliteStatement();
  all_ = SqliteStatement();
  // Closing the last connection checkpoints the WAL into the database file and removes it.
  sqlite3_close(db_);
}

// Compiling a statement also checks that the table and columns it names exist, which is why Open
// treats a failure as a wrong layout. The chain stops at the first failure, leaving that
// statement's message in *error. Writing an existing key replaces its kind along with its value,
// so SetInt over a string makes GetString return its default from then on.
bool SqlitePreferenceStore::Prepare(std::string* error) {
  return get_.Prepare(db_, "SELECT kind, value FROM prefs WHERE key = ?1", error) &&
         has_.Prepare(db_, "SELECT 1 FROM prefs WHERE key = ?1", error) &&
         set_.Prepare(db_,
                      "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                      "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                      error) &&
         delete_.Prepare(db_, "DELETE FROM prefs WHERE key = ?1", error) &&
         deleteAll_.Prepare(db_, "DELETE FROM prefs", error) &&
         all_.Prepare(db_, "SELECT key, kind, value FROM prefs ORDER BY key", error);
}

void SqlitePreferenceStore::StartCheckpoints(const Options& options) {
  if (!options.backgroundCheckpoints) {
    // Opening the database switched automatic checkpoints off, so they have to be switched on
    // again here, at 1000 WAL pages.
    sqlite3_wal_autocheckpoint(db_, 1000);
    return;
  }
  std::string error;
  // A library built without mutexes must not be used from two threads, even on separate
  // connections.
  if (sqlite3_threadsafe() != 0) {
    checkpointer_ = SqliteCheckpointer::Start(path_, options.checkpoints, &error);
  } else {
    error = "SQLite is built without thread support";
  }
  if (checkpointer_) {
    // Registered only once checkpointer_ is set, since OnCommit dereferences it unchecked. SQLite
    // holds a single WAL hook per connection and sqlite3_wal_autocheckpoint uses the same slot, so
    // calling that later would silence NoteCommit.
    sqlite3_wal_hook(db_, &SqlitePreferenceStore::OnCommit, this);
    return;
  }
  // Without the thread, let SQLite checkpoint on its own: an occasional stall beats a WAL that
  // grows for ever.
  Log::Warning("PreferenceStore: background checkpoints unavailable (" + error + "); checkpointing inline");
  sqlite3_wal_autocheckpoint(db_, 1000);
}

// SQLite calls this on the writing thread after each commit in WAL mode. Any other return code
// would surface as an error from the statement that committed.
int SqlitePreferenceStore::OnCommit(void* self, sqlite3*, const char*, int walPages) {
  static_cast<SqlitePreferenceStore*>(self)->checkpointer_->NoteCommit(walPages);
  return SQLITE_OK;
}

// On true, get_ stays on the found row so that the caller can read the value from column 1; the
// caller must therefore hold the SqliteStatementUse around both. False covers a missing key, an
// unknown kind code and a failed read, and only the last is logged.
bool SqlitePreferenceStore::Find(const std::string& key, Kind* kind) {
  get_.BindText(1, key);
  const int rc = get_.Step();
  if (rc == SQLITE_ROW) return KindOf(get_.ColumnInt(0), kind);
  if (rc != SQLITE_DONE) Log::Error("PreferenceStore: cannot read \"" + key + "\": " + sqlite3_errmsg(db_));
  return false;
}

int SqlitePreferenceStore::GetInt(const std::string& key, int defaultValue) {
  SqliteStatementUse use(get_);
  Kind kind;
  if (!Find(key, &kind) || kind != Kind::Int) return defaultValue;
  // A value written by someone else may not fit: it saturates rather than wraps around.
  const std::int64_t v = get_.ColumnInt(1);
  // For example, a stored 3000000000 gives 2147483647 and -3000000000 gives -2147483648.
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

float SqlitePreferenceStore::GetFloat(const std::string& key, float defaultValue) {
  SqliteStatementUse use(get_);
  Kind kind;
  if (!Find(key, &kind) || kind != Kind::Float) return defaultValue;
  // SQLite keeps no NaN: it is stored as NULL.
  if (get_.ColumnType(1) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
  // Each float fits a double exactly, so a value written by SetFloat comes back unchanged.
  return static_cast<float>(get_.ColumnDouble(1));
}

std::string SqlitePreferenceStore::GetString(const std::string& key, const std::string& defaultValue) {
  SqliteStatementUse use(get_);
  Kind kind;
  if (!Find(key, &kind) || kind != Kind::String) return defaultValue;
  return get_.ColumnText(1);
}

// Runs set_ with the parameters the caller has bound, under the caller's SqliteStatementUse. A
// failure is only logged, with what naming the action, so the setters' callers are not told.
void SqlitePreferenceStore::Write(const std::string& key, const char* what) {
  const int rc = set_.Step();
  if (rc != SQLITE_DONE) {
    Log::Error(std::string("PreferenceStore: cannot ") + what + " \"" + key + "\": " + sqlite3_errmsg(db_));
  }
}

void SqlitePreferenceStore::SetInt(const std::string& key, int value) {
  SqliteStatementUse use(set_);
  set_.BindText(1, key);
  set_.BindInt(2, CodeOf(Kind::Int));
  set_.BindInt(3, value);
  Write(key, "save int");
}

void SqlitePreferenceStore::SetFloat(const std::string& key, float value) {
  SqliteStatementUse use(set_);
  set_.BindText(1, key);
  set_.BindInt(2, CodeOf(Kind::Float));
  // This relies on parameter 3 holding nothing from an earlier write: SQLite keeps bindings across
  // a reset until they are cleared.
  if (!std::isnan(value)) set_.BindDouble(3, value);  // unbound is NULL, read back as NaN
  Write(key, "save float");
}

void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
  SqliteStatementUse use(set_);
  set_.BindText(1, key);
  set_.BindInt(2, CodeOf(Kind::String));
  set_.BindText(3, value);
  Write(key, "save string");
}

// Looks only for the row, not its kind: true for a key stored as a string, although GetInt would
// still return its default.
bool SqlitePreferenceStore::HasKey(const std::string& key) {
  SqliteStatementUse use(has_);
  has_.BindText(1, key);
  const int rc = has_.Step();
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) Log::Error("PreferenceStore: cannot look up \"" + key + "\": " + sqlite3_errmsg(db_));
  return false;
}

void SqlitePreferenceStore::DeleteKey(const std::string& key) {
  SqliteStatementUse use(delete_);
  delete_.BindText(1, key);
  // Deleting a key that does not exist also ends in SQLITE_DONE, so it logs nothing.
  if (delete_.Step() != SQLITE_DONE) {
    Log::Error("PreferenceStore: cannot delete \"" + key + "\": " + sqlite3_errmsg(db_));
  }
}

void SqlitePreferenceStore::DeleteAll() {
  SqliteStatementUse use(deleteAll_);
  if (deleteAll_.Step() != SQLITE_DONE) {
    Log::Error(std::string("PreferenceStore: cannot delete all keys: ") + sqlite3_errmsg(db_));
  }
}

void SqlitePreferenceStore::Save() {
  // Every write is already committed; Save moves the WAL into the database file, off the frame.
  if (checkpointer_) {
    checkpointer_->Request();
    return;
  }
  // Without the thread the checkpoint runs here, on the caller's time.
  sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void SqlitePreferenceStore::BeginGroup() {
  // Only the step from 0 to 1 begins a transaction. With two nested groups the depth goes 1, 2, 1,
  // 0, and the commit comes at the last step. IMMEDIATE takes the write lock now, so a competing
  // writer shows up here and not at a write inside the group.
  if (groupDepth_++ > 0) return;
  // A group that cannot begin leaves every write its own commit, as without a group.
  groupOpen_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!groupOpen_) Log::Error(std::string("PreferenceStore: cannot begin a group of writes: ") + sqlite3_errmsg(db_));
}

void SqlitePreferenceStore::EndGroup() {
  if (groupDepth_ == 0) {
    Log::Error("PreferenceStore: a group of writes ended that never began");
    return;
  }
  // The decrement comes first so that the depth is counted down even when BEGIN failed; otherwise
  // the next group would look nested and never begin.
  if (--groupDepth_ > 0 || !groupOpen_) return;
  groupOpen_ = false;
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return;
  // The writes stay visible to this run only if they are committed: retry once, then give up
  // the group so that later writes are not held in a transaction that never ends.
  Log::Error(std::string("PreferenceStore: cannot commit a group of writes: ") + sqlite3_errmsg(db_));
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

// Request returns the count to wait for: with 4 checkpoints finished it is 5 when the thread is
// idle, or 6 when one is running, as that one may have missed the latest write. False means the
// timeout passed first.
bool SqlitePreferenceStore::SaveAndWait(std::chrono::milliseconds timeout) {
  if (!checkpointer_) {
    Save();
    return true;
  }
  return checkpointer_->WaitForCompleted(checkpointer_->Request(), timeout);
}

std::uint64_t SqlitePreferenceStore::CheckpointsCompleted() const {
  return checkpointer_ ? checkpointer_->Completed() : 0;
}

// Returns false at once when there is no checkpoint thread. Unlike SaveAndWait it requests
// nothing, and it also waits until no checkpoint is running or pending.
bool SqlitePreferenceStore::WaitForCheckpoints(std::uint64_t count, std::chrono::milliseconds timeout) const {
  return checkpointer_ && checkpointer_->WaitForIdle(count, timeout);
}

std::vector<PreferenceStore::Entry> SqlitePreferenceStore::All() {
  std::vector<Entry> entries;
  SqliteStatementUse use(all_);
  int rc;
  while ((rc = all_.Step()) == SQLITE_ROW) {
    Entry e;
    // Rows with an unknown kind code are left out, just as the typed reads treat them as missing.
    if (!KindOf(all_.ColumnInt(1), &e.kind)) continue;
    e.key = all_.ColumnText(0);
    switch (e.kind) {
      case Kind::Int:
        e.value = std::to_string(static_cast<int>(all_.ColumnInt(2)));
        break;
      case Kind::Float:
        // NULL is a stored NaN, the same reading as in GetFloat.
        e.value = all_.ColumnType(2) == SQLITE_NULL ? std::string("nan")
                                                    : FloatText(static_cast<float>(all_.ColumnDouble(2)));
        break;
      case Kind::String:
        e.value = all_.ColumnText(2);
        break;
    }
    entries.push_back(std::move(e));
  }
  // The loop also ends on an error; the entries read before it are still returned.
  if (rc != SQLITE_DONE) Log::Error(std::string("PreferenceStore: cannot list keys: ") + sqlite3_errmsg(db_));
  return entries;
}

}  // namespace engine
