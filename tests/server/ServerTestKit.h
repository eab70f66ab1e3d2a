#pragma once
// The real glyphora-server in the test's process, over loopback HTTPS, on SQLite or on the
// PostgreSQL named by GLYPHORA_TEST_POSTGRES (a fresh schema per test). Keys and certificates are
// made when the test runs.

#include <httplib.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/GameServer.h"
#include "tests/support/TempDir.h"

namespace servertest {

enum class Backend { Sqlite, Postgres };
std::string BackendName(Backend b);

// A PEM certificate for 127.0.0.1 and its key, written into `dir`.
struct TlsFiles {
  std::string certFile, keyFile;
};
TlsFiles MakeTlsFiles(const testsupport::TempDir& dir);

// An RSA key pair as a store holds it: the private half signs, the public half is a PEM file.
class StoreKey {
 public:
  StoreKey();
  ~StoreKey();
  StoreKey(const StoreKey&) = delete;
  StoreKey& operator=(const StoreKey&) = delete;
  std::string PublicPem() const;
  // SHA1withRSA over `data`, the raw signature bytes.
  std::string Sign(const std::string& data) const;

 private:
  void* key_;  // EVP_PKEY*
};

// A database for one test; empty `Database()` when the back end is not available here.
class TestDatabase {
 public:
  TestDatabase(Backend backend, const testsupport::TempDir& dir);
  ~TestDatabase();
  bool Available() const { return !database_.empty(); }
  const std::string& Database() const { return database_; }
  const std::string& WhyUnavailable() const { return why_; }
  // PostgreSQL only: ends every connection the server under test holds, as a database restart
  // would. Empty when done, else why not.
  std::string DropServerConnections() const;

 private:
  std::string database_, why_, adminConninfo_, schema_;
};

class TestServer {
 public:
  // `adjust` may change the settings before the server starts.
  TestServer(const std::string& database, const std::vector<std::string>& storeKeyPems,
             const std::function<void(server::Settings&)>& adjust = nullptr);
  ~TestServer();

  server::GameServer& Server() { return *server_; }
  server::Storage& Store() { return server_->Store(); }
  const server::Settings& Settings() const { return settings_; }
  std::unique_ptr<httplib::SSLClient> Client() const;
  // A GET of exactly this target (no escaping added by the client).
  httplib::Result Get(const std::string& target) const;
  httplib::Result Post(const std::string& path, const std::string& body, const httplib::Headers& headers = {}) const;
  std::vector<std::string> LogLines() const;

 private:
  testsupport::TempDir dir_{"glyphora-server-test"};
  server::Settings settings_;
  std::unique_ptr<server::GameServer> server_;
  mutable std::mutex logMutex_;
  std::vector<std::string> log_;
};

// The game's purchase request for a receipt: both Base64 texts percent-escaped.
std::string PurchaseTarget(const std::string& purchaseJson, const std::string& rawSignature, bool escape = true);
// The game's summary request for a summary text.
std::string SummaryTarget(const std::string& summaryJson);

}  // namespace servertest
