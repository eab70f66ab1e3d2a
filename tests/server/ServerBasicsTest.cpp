// The configuration document, the browser headers, the request log, the settings and the limits
// on foreign JSON.
#include <algorithm>
#include <fstream>
#include <string>

#include "nlohmann/json.hpp"
#include "server/ForeignInput.h"
#include "server/Settings.h"
#include "tests/server/BackendFixture.h"

namespace servertest {
namespace {

class ServerBasicsTest : public BackendTest {};

TEST_P(ServerBasicsTest, ServesTheConfigurationFileAsItIsOnDisk) {
  const std::string file = dir_.File("lumora.json");
  // The server starts although the file does not exist yet; a missing document is an answer to one
  // request, not a start error.
  auto server = Start({}, [&](server::Settings& s) { s.configFile = file; });
  auto r = server->Get("/lumorago.json");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 404);  // not there yet
  // The odd member and the final newline must come back too: the comparison is byte for byte, so a
  // document parsed and written again would show.
  const std::string doc = "{\"hint_coins\": 60, \"sync_every_x\": 3}\n";
  std::ofstream(file, std::ios::binary) << doc;
  r = server->Get("/lumorago.json");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->body, doc);
  EXPECT_EQ(r->get_header_value("Content-Type"), "application/json");
  // Read per request: a new document is served without a restart.
  std::ofstream(file, std::ios::binary) << "{}";
  EXPECT_EQ(server->Get("/lumorago.json")->body, "{}");
  // The path must match whole; a longer one that only begins with it is not found.
  EXPECT_EQ(server->Get("/lumorago.jsonx")->status, 404);
  EXPECT_EQ(server->Get("/other")->status, 404);
}

TEST_P(ServerBasicsTest, OnlyTheAllowedOriginGetsBrowserHeaders) {
  auto server = Start({}, [](server::Settings& s) { s.corsOrigins = {"http://127.0.0.1:8080"}; });
  auto client = server->Client();
  auto allowed = client->Get("/lumorago.json", {{"Origin", "http://127.0.0.1:8080"}});
  ASSERT_TRUE(allowed);
  EXPECT_EQ(allowed->get_header_value("Access-Control-Allow-Origin"), "http://127.0.0.1:8080");
  // The request is still answered, only without the header; it is the browser that then keeps the
  // answer from the page.
  auto other = client->Get("/lumorago.json", {{"Origin", "http://evil.invalid"}});
  ASSERT_TRUE(other);
  EXPECT_FALSE(other->has_header("Access-Control-Allow-Origin"));
  // A browser asks this way before it posts JSON to another origin, and sends the real request
  // only if the method and header it needs are allowed.
  auto preflight = client->Options("/analytics/events",
                                   {{"Origin", "http://127.0.0.1:8080"}, {"Access-Control-Request-Method", "POST"}});
  ASSERT_TRUE(preflight);
  EXPECT_EQ(preflight->status, 204);
  EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Methods"), "GET, POST, OPTIONS");
  EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Headers"), "Content-Type");
  // Without a setting no origin is allowed.
  auto closed = Start();
  // The same origin that was allowed above, so only the missing setting makes the difference.
  auto none = closed->Client()->Get("/lumorago.json", {{"Origin", "http://127.0.0.1:8080"}});
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->has_header("Access-Control-Allow-Origin"));
}

