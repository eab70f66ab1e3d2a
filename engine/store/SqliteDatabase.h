#pragma once
// Opening the preference database: connection settings, the check of the file at start-up, and
// moving a damaged file out of the way so that start-up can continue with a fresh one.

#include <string>

struct sqlite3;

namespace engine {

struct SqliteOpenResult {
  enum class Status {
    Ok,       // db is open, checked and set up
    Damaged,  // the file is not a database or fails the integrity check; db is closed
    Failed,   // the file cannot be opened at all (folder, permissions, read-only); db is closed
  };
  Status status = Status::Failed;
  sqlite3* db = nullptr;
  std::string error;
};

// Opens path for reading and writing (creating it), in WAL mode with synchronous=NORMAL and
// SQLite's automatic checkpoint off, and checks its integrity.
SqliteOpenResult OpenPreferenceDatabase(const std::string& path);

// True when an SQLite result code says the file's content is damaged rather than unreachable.
bool IsDamageCode(int rc);

// Moves path to "<path>.corrupt-<n>" (the first n not taken), with its WAL and rollback journal
// beside it under the same new name, and drops the shared-memory index. Returns the new name, or
// an empty string with *error set.
std::string MoveDamagedDatabaseAside(const std::string& path, std::string* error);

}  // namespace engine
