/*
 * Builds what an endpoint test needs around a server running in the same process: certificate,
 * signing keys, database and request addresses. A test first makes a database, which yields either
 * a connection text or a reason why there is none, and passes that text with the public keys to
 * the test server. The server writes keys and certificate into its own folder, starts on a free
 * port and collects its log lines under a mutex. Clients trust exactly that certificate, and the
 * target builders encode receipts and summaries the way the server reads them.
 */
#include "tests/server/ServerTestKit.h"

#include <libpq-fe.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>

#include "game/wire/WebWire.h"
#include "server/SelfSignedCertificate.h"

namespace servertest {
namespace {

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// The memory belongs to the BIO, so the text is copied before the caller frees it.
std::string BioText(BIO* bio) {
  char* data = nullptr;
  const long n = BIO_get_mem_data(bio, &data);
  return std::string(data, static_cast<std::size_t>(n));
}

// Runs one statement on a connection of its own and returns the error text, empty on success.
// PQfinish is needed even when connecting failed, since libpq still hands out an object then.
std::string RunAdmin(const std::string& conninfo, const std::string& sql) {
  PGconn* c = PQconnectdb(conninfo.c_str());
  PQsetNoticeProcessor(
      c, [](void*, const char*) {}, nullptr);  // "drop cascades to ..." is expected
  std::string error;
  if (PQstatus(c) != CONNECTION_OK) {
    error = PQerrorMessage(c);
  } else {
    PGresult* r = PQexec(c, sql.c_str());
    // CREATE and DROP end with COMMAND_OK, the SELECT that ends connections with TUPLES_OK.
    if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK) error = PQresultErrorMessage(r);
    PQclear(r);
  }
  PQfinish(c);
  return error;
}

}  // namespace

std::string BackendName(Backend b) { return b == Backend::Sqlite ? "Sqlite" : "Postgres"; }

TlsFiles MakeTlsFiles(const testsupport::TempDir& dir) {
  TlsFiles files{dir.File("cert.pem"), dir.File("key.pem")};
  if (!server::WriteSelfSignedCertificate(files.certFile, files.keyFile))
    throw std::runtime_error("cannot make a certificate");
  return files;
}

StoreKey::StoreKey() : key_(EVP_RSA_gen(2048)) {
  if (!key_) throw std::runtime_error("cannot make an RSA key");
}
StoreKey::~StoreKey() { EVP_PKEY_free(static_cast<EVP_PKEY*>(key_)); }

std::string StoreKey::PublicPem() const {
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_PUBKEY(bio, static_cast<EVP_PKEY*>(key_));
  std::string pem = BioText(bio);
  BIO_free(bio);
  return pem;
}

std::string StoreKey::Sign(const std::string& data) const {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  // SHA-1 with RSA and OpenSSL's default PKCS#1 v1.5 padding, which is what SHA1withRSA means.
  EVP_DigestSignInit(ctx, nullptr, EVP_sha1(), nullptr, static_cast<EVP_PKEY*>(key_));
  std::size_t length = 0;
  // The first call, without a buffer, only asks for the size: 256 bytes for a 2048-bit key. The
  // second signs, and the text is then cut to the length really written.
  EVP_DigestSign(ctx, nullptr, &length, reinterpret_cast<const unsigned char*>(data.data()), data.size());
  std::string signature(length, '\0');
  EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(signature.data()), &length,
                 reinterpret_cast<const unsigned char*>(data.data()), data.size());
  signature.resize(length);
  EVP_MD_CTX_free(ctx);
  return signature;
}

// Ends with either database_ or why_ set. A non-empty schema_ means that a schema was created and
// has to be dropped.
TestDatabase::TestDatabase(Backend backend, const testsupport::TempDir& dir) {
  if (backend == Backend::Sqlite) {
    database_ = dir.File("server.db");
    return;
  }
  const char* env = std::getenv("GLYPHORA_TEST_POSTGRES");
  if (!env || !*env) {
    why_ = "no PostgreSQL given: set GLYPHORA_TEST_POSTGRES to a libpq connection string (scripts/ci-postgres does)";
    return;
  }
  adminConninfo_ = env;
  static std::atomic<int> counter{0};
  std::random_device random;
  // The process id separates test programs running at once, the counter the databases within one,
  // and the random part schemas left over from an earlier process with the same id.
  schema_ = "glyphora_test_" + std::to_string(getpid()) + "_" + std::to_string(counter++) + "_" +
            std::to_string(random() % 1000000);
  if (const std::string error = RunAdmin(adminConninfo_, "CREATE SCHEMA " + schema_); !error.empty()) {
    why_ = "PostgreSQL at GLYPHORA_TEST_POSTGRES refused: " + error;
    // Nothing was created, so the destructor must not try to drop it.
    schema_.clear();
    return;
  }
  // The application name tells this test's connections from those of tests running beside it.
  const std::string option = "-csearch_path=" + schema_ + " -capplication_name=" + schema_;
  // A URI takes the options as a query parameter, so their spaces and '=' are escaped, after '?'
  // or, if there is a query already, '&'. The keyword form takes them in single quotes, behind the
  // "pg:" prefix.
  if (adminConninfo_.rfind("postgres", 0) == 0 && adminConninfo_.find("://") != std::string::npos)
    database_ = adminConninfo_ + (adminConninfo_.find('?') == std::string::npos ? "?" : "&") +
                "options=" + game::wire::UrlEscape(option);
  else
    database_ = "pg:" + adminConninfo_ + " options='" + option + "'";
}

