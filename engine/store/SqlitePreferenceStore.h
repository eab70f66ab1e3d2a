#pragma once
// The SQLite-backed preference store: one row per key with its kind, every write an autocommit
// statement, WAL checkpoints on a background thread.

#include <chrono>
#include <memory>
#include <string>

#include "engine/store/PreferenceStore.h"
#include "engine/store/SqliteCheckpointer.h"
#include "engine/store/SqliteStatement.h"

struct sqlite3;

namespace engine {

struct SalvageResult;

class SqlitePreferenceStore final : public PreferenceStore {
 public:
  struct Options {
    SqliteCheckpointer::Settings checkpoints;
    // Off: SQLite checkpoints inline on the writing thread (for comparison and as the fallback).
    bool backgroundCheckpoints = true;
  };

  // Opens or creates the store at path; see OpenSqlitePreferenceStore.
  static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path, Options options);
  static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path) { return Open(path, Options{}); }
  ~SqlitePreferenceStore() override;

  int GetInt(const std::string& key, int defaultValue = 0) override;
  float GetFloat(const std::string& key, float defaultValue = 0) override;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") override;
  void SetInt(const std::string& key, int value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  void Save() override;
  void BeginGroup() override;
  void EndGroup() override;
  std::vector<Entry> All() override;

  const std::string& Path() const { return path_; }
  // Save, then wait until the checkpoint it asked for has finished. False on time-out.
  bool SaveAndWait(std::chrono::milliseconds timeout);
  // Checkpoints the background thread has finished (0 when it could not be started).
  std::uint64_t CheckpointsCompleted() const;
  // Waits until at least count checkpoints have finished and the thread is idle. False on time-out.
  bool WaitForCheckpoints(std::uint64_t count, std::chrono::milliseconds timeout) const;

 private:
  SqlitePreferenceStore(std::string path, sqlite3* db);
  bool Prepare(std::string* error);
  // Writes the rows read out of a damaged store, and logs what was kept and what was lost.
  void CarryOver(const SalvageResult& salvaged);
  void StartCheckpoints(const Options& options);
  // Looks key up; true with the row's kind and the statement on its row (reset by the caller's use).
  bool Find(const std::string& key, Kind* kind);
  void Write(const std::string& key, const char* what);
  static int OnCommit(void* self, sqlite3* db, const char* name, int walPages);

  std::string path_;
  sqlite3* db_;
  SqliteStatement get_;
  SqliteStatement has_;
  SqliteStatement set_;
  SqliteStatement delete_;
  SqliteStatement deleteAll_;
  SqliteStatement all_;
  std::unique_ptr<SqliteCheckpointer> checkpointer_;
  int groupDepth_ = 0;
  bool groupOpen_ = false;  // the outermost group's transaction began
};

}  // namespace engine