TEST_P(ServerBasicsTest, LogsOneLinePerRequestWithoutTheQueryValues) {
  StoreKey store;
  auto server = Start({store.PublicPem()});
  // An order id and a product are enough for a "yes"; the other members of a receipt may be
  // absent.
  const std::string purchase = R"({"orderId":"GPA.7","productId":"org.example.glyphora.us1"})";
  const std::string target = PurchaseTarget(purchase, store.Sign(purchase));
  ASSERT_EQ(server->Get(target)->body, "yes");
  // The signature's 256 bytes become 344 characters and then 460 in the two Base64 steps; one more
  // "x" makes 461, which is no multiple of four, so decoding fails.
  ASSERT_EQ(server->Get(target + "x")->status, 400);
  ASSERT_EQ(server->Get(SummaryTarget(R"({"id":"Guest_log","type":"update"})"))->status, 200);
  ASSERT_EQ(server->Get("/cgi-bin/cgi_lumorago?info=" + std::string(9000, 'Q'))->status, 414);
  const auto lines = server->LogLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "- (request not readable or too long) 414"), lines.end());
  std::vector<std::string> requests;
  // The line for the overlong request starts with "-", so three of the four requests pass this
  // filter.
  for (const auto& line : lines)
    if (line.rfind("GET ", 0) == 0) requests.push_back(line);
  // An assertion, because the lines below index the vector.
  ASSERT_EQ(requests.size(), 3u);
  // rfind from position 0 tests for a prefix. The line names the query's keys without their
  // values, then the status; the duration that follows varies and is left out of the comparison.
  EXPECT_EQ(requests[0].rfind("GET /IAP_Lumorago.php?inapp_purchase_data&inapp_data_signature 200 ", 0), 0u)
      << requests[0];
  EXPECT_EQ(requests[1].rfind("GET /IAP_Lumorago.php?inapp_purchase_data&inapp_data_signature 400 ", 0), 0u)
      << requests[1];
  EXPECT_EQ(requests[2].rfind("GET /cgi-bin/cgi_lumorago?info 200 ", 0), 0u) << requests[2];
  EXPECT_NE(requests[2].find(" ms"), std::string::npos);
  // The first 24 Base64 characters hold the first 18 bytes of the receipt, {"orderId":"GPA.7", so
  // this finds the order id in its encoded form as well.
  const std::string data64 = target.substr(target.find('=') + 1, 24);
  // Runs over all lines, not only those of the GET requests, so the line for the overlong query
  // must not show its text either.
  for (const auto& line : lines) {
    EXPECT_EQ(line.find(data64), std::string::npos) << line;
    EXPECT_EQ(line.find("GPA.7"), std::string::npos) << line;
    EXPECT_EQ(line.find("Guest_log"), std::string::npos) << line;
    EXPECT_EQ(line.find("QQQQ"), std::string::npos) << line;
  }
}

GLYPHORA_ON_BOTH_BACKENDS(ServerBasicsTest);

