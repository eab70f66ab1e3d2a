// The desktop's own services against the real server: the analytics queue uploads its batches and
// empties only as the server stores them, and a receipt of the desktop store, whose public key the
// server trusts, is confirmed "yes" while one signed by another key is "no".
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Threading.h"
#include "engine/core/Time.h"
#include "engine/device/Purchasing.h"
#include "engine/net/Http.h"
#include "game/services/FacebookModel.h"
#include "game/services/GameWebServer.h"
#include "nlohmann/json.hpp"
#include "platform/desktop/DesktopAnalytics.h"
#include "platform/desktop/DesktopStore.h"
#include "platform/net/CurlHttpClient.h"
#include "tests/server/ServerTestKit.h"

namespace servertest {
namespace {

// Frames of the game's loop until done() or the real-time limit: transfers and the queue's thread
// move in real time.
template <typename Done>
bool Pump(platform::DesktopAnalytics& analytics, Done done, double seconds = 10) {
  // The steady clock keeps the limit unaffected by changes to the system time.
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done() && std::chrono::steady_clock::now() < until) {
    // Game time moves 1/60 s per pass while a pass sleeps only about 2 ms, so waits measured in
    // game time can pass faster than real ones.
    engine::Time::State().unscaledTime += 1.0 / 60;
    engine::MainThreadQueue::Drain();
    engine::Http::Poll();
    analytics.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Asked once more, so a condition met in the last pass still counts. done() is called repeatedly
  // and has to bear that.
  return done();
}

class DesktopServicesServerTest : public ::testing::Test {
 protected:
  DesktopServicesServerTest() {
    // The key is needed before the server starts, since it is handed over as a trusted one. The
    // receipt test opens its store on this same folder, which ties its signatures to this key.
    storePem_ = platform::DesktopStore::PublicKeyPem(dir_.File("store"));
    server_ = std::make_unique<TestServer>(dir_.File("server.db"), std::vector<std::string>{storePem_},
                                           [](server::Settings& s) { s.applicationId = "org.example.glyphora"; });
    engine::Http::Install(&client_);
    // The server's own certificate serves as the CA file, so the client can verify the local HTTPS
    // connection.
    engine::Http::SetDefaultCaFile(server_->Settings().certFile);
    // The port is asked of the running server, so this has to follow its creation.
    game::GameWebServer::SetHost("https://127.0.0.1:" + std::to_string(server_->Server().Port()));
    engine::Time::Reset();
  }
  ~DesktopServicesServerTest() override {
    // These are global settings, undone here for the next test. The client is a member and is
    // destroyed after this body, so it has to be uninstalled first.
    game::GameWebServer::SetHost("");
    engine::Http::SetDefaultCaFile("");
    engine::Http::Install(nullptr);
    // Drops callbacks still waiting, which might refer to objects of this test.
    engine::MainThreadQueue::Clear();
  }

