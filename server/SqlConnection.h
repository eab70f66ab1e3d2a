#pragma once
// One connection to a SQL database, the little the storage needs of it: statements with bound
// parameters only (written with $1, $2, ...), rows as texts, transactions. Not shared between
// threads; the pool hands each request its own.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace server {

using SqlValue = std::variant<std::string, std::int64_t>;
using SqlRow = std::vector<std::optional<std::string>>;

class SqlConnection {
 public:
  virtual ~SqlConnection() = default;
  // Runs one statement; a SELECT or RETURNING gives its rows. Throws StorageError.
  virtual std::vector<SqlRow> Run(const std::string& sql, const std::vector<SqlValue>& params = {}) = 0;
  // A statement without parameters or rows, such as DDL.
  virtual void Execute(const std::string& sql) = 0;
  virtual void BeginWrite() = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;
  // False once the connection is lost; the pool then drops it instead of reusing it.
  virtual bool Healthy() const = 0;
};

class ConnectionPool {
 public:
  using Factory = std::function<std::unique_ptr<SqlConnection>()>;
  ConnectionPool(Factory factory, std::size_t maxIdle) : factory_(std::move(factory)), maxIdle_(maxIdle) {}

  class Lease {
   public:
    Lease(ConnectionPool* pool, std::unique_ptr<SqlConnection> c) : pool_(pool), c_(std::move(c)) {}
    Lease(Lease&&) = default;
    ~Lease() {
      if (c_) pool_->Give(std::move(c_));
    }
    SqlConnection* operator->() const { return c_.get(); }
    SqlConnection& operator*() const { return *c_; }
    // Keeps the connection out of the pool for good.
    std::unique_ptr<SqlConnection> Release() { return std::move(c_); }

   private:
    ConnectionPool* pool_;
    std::unique_ptr<SqlConnection> c_;
  };

  Lease Take();

 private:
  void Give(std::unique_ptr<SqlConnection> c);

  Factory factory_;
  std::size_t maxIdle_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<SqlConnection>> idle_;
};

// The PostgreSQL and SQLite connections; the SQL text is the same for both.
std::unique_ptr<SqlConnection> OpenSqlite(const std::string& path);
std::unique_ptr<SqlConnection> OpenPostgres(const std::string& conninfo);

}  // namespace server
