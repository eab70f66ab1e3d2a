#pragma once
// A prepared SQLite statement owned for the life of a connection. Values are only ever bound,
// never spliced into SQL, because keys and texts come from outside.

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStatement {
 public:
  SqliteStatement() = default;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  ~SqliteStatement();

  // Prepares sql on db; false (with *error set) when SQLite refuses it.
  bool Prepare(sqlite3* db, std::string_view sql, std::string* error);
  bool Valid() const { return stmt_ != nullptr; }

  void BindText(int index, std::string_view text);
  void BindInt(int index, std::int64_t value);
  void BindDouble(int index, double value);

  // One step: SQLITE_ROW, SQLITE_DONE or an error code.
  int Step();
  // Ends the current run and drops the bindings. Always called before the statement is left
  // idle, so no read snapshot stays open and blocks checkpoints.
  void Reset();

  int ColumnType(int column) const;
  std::int64_t ColumnInt(int column) const;
  double ColumnDouble(int column) const;
  std::string ColumnText(int column) const;

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// Resets a statement when the scope that used it ends, whichever way it ends.
class SqliteStatementUse {
 public:
  explicit SqliteStatementUse(SqliteStatement& s) : s_(s) {}
  SqliteStatementUse(const SqliteStatementUse&) = delete;
  SqliteStatementUse& operator=(const SqliteStatementUse&) = delete;
  ~SqliteStatementUse() { s_.Reset(); }

 private:
  SqliteStatement& s_;
};

}  // namespace engine
