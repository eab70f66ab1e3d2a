#pragma once
// Reading what can still be read out of a damaged preference database before a fresh one takes
// over: rows are read in key order from the front until the damage stops the scan, then from the
// back, so that one broken page costs only the keys on it.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

struct SalvagedEntry {
  std::string key;
  int kindCode = 0;                                                       // the stored kind: 1 int, 2 float, 3 string
  std::variant<std::int64_t, double, std::monostate, std::string> value;  // monostate: a float stored as NULL
};

struct SalvageResult {
  std::vector<SalvagedEntry> entries;
  bool complete = false;  // every row was read
  std::string error;      // why reading stopped, when it did
};

// Reads a copy of the database at path (with its WAL beside it), leaving the file untouched.
// A file without a readable prefs table of the expected layout gives no entries.
SalvageResult SalvagePreferenceRows(const std::string& path);

}  // namespace engine
