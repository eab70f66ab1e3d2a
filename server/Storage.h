#pragma once
// Where the server keeps what the game sends: player summaries with their history, purchase
// orders and analytics events. One interface over SQLite and PostgreSQL; every call is one
// transaction, committed before it returns, so a caller answers only for what is stored. The
// server holds nothing else between requests: many processes can share one PostgreSQL.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace server {

// A database that cannot be reached or refused a statement. The request that met it fails with
// 503; nothing is half stored.
struct StorageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct SummaryWrite {
  std::string playerId;
  std::string type;             // "update" or "pull"
  std::string summary;          // the JSON text as the game sent it
  std::int64_t receivedAt = 0;  // Unix seconds
};

struct OrderWrite {
  std::string orderId;
  std::string productId;
  std::string purchaseData;  // the signed purchase JSON
  std::string signature;     // its Base64 signature
  std::string dataHash;      // SHA-256 of purchaseData, hexadecimal
  std::int64_t receivedAt = 0;
};

enum class OrderOutcome {
  New,        // first time this order id is seen
  SameData,   // seen before with the same purchase data: a retry
  OtherData,  // seen before with other data: a forged or replayed receipt
};

struct AnalyticsEvent {
  std::string id;  // chosen by the game, unique per event; a retried batch repeats it
  std::string name;
  std::string params;          // JSON object of text values
  std::int64_t eventTime = 0;  // Unix seconds
  std::string day;             // "YYYY-MM-DD" of eventTime in UTC
  std::string playerId, language, version;
  std::int64_t receivedAt = 0;
};

struct DailyCount {
  std::string day;
  std::string name;
  std::int64_t count = 0;
};

class Storage {
 public:
  virtual ~Storage() = default;

  // Makes `summary` the player's latest and adds a history row. Returns the summary the player
  // had before this one, if any.
  virtual std::optional<std::string> StoreSummary(const SummaryWrite& write) = 0;
  virtual OrderOutcome RecordOrder(const OrderWrite& write) = 0;
  // Stores every event whose id is new; returns how many were.
  virtual std::size_t StoreEvents(const std::vector<AnalyticsEvent>& events) = 0;
  // Events per name per day, days from `fromDay` on ("" for all), by day then name.
  virtual std::vector<DailyCount> DailyCounts(const std::string& fromDay) = 0;

  // For tools and tests.
  virtual std::optional<std::string> LatestSummary(const std::string& playerId) = 0;
  virtual std::int64_t HistoryCount(const std::string& playerId) = 0;
  // Rows of one of the tables: "player_summary", "summary_history", "purchase_order",
  // "analytics_event". Anything else is refused.
  virtual std::int64_t RowCount(const std::string& table) = 0;
};

// "postgresql://...", "postgres://..." or "pg:" followed by a libpq connection string opens
// PostgreSQL; anything else is a SQLite file (an optional "sqlite:" in front). Creates the tables
// when they are missing. `connections` bounds the idle connections kept for reuse. Throws
// StorageError when the database cannot be opened.
std::unique_ptr<Storage> OpenStorage(const std::string& database, std::size_t connections = 8);

// Unix seconds to "YYYY-MM-DD" in UTC.
std::string UtcDay(std::int64_t unixSeconds);

}  // namespace server