std::string TestDatabase::DropServerConnections() const {
  if (schema_.empty()) return "not a PostgreSQL database";
  // The connection running this statement does not carry the schema as its application name, so it
  // does not end itself.
  return RunAdmin(adminConninfo_,
                  "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = '" + schema_ + "'");
}

TestDatabase::~TestDatabase() {
  // CASCADE, because the schema still holds the tables made in it.
  if (!schema_.empty()) RunAdmin(adminConninfo_, "DROP SCHEMA " + schema_ + " CASCADE");
}

TestServer::TestServer(const std::string& database, const std::vector<std::string>& storeKeyPems,
                       const std::function<void(server::Settings&)>& adjust) {
  const TlsFiles tls = MakeTlsFiles(dir_);
  // Port 0 lets the system pick a free one, so tests can run side by side.
  settings_.port = 0;
  settings_.certFile = tls.certFile;
  settings_.keyFile = tls.keyFile;
  settings_.database = database;
  settings_.threads = 8;
  for (std::size_t i = 0; i < storeKeyPems.size(); ++i) {
    const std::string file = dir_.File("store" + std::to_string(i) + ".pem");
    WriteFile(file, storeKeyPems[i]);
    settings_.storeKeyFiles.push_back(file);
  }
  // Called after the defaults are set, so it can override each of them, and before the server
  // reads them.
  if (adjust) adjust(settings_);
  std::string error;
  // The mutex lets a test read the log while the server is still adding lines.
  server_ = server::MakeServer(settings_, error, [this](const std::string& line) {
    std::lock_guard lock(logMutex_);
    log_.push_back(line);
  });
  if (!server_ || !server_->Start(error)) throw std::runtime_error("the server did not start: " + error);
}

TestServer::~TestServer() {
  // The log and its mutex are declared after the server and so are destroyed before it; stopping
  // here happens while both still exist.
  if (server_) server_->Stop();
}

std::unique_ptr<httplib::SSLClient> TestServer::Client() const {
  auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", server_->Port());
  client->set_ca_cert_path(settings_.certFile.c_str());
  client->enable_server_certificate_verification(true);
  // Targets go out exactly as the test wrote them; otherwise the client's own escaping would
  // change the cases about '+' and '%'.
  client->set_url_encode(false);
  client->set_connection_timeout(5, 0);
  client->set_read_timeout(10, 0);
  return client;
}

httplib::Result TestServer::Get(const std::string& target) const { return Client()->Get(target.c_str()); }

httplib::Result TestServer::Post(const std::string& path, const std::string& body,
                                 const httplib::Headers& headers) const {
  return Client()->Post(path.c_str(), headers, body, "application/json");
}

std::vector<std::string> TestServer::LogLines() const {
  std::lock_guard lock(logMutex_);
  return log_;
}

std::string PurchaseTarget(const std::string& purchaseJson, const std::string& rawSignature, bool escape) {
  using namespace game::wire;
  // The signature is encoded twice, the data once. Without escaping, '+' and '/' stay bare in the
  // query.
  std::string data = Base64Encode(purchaseJson), signature = Base64Encode(Base64Encode(rawSignature));
  if (escape) {
    data = UrlEscape(data);
    signature = UrlEscape(signature);
  }
  return "/IAP_Lumorago.php?inapp_purchase_data=" + data + "&inapp_data_signature=" + signature;
}

std::string SummaryTarget(const std::string& summaryJson) {
  // The scrambled text goes into the query as it is, with no further escaping.
  return "/cgi-bin/cgi_lumorago?info=" + game::wire::ScrambleSummary(summaryJson);
}

}  // namespace servertest