  // Declared first and so destroyed last, after the server whose database lies in it.
  testsupport::TempDir dir_{"glyphora-desktop-server"};
  std::string storePem_;
  std::unique_ptr<TestServer> server_;
  platform::CurlHttpClient client_;
};

TEST_F(DesktopServicesServerTest, AnalyticsReachTheServerAndLeaveTheQueue) {
  platform::DesktopAnalyticsConfig config;
  config.queuePath = dir_.File("analytics.db");
  config.uploadUrl = game::GameWebServer::AnalyticsUrl();
  // The 11 events sent below need at least three batches of 4, so the queue cannot empty in one
  // upload.
  config.batchSize = 4;
  platform::DesktopAnalytics analytics(config, [] { return platform::AnalyticsIdentity{"player-7", "fr", "1.0"}; });
  for (int i = 0; i < 10; ++i) analytics.Send("HintUse", {}, nullptr);
  analytics.Send("Levels", {{"level", "12"}}, nullptr);
  ASSERT_TRUE(Pump(analytics, [&] { return analytics.Queued() == 0; }));
  const auto summary = server_->Store().DailyCounts("");
  // Summed over rows because the summary has one per day and name, and a run across midnight could
  // split a name in two.
  int hints = 0, levels = 0;
  for (const auto& row : summary) {
    if (row.name == "HintUse") hints += static_cast<int>(row.count);
    if (row.name == "Levels") levels += static_cast<int>(row.count);
  }
  // An exact count shows that nothing was lost and nothing counted twice.
  EXPECT_EQ(hints, 10);
  EXPECT_EQ(levels, 1);
}

TEST_F(DesktopServicesServerTest, TheDesktopStoresReceiptsAreConfirmedAndForgeriesAreNot) {
  platform::DesktopStoreConfig config;
  config.folder = dir_.File("store");
  config.packageName = "org.example.glyphora";
  platform::DesktopStore store(config);
  // Keeps the controller and each receipt, so the test can buy first and examine the receipt
  // afterwards.
  struct Listener final : engine::StoreListener {
    void OnInitialized(engine::StoreController* c) override { controller = c; }
    void OnInitializeFailed(const std::string&) override {}
    engine::PurchaseProcessingResult ProcessPurchase(const engine::StoreProduct& p) override {
      receipts.push_back(p.receipt);
      return engine::PurchaseProcessingResult::Complete;
    }
    void OnPurchaseFailed(const engine::StoreProduct&, engine::PurchaseFailureReason) override {}
    engine::StoreController* controller = nullptr;
    std::vector<std::string> receipts;
  } listener;
  // Answers yes at once, so the purchase waits for nobody.
  engine::Purchasing::SetConfirmation([](const engine::StoreProduct&, const std::function<void(bool)>& a) { a(true); });
  store.Initialize({{"org.example.glyphora.us5", true, {}}}, &listener);
  // Runs work queued for the main thread, so the controller can have arrived before it is checked.
  engine::MainThreadQueue::Drain();
  ASSERT_NE(listener.controller, nullptr);
  listener.controller->InitiatePurchase("org.example.glyphora.us5");
  engine::Purchasing::SetConfirmation(nullptr);
  ASSERT_EQ(listener.receipts.size(), 1u);

  // Polls the transfer itself for at most ten seconds, then returns whatever text there is for the
  // comparison.
  auto fetch = [&](const std::string& url) {
    auto request = game::GameWebServer::Get(url);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!request->IsDone() && std::chrono::steady_clock::now() < until) {
      engine::Http::Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return request->Text();
  };
  // The receipt is JSON whose "Payload" is a string that holds JSON again, hence the second parse.
  const auto receipt = nlohmann::json::parse(listener.receipts[0]);
  const auto payload = nlohmann::json::parse(receipt["Payload"].get<std::string>());
  // The inner json stays a string: the signature covers its exact bytes, and parsing and writing
  // it again could change them.
  const std::string json = payload["json"], signature = payload["signature"];
  using game::FacebookModel;
  EXPECT_EQ(fetch(game::GameWebServer::PurchaseUrl(FacebookModel::Base64Encode(json),
                                                   FacebookModel::Base64Encode(signature))),
            "yes");
  // The same order with other data, signed by a key the server does not trust.
  StoreKey other;
  std::string forged = json;
  // Turns the product ending us5 into us20. The text has to contain "us5", since replace throws
  // when given the position of a failed find.
  forged.replace(forged.find("us5"), 3, "us20");
  // The signature fits the altered text, so the refusal has to come from the key and not from a
  // mismatch.
  const std::string raw = other.Sign(forged);
  // The inner encoding gives the raw signature the text form a receipt carries; the outer one is
  // the encoding for the address, as with the genuine receipt.
  EXPECT_EQ(fetch(game::GameWebServer::PurchaseUrl(FacebookModel::Base64Encode(forged),
                                                   FacebookModel::Base64Encode(FacebookModel::Base64Encode(raw)))),
            "no");
}

}  // namespace
}  // namespace servertest
