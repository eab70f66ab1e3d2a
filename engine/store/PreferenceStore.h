#pragma once
// Persistent key-value preferences: int, float and string entries.
//
// Every write is committed before the call returns, so a crash never loses an acknowledged value.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;
  virtual int GetInt(const std::string& key, int defaultValue = 0) = 0;
  virtual float GetFloat(const std::string& key, float defaultValue = 0) = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual bool HasKey(const std::string& key) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  virtual void Save() = 0;  // flush: writes are already durable; this also checkpoints
  // Writes between BeginGroup and the matching EndGroup become durable together or not at all (a
  // found word and the coins it paid, a hint's price and its letter). Groups nest; only the
  // outermost one commits. A store without transactions commits each write as it comes.
  virtual void BeginGroup() {}
  virtual void EndGroup() {}

  enum class Kind { Int, Float, String };
  struct Entry {
    std::string key;
    Kind kind;
    std::string value;  // the value as text (ints and floats in their C locale form)
  };
  // Every entry, ordered by key: for the scripted runner's dump and for tests.
  virtual std::vector<Entry> All() = 0;
};

// Opens (creating if needed) the SQLite-backed store at path; nullptr with a logged error if it
// cannot be opened. A damaged database file is moved aside and a fresh one started.
std::unique_ptr<PreferenceStore> OpenSqlitePreferenceStore(const std::string& path);

// The store the game uses. The app and tests install one; without one, reads give defaults and
// writes are dropped with an error line.
class PlayerPrefs {
 public:
  static void Install(PreferenceStore* store);
  static PreferenceStore* Store();
  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static void Save();

  // Groups the writes made during its life into one commit (see PreferenceStore::BeginGroup).
  class WriteGroup {
   public:
    WriteGroup();
    ~WriteGroup();
    WriteGroup(const WriteGroup&) = delete;
    WriteGroup& operator=(const WriteGroup&) = delete;

   private:
    PreferenceStore* store_;
  };
};

}  // namespace engine
