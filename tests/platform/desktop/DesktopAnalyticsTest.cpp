// The desktop analytics queue: events kept across a restart of the service, the size bound, and
// the upload to the game's server over loopback HTTPS (an event leaves the queue only once the
// server answered it stored or refused it; a dead server keeps everything and is tried later).
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Threading.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "platform/desktop/DesktopAnalytics.h"
#include "platform/net/CurlHttpClient.h"
#include "tests/support/HttpsTestServer.h"
#include "tests/support/TempDir.h"

namespace {

using testsupport::Request;
using testsupport::Response;

platform::AnalyticsIdentity Who() { return {"player-1", "us", "1.2.3"}; }

// One frame of the loop the service relies on: work handed back by its thread, transfers, time.
void Frame(platform::DesktopAnalytics& analytics, double seconds = 1.0 / 60) {
  engine::Time::State().unscaledTime += seconds;
  engine::MainThreadQueue::Drain();
  engine::Http::Poll();
  analytics.Poll();
}

// An upload in flight ends in real time (the transfer, the queue's thread): no simulated time
// passes meanwhile, so the retry timing stays exact however loaded the machine is.
void FinishUpload(platform::DesktopAnalytics& analytics) {
  for (int spin = 0; spin < 2000 && analytics.Uploading(); ++spin) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    analytics.WaitIdle();
    Frame(analytics, 0);
  }
}

class DesktopAnalyticsTest : public ::testing::Test {
 protected:
  DesktopAnalyticsTest() {
    engine::Time::Reset();
    engine::MainThreadQueue::Clear();
  }
  ~DesktopAnalyticsTest() override {
    engine::Http::Install(nullptr);
    engine::MainThreadQueue::Clear();
    engine::Time::Reset();
  }
  platform::DesktopAnalyticsConfig Config(std::string url = {}) {
    platform::DesktopAnalyticsConfig c;
    c.queuePath = dir.File("analytics.db");
    c.uploadUrl = std::move(url);
    c.key = "test-key";
    c.batchSize = 3;
    return c;
  }
  testsupport::TempDir dir{"glyphora-analytics"};
};

TEST_F(DesktopAnalyticsTest, EventsAreKeptBeforeTheGameIsToldAndSurviveARestart) {
  std::vector<bool> kept;
  {
    platform::DesktopAnalytics analytics(Config(), Who);
    ASSERT_TRUE(analytics.Open());
    for (int i = 0; i < 4; ++i)
      analytics.Send("HintUse", {{"n", std::to_string(i)}}, [&](bool k) { kept.push_back(k); });
    analytics.WaitIdle();
    EXPECT_TRUE(kept.empty()) << "told on the main thread, not on the queue's";
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(kept, std::vector<bool>(4, true));
  }
  platform::DesktopAnalytics again(Config(), Who);
  EXPECT_EQ(again.Queued(), 4u);
}

TEST_F(DesktopAnalyticsTest, AFullQueueDropsTheOldestWithALogLine) {
  engine::Log::StartCapture();
  auto config = Config();
  config.maxQueued = 3;
  platform::DesktopAnalytics analytics(config, Who);
  for (int i = 0; i < 5; ++i) analytics.Send("E" + std::to_string(i), {}, nullptr);
  EXPECT_EQ(analytics.Queued(), 3u);
  EXPECT_TRUE(engine::Log::Contains("dropped the 1 oldest event(s)"));
}

TEST_F(DesktopAnalyticsTest, BatchesLeaveTheQueueOnlyWhenTheServerStoredThem) {
  // The server stores every event but refuses the one named "Bad" for good, and answers the first
  // upload with an error.
  int posts = 0;
  testsupport::HttpsTestServer server([&](const Request& r) {
    if (r.method != "POST") return Response::Text("no", 405);
    if (++posts == 1) return Response::Text("busy", 503);
    auto batch = nlohmann::json::parse(r.body);
    nlohmann::json stored = nlohmann::json::array(), rejected = nlohmann::json::array();
    for (const auto& e : batch["events"]) {
      if (e["name"] == "Bad")
        rejected.push_back({{"id", e["id"]}, {"reason", "name"}});
      else
        stored.push_back(e["id"]);
    }
    return Response::Text(nlohmann::json{{"stored", stored}, {"rejected", rejected}}.dump());
  });
  platform::CurlHttpClient client;
  engine::Http::Install(&client);
  engine::Http::SetDefaultCaFile(server.CaFile());

  auto config = Config(server.Url("/analytics/events"));
  config.retrySeconds = 5;
  platform::DesktopAnalytics analytics(config, Who);
  analytics.Send("Levels", {{"level", "12"}}, nullptr);
  analytics.Send("Bad", {}, nullptr);
  for (int i = 0; i < 5; ++i) analytics.Send("HintUse", {}, nullptr);
  analytics.WaitIdle();

  auto runUntil = [&](auto done, double simSeconds) {
    for (int i = 0; i < simSeconds * 60 && !done(); ++i) {
      Frame(analytics);
      FinishUpload(analytics);
    }
    return done();
  };
  ASSERT_TRUE(runUntil([&] { return posts == 1 && !analytics.Uploading(); }, 2));
  EXPECT_EQ(analytics.Queued(), 7u) << "a failed upload keeps every event";
  // Nothing before the retry time, then batches of three until the queue is empty.
  ASSERT_TRUE(runUntil([&] { return analytics.Queued() == 0; }, 20));
  EXPECT_EQ(posts, 4);
  engine::Http::SetDefaultCaFile("");

  const auto requests = server.Requests();
  ASSERT_GE(requests.size(), 2u);
  const auto first = nlohmann::json::parse(requests[1].body);
  EXPECT_EQ(first["key"], "test-key");
  ASSERT_EQ(first["events"].size(), 3u);
  const auto& e = first["events"][0];
  EXPECT_EQ(e["name"], "Levels");
  EXPECT_EQ(e["params"], (nlohmann::json{{"level", "12"}}));
  EXPECT_EQ(e["player"], "player-1");
  EXPECT_EQ(e["language"], "us");
  EXPECT_EQ(e["version"], "1.2.3");
  EXPECT_TRUE(e["time"].is_number_integer());
  EXPECT_EQ(e["id"].get<std::string>().size(), 32u);
  EXPECT_EQ(requests[1].Header("content-type"), "application/json");
}

TEST_F(DesktopAnalyticsTest, ADeadServerKeepsTheQueueAndIsTriedLessOften) {
  engine::Log::StartCapture();
  testsupport::ClosedPort closed;
  platform::CurlHttpClient client;
  engine::Http::Install(&client);
  auto config = Config(closed.Url());
  config.retrySeconds = 2;
  platform::DesktopAnalytics analytics(config, Who);
  analytics.Send("Coins", {{"coin", "200"}}, nullptr);
  analytics.WaitIdle();
  int attempts = 0;
  for (int i = 0; i < 60 * 60; ++i) {
    Frame(analytics);
    if (!analytics.Uploading()) continue;
    ++attempts;
    FinishUpload(analytics);
  }
  // Retries after 2, 4, 8, 16 and 32 s within a minute: six tries, not one a frame.
  EXPECT_GE(attempts, 5);
  EXPECT_LE(attempts, 7);
  EXPECT_EQ(analytics.Queued(), 1u);
  EXPECT_TRUE(engine::Log::Contains("analytics: upload failed"));
}

}  // namespace
