// The game's own request code and HTTP client against the real server: the addresses the game
// builds, its scrambling and its TLS settings are what the server reads.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/net/Http.h"
#include "game/services/FacebookModel.h"
#include "game/services/GameWebServer.h"
#include "game/wire/WebWire.h"
#include "nlohmann/json.hpp"
#include "platform/net/CurlHttpClient.h"
#include "tests/server/ServerTestKit.h"

namespace servertest {
namespace {

// Members are destroyed in reverse order of declaration: the client first, then the server, and
// the folder last, so the server's database and configuration file outlive it.
class GameClientTest : public ::testing::Test {
 protected:
  // The order matters: the server must be running before its port can be read, and the host and CA
  // file must be set before a test builds an address.
  GameClientTest() {
    configFile_ = dir_.File("lumora.json");
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before the server starts.
    std::ofstream(configFile_, std::ios::binary) << R"({"hint_coins": 60})";
    server_ = std::make_unique<TestServer>(dir_.File("server.db"), std::vector<std::string>{store_.PublicPem()},
                                           [this](server::Settings& s) { s.configFile = configFile_; });
    engine::Http::Install(&client_);
    // The certificate is self-signed, so the client can verify the server only with that same file
    // as its CA.
    engine::Http::SetDefaultCaFile(server_->Settings().certFile);
    // The settings ask for port 0, so the number in use is known only from the running server.
    game::GameWebServer::SetHost("https://127.0.0.1:" + std::to_string(server_->Server().Port()));
  }
  ~GameClientTest() override {
    game::GameWebServer::SetHost("");
    engine::Http::SetDefaultCaFile("");
  }

  // The body of a finished GET through the game's client; empty with a failure when it fails.
  std::string Fetch(const std::string& url) {
    auto request = game::GameWebServer::Get(url);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Nothing else in this test polls the client, so the loop does it until the request is done,
    // for at most ten seconds.
    while (!request->IsDone() && std::chrono::steady_clock::now() < until) {
      engine::Http::Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), "") << url;
    return request->Text();
  }

  testsupport::TempDir dir_{"glyphora-game-client"};
  std::string configFile_;
  StoreKey store_;
  std::unique_ptr<TestServer> server_;
  platform::CurlHttpClient client_;
};

TEST_F(GameClientTest, ConfigurationSummaryAndPurchaseThroughTheGamesClient) {
  EXPECT_EQ(Fetch(game::GameWebServer::ConfigUrl()), R"({"hint_coins": 60})");

  const std::string update = R"({"id":"Guest_game","level":3,"coins":120,"type":"update","model":"Desk é"})";
  EXPECT_EQ(Fetch(game::GameWebServer::SummaryUrl(game::FacebookModel::encrypt(update))), "ok");
  const std::string pull = R"({"id":"Guest_game","level":3,"coins":125,"type":"pull"})";
  const auto reply =
      game::FacebookModel::decrypt(Fetch(game::GameWebServer::SummaryUrl(game::FacebookModel::encrypt(pull))));
  // The pull says 125 coins and the update 120, so a reply equal to the update shows the server
  // answered with what it held before the pull.
  EXPECT_EQ(reply, update);
  EXPECT_EQ(server_->Store().HistoryCount("Guest_game"), 2);

  // A receipt whose Base64 holds a '+', which a query reads as a space unless it is escaped.
  for (int i = 0;; ++i) {
    // Ends the search with a failure instead of looping for ever.
    ASSERT_LT(i, 2000);
    // As the third byte of a Base64 group, '~' or '>' gives '+': the low six bits of '>' (0x3E)
    // are 62. Once i has more digits, the token moves to another place in its group.
    nlohmann::ordered_json p{{"orderId", "GPA.g" + std::to_string(i)},
                             {"productId", "org.example.glyphora.us5"},
                             {"purchaseTime", 1766600000000 + i},
                             {"purchaseToken", "t~?>" + std::to_string(i * 31)}};
    const std::string data = p.dump(), data64 = game::wire::Base64Encode(data);
    if (data64.find('+') == std::string::npos) continue;
    const std::string signature64 = game::wire::Base64Encode(game::wire::Base64Encode(store_.Sign(data)));
    EXPECT_EQ(Fetch(game::GameWebServer::PurchaseUrl(data64, signature64)), "yes");
    // A fresh key the server does not know signs the same data: an order already confirmed is
    // still refused under a bad signature.
    const std::string forged = game::wire::Base64Encode(game::wire::Base64Encode(StoreKey().Sign(data)));
    EXPECT_EQ(Fetch(game::GameWebServer::PurchaseUrl(data64, forged)), "no");
    break;
  }
}

}  // namespace
}  // namespace servertest