TEST(ServerSettingsTest, FlagsAndASettingsFile) {
  testsupport::TempDir dir;
  const std::string file = dir.File("server.json");
  std::ofstream(file) << R"({"port": 9443, "store_key": ["a.pem", "b.pem"], "application_id": "com.x.y",
                            "database": "pg:host=/tmp", "cors_origin": "http://127.0.0.1:1", "threads": 4})";
  // The flags follow the settings file and so meet its values: --port 0 replaces 9443, while
  // --store-key adds c.pem to the file's two keys.
  std::vector<const char*> argv = {"glyphora-server", "--settings", file.c_str(), "--port",   "0",
                                   "--store-key",     "c.pem",      "--bind",     "127.0.0.2"};
  std::string error;
  auto line = server::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), error);
  ASSERT_TRUE(line) << error;
  const auto& s = line->settings;
  EXPECT_EQ(s.port, 0);
  EXPECT_EQ(s.bind, "127.0.0.2");
  EXPECT_EQ(s.storeKeyFiles, (std::vector<std::string>{"a.pem", "b.pem", "c.pem"}));
  EXPECT_EQ(s.database, "pg:host=/tmp");
  EXPECT_EQ(s.threads, 4);
  EXPECT_EQ(s.corsOrigins, (std::vector<std::string>{"http://127.0.0.1:1"}));
  // The product ids are the application id with each suffix added, from com.x.y.noad to
  // com.x.y.specialus3.
  EXPECT_EQ(s.ProductIds().front(), "com.x.y.noad");
  EXPECT_EQ(s.ProductIds().back(), "com.x.y.specialus3");
  EXPECT_EQ(s.ProductIds().size(), 7u);

  std::ofstream(dir.File("bad.json")) << R"({"prot": 1})";
  const std::string bad = dir.File("bad.json");
  // The cases hold bare pointers, so the string with the path of the bad file is declared before
  // them and outlives them.
  struct Case {
    std::vector<const char*> args;
    const char* message;
  } cases[] = {
      {{"x", "--port"}, "--port needs a value"},
      {{"x", "--port", "70000"}, "--port needs a number from 0 to 65535"},
      {{"x", "--threads", "0"}, "--threads needs a number from 1 to 256"},
      {{"x", "--colour", "red"}, "unknown setting \"colour\""},
      {{"x", "serve"}, "unexpected argument \"serve\""},
      {{"x", "--settings", bad.c_str()}, "unknown setting \"prot\""},
      {{"x", "--settings", "/nonexistent/file.json"}, "cannot read the settings file"},
  };
  for (const auto& c : cases) {
    // Cleared so that a message left by the case before cannot satisfy this one.
    error.clear();
    EXPECT_FALSE(server::ParseCommandLine(static_cast<int>(c.args.size()), c.args.data(), error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST(ServerSettingsTest, ADatabaseThatCannotBeOpenedStopsTheStart) {
  testsupport::TempDir dir;
  // SQLite creates a missing file but not missing folders. For PostgreSQL the short connect
  // timeout bounds the wait if nothing answers on port 1.
  for (const std::string& database :
       {dir.File("missing/folder/server.db"), std::string("pg:host=127.0.0.1 port=1 connect_timeout=2")}) {
    server::Settings s;
    s.database = database;
    std::string error;
    EXPECT_EQ(server::MakeServer(s, error), nullptr) << database;
    EXPECT_FALSE(error.empty());
  }
  server::Settings s;
  // The database can be opened here, so the missing key file is the only cause left, and the error
  // must name it.
  s.database = dir.File("ok.db");
  s.storeKeyFiles = {dir.File("no-such-key.pem")};
  std::string error;
  EXPECT_EQ(server::MakeServer(s, error), nullptr);
  EXPECT_NE(error.find("no-such-key.pem"), std::string::npos) << error;
}

TEST(ForeignJsonTest, NestingBeyond32IsRefusedBeforeParsing) {
  // Gives depth opening and as many closing brackets: nested(2) is [[]]. The limit lies between
  // 32, accepted, and 33, refused.
  auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_TRUE(server::ParseForeignJson(nested(32)));
  EXPECT_FALSE(server::ParseForeignJson(nested(33)));
  EXPECT_FALSE(server::ParseForeignJson(nested(100000)));
  // Brackets inside strings, escaped quotes included, are text.
  EXPECT_TRUE(server::ParseForeignJson("{\"a\":\"" + nested(50) + "\\\"[[[\"}"));
  // Shallow enough, but the object is never closed.
  EXPECT_FALSE(server::ParseForeignJson("{\"a\":1"));
  EXPECT_FALSE(server::ParseForeignJson("{\"a\":\"\xff\"}"));  // not UTF-8
}

TEST(StoreKeysTest, OnlyRsaPublicKeysAreTrusted) {
  StoreKey a, b;
  server::StoreKeys keys;
  std::string error;
  // Two PEM blocks in one text count as two keys.
  EXPECT_TRUE(keys.AddPem(a.PublicPem() + b.PublicPem(), error)) << error;
  EXPECT_EQ(keys.Count(), 2u);
  EXPECT_TRUE(keys.Verify("data", b.Sign("data")));
  // One letter differs from the signed text.
  EXPECT_FALSE(keys.Verify("data", b.Sign("date")));
  // The last text is framed like a key, but its body is cut after the first 100 characters, so the
  // markers alone are not enough. Each text goes to an empty key set, so the count of 0 shows that
  // a refused one adds nothing.
  for (const std::string& pem :
       {std::string("hello"), std::string(""), a.PublicPem().substr(0, 100) + "\n-----END PUBLIC KEY-----\n"}) {
    server::StoreKeys other;
    EXPECT_FALSE(other.AddPem(pem, error)) << pem;
    EXPECT_EQ(other.Count(), 0u);
  }
}

}  // namespace
}  // namespace servertest
