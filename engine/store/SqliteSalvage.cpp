#include "engine/store/SqliteSalvage.h"

#include <sqlite3.h>

#include <filesystem>
#include <set>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

bool ReadRow(sqlite3_stmt* stmt, SalvagedEntry* entry) {
  const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  if (!key) return false;
  entry->key = key;
  entry->kindCode = sqlite3_column_int(stmt, 1);
  switch (entry->kindCode) {
    case 1:
      entry->value = static_cast<std::int64_t>(sqlite3_column_int64(stmt, 2));
      return true;
    case 2:
      if (sqlite3_column_type(stmt, 2) == SQLITE_NULL)
        entry->value = std::monostate{};
      else
        entry->value = sqlite3_column_double(stmt, 2);
      return true;
    case 3: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
      entry->value = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2)));
      return true;
    }
    default:
      return false;  // not a kind the store writes: that row is lost with the damage
  }
}

// Steps through one ordered scan, adding rows whose keys were not seen yet. True when the scan
// reached its end, false when the damage stopped it (with *error set).
bool Scan(sqlite3* db, const char* sql, std::set<std::string>* seen, SalvageResult* out) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
    out->error = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    SalvagedEntry entry;
    if (!ReadRow(stmt, &entry)) continue;
    if (!seen->insert(entry.key).second) break;  // the two scans have met
    out->entries.push_back(std::move(entry));
  }
  const bool done = rc == SQLITE_DONE || rc == SQLITE_ROW;
  if (!done) out->error = sqlite3_errmsg(db);
  sqlite3_finalize(stmt);
  return done;
}

}  // namespace

SalvageResult SalvagePreferenceRows(const std::string& path) {
  SalvageResult out;
  std::error_code ec;
  // A copy: opening the file itself could replay its WAL into it, and it is kept as it was.
  const std::string copy = path + ".salvage";
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(copy + suffix, ec);
  fs::copy_file(path, copy, ec);
  if (ec) {
    out.error = "cannot copy the damaged file: " + ec.message();
    return out;
  }
  if (fs::exists(path + "-wal", ec)) fs::copy_file(path + "-wal", copy + "-wal", ec);

  sqlite3* db = nullptr;
  if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
    // Only the layout the store writes: someone else's table is nothing to carry over.
    sqlite3_stmt* layout = nullptr;
    std::string columns;
    if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", -1, &layout, nullptr) ==
        SQLITE_OK) {
      while (sqlite3_step(layout) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(layout, 0));
        columns += std::string(name ? name : "") + ",";
      }
    }
    sqlite3_finalize(layout);
    if (columns == "key,kind,value,") {
      std::set<std::string> seen;
      out.complete = Scan(db, "SELECT key, kind, value FROM prefs ORDER BY key", &seen, &out);
      if (!out.complete) {
        const std::string firstError = out.error;
        Scan(db, "SELECT key, kind, value FROM prefs ORDER BY key DESC", &seen, &out);
        out.error = firstError;
      }
    } else {
      out.error = "no preference table";
    }
  } else {
    out.error = db ? sqlite3_errmsg(db) : "cannot open";
  }
  sqlite3_close(db);
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(copy + suffix, ec);
  return out;
}

}  // namespace engine
