// PostgreSQL through libpq: every statement prepared once per connection and run with its
// parameters sent apart from the SQL text.
#include <libpq-fe.h>

#include <map>

#include "server/SqlConnection.h"
#include "server/Storage.h"

namespace server {
namespace {

// Owns one libpq connection and the names of the statements prepared on it. Prepared statements
// live in the server session, so the name map belongs to this object and cannot be shared with
// another connection.
class PostgresConnection : public SqlConnection {
 public:
  explicit PostgresConnection(const std::string& conninfo) : conn_(PQconnectdb(conninfo.c_str())) {
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
      // The message names host and port, never the password.
      const std::string why = conn_ ? PQerrorMessage(conn_) : "out of memory";
      // The destructor does not run for an object whose constructor throws, so the handle is
      // released here, after the message has been copied out of it.
      PQfinish(conn_);
      conn_ = nullptr;
      throw StorageError("cannot connect to PostgreSQL: " + why);
    }
    // CREATE ... IF NOT EXISTS raises a notice for each object already there, and libpq prints
    // notices to stderr by default; this level drops them.
    Execute("SET client_min_messages TO warning");
  }
  ~PostgresConnection() override { PQfinish(conn_); }

  // Prepares the statement on first use, then sends every parameter as text, integers included: 42
  // travels as "42". A statement that yields no rows, such as an INSERT without RETURNING, gives
  // an empty vector.
  std::vector<SqlRow> Run(const std::string& sql, const std::vector<SqlValue>& params) override {
    const std::string& name = Prepare(sql);
    std::vector<std::string> texts;
    texts.reserve(params.size());
    for (const auto& p : params) {
      if (const auto* text = std::get_if<std::string>(&p))
        texts.push_back(*text);
      else
        texts.push_back(std::to_string(std::get<std::int64_t>(p)));
    }
    // These pointers refer into the strings of `texts`, which must stay unchanged until
    // PQexecPrepared returns.
    std::vector<const char*> values;
    std::vector<int> lengths, formats;
    for (const auto& t : texts) {
      values.push_back(t.c_str());
      lengths.push_back(static_cast<int>(t.size()));
      formats.push_back(0);
    }
    Result r(PQexecPrepared(conn_, name.c_str(), static_cast<int>(values.size()), values.data(), lengths.data(),
                            formats.data(), 0));
    Check(r.get(), sql);
    std::vector<SqlRow> rows;
    const int n = PQntuples(r.get()), columns = PQnfields(r.get());
    rows.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      SqlRow row;
      for (int c = 0; c < columns; ++c) {
        // SQL NULL becomes an empty optional, distinct from an empty string; PQgetvalue alone
        // returns "" for both.
        if (PQgetisnull(r.get(), i, c))
          row.emplace_back();
        else
          row.emplace_back(
              std::string(PQgetvalue(r.get(), i, c), static_cast<std::size_t>(PQgetlength(r.get(), i, c))));
      }
      rows.push_back(std::move(row));
    }
    return rows;
  }

  void Execute(const std::string& sql) override {
    Result r(PQexec(conn_, sql.c_str()));
    Check(r.get(), sql);
  }
  void BeginWrite() override { Execute("BEGIN"); }
  void Commit() override { Execute("COMMIT"); }
  void Rollback() override {
    // Outside a transaction, or on a lost connection, there is nothing to undo and no statement is
    // sent.
    if (PQstatus(conn_) == CONNECTION_OK && PQtransactionStatus(conn_) != PQTRANS_IDLE) {
      Result r(PQexec(conn_, "ROLLBACK"));
    }
  }
  bool Healthy() const override { return conn_ && PQstatus(conn_) == CONNECTION_OK; }

 private:
  struct ResultFree {
    void operator()(PGresult* r) const { PQclear(r); }
  };
  using Result = std::unique_ptr<PGresult, ResultFree>;

  // Throws StorageError unless the result is a plain success or a row set. A null result, which
  // libpq gives when it is out of memory or could not send, counts as fatal, and its message is
  // then read from the connection.
  void Check(PGresult* r, const std::string& sql) {
    const auto status = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
    std::string why = r ? PQresultErrorMessage(r) : PQerrorMessage(conn_);
    while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
    // The statement's text only (its parameters never reach the message).
    throw StorageError("PostgreSQL: " + why + " in: " + sql.substr(0, 60));
  }

  // Names follow the count of statements prepared so far: the first distinct text becomes "s1",
  // the third "s3". The text is recorded only after the server accepted it, so a failed prepare is
  // tried again next time. The returned reference stays valid because a std::map does not move its
  // entries when it grows.
  const std::string& Prepare(const std::string& sql) {
    if (auto it = names_.find(sql); it != names_.end()) return it->second;
    std::string name = std::to_string(names_.size() + 1);
    name.insert(0, 1, 's');
    Result r(PQprepare(conn_, name.c_str(), sql.c_str(), 0, nullptr));
    Check(r.get(), sql);
    return names_.emplace(sql, std::move(name)).first->second;
  }

  PGconn* conn_;
  std::map<std::string, std::string> names_;
};

}  // namespace

std::unique_ptr<SqlConnection> OpenPostgres(const std::string& conninfo) {
  return std::make_unique<PostgresConnection>(conninfo);
}

}  // namespace server
