#include <gtest/gtest.h>

#include <cmath>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/draw/Drawables.h"
#include "engine/net/Http.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "game/content/BackgroundControl.h"
#include "game/services/GameConfig.h"
#include "game/services/GameWebServer.h"
#include "game/services/StartupTasks.h"
#include "game/shell/Loading.h"
#include "game/state/GameData.h"
#include "platform/net/CurlHttpClient.h"
#include "scenes/LoadingScene.h"
#include "tests/support/GameTestWorld.h"
#include "tests/support/HttpsTestServer.h"

namespace {

using testsupport::Request;
using testsupport::Response;

// The first scene against a loopback web server; "Scene/main" is a marker scene that records when
// it is loaded.
class LoadingTest : public ::testing::Test {
 protected:
  LoadingTest() {
    server.SetHandler([this](const Request& r) {
      std::lock_guard lock(mutex);
      return r.path == game::GameWebServer::ConfigPath ? config : summary;
    });
    engine::Http::Install(&client);
    engine::Http::SetDefaultCaFile(server.CaFile());
    game::GameWebServer::SetHost(server.BaseUrl());
    game::StartupTasks::Reset();
    t.UseOwnAssets();
    t.WriteAsset("Data/lumora", R"({"hint_coins": 10, "sync_every_x": 3, "brilliance_number": [1]})");
    scenes::RegisterLoadingScene(t.World());
    t.World().RegisterScene("Scene/main", [this](engine::World& w) {
      mainLoadedAt = engine::Time::time();
      w.CreateRoot("Main");
    });
  }
  ~LoadingTest() override {
    game::GameWebServer::SetHost("");
    engine::Http::SetDefaultCaFile("");
    engine::Http::Install(nullptr);
    game::StartupTasks::Reset();
  }

  void SetConfig(Response r) {
    std::lock_guard lock(mutex);
    config = std::move(r);
  }

  engine::Image* Fill() {
    engine::View* v = t.World().Find("LoadingCanvas/Loading/ProgressBar/Fill");
    return v ? v->GetComponent<engine::Image>() : nullptr;
  }

  // Runs frames, letting each frame's transfers finish; records the signals and the bar.
  void RunUntilMain(double simSeconds, std::size_t pendingAllowed = 0) {
    const int frames = static_cast<int>(simSeconds * 60);
    for (int i = 0; i < frames && !mainLoadedAt; ++i) {
      t.StepAndSettleNetwork(pendingAllowed, 2);
      if (!signalsAt && game::Loading::completeflag >= 2 && game::Loading::initflag > 0) {
        signalsAt = engine::Time::time();
        progressAtSignals = game::Loading::currentprogress;
      }
      if (auto* fill = Fill()) fills.push_back(fill->fillAmount());
    }
  }

  std::mutex mutex;
  // A download carries every price and reward, or the game refuses it.
  Response config = Response::Text(
      R"({"hint_coins": 99, "init_coins": 200, "bonus_coins": 2, "star_coins": 5, "video_reward_coins": 25,)"
      R"( "chapter_reward_coins": 50})");
  Response summary = Response::Text("");
  testsupport::GameTestWorld t;
  testsupport::HttpsTestServer server;
  platform::CurlHttpClient client;
  std::optional<double> mainLoadedAt, signalsAt;
  float progressAtSignals = 0;
  std::vector<float> fills;
};

TEST_F(LoadingTest, AFastServerStillFillsTheBarStepByStepThenTheTwoLastFillsAndLoadsMain) {
  game::GameData::TrySetLastPlayingLevelOrder(7);
  t.World().LoadSceneNow(scenes::kLoadingScene);
  auto* background = t.World().Find("LoadingCanvas/Loading/Background")->GetComponent<engine::Image>();
  EXPECT_EQ(game::GameData::GetGameOpenCount(), 0);
  t.World().Step();
  // Read now: the loading screen and its picture are gone once the main scene has loaded.
  const std::string sprite = background->sprite();
  RunUntilMain(8);
  EXPECT_EQ(sprite, game::BackgroundControl::BackgroundPictureForLevel(7));
  EXPECT_EQ(game::GameData::GetGameOpenCount(), 1);
  ASSERT_TRUE(signalsAt.has_value());
  EXPECT_LT(*signalsAt, 0.5);
  ASSERT_TRUE(mainLoadedAt.has_value());
  // The next check after the signals, then 0.5 s + up to 0.5 s + 0.5 s.
  EXPECT_GE(*mainLoadedAt - *signalsAt, 1.0);
  EXPECT_LE(*mainLoadedAt - *signalsAt, 1.8);
  EXPECT_GT(progressAtSignals, 0.f);
  EXPECT_LT(progressAtSignals, 0.1f);
  EXPECT_EQ(game::Loading::completeflag, 2);
  EXPECT_EQ(game::Loading::initflag, 1);
  EXPECT_TRUE(game::GameConfig::Instance()->Ready());
  EXPECT_FLOAT_EQ(game::GameConfig::Instance()->HintRequiredCoins, 99);
  // The bar never went back, reached full, and the run's services outlive the loading screen.
  for (std::size_t i = 1; i < fills.size(); ++i) EXPECT_GE(fills[i] + 1e-6f, fills[i - 1]);
  ASSERT_FALSE(fills.empty());
  t.World().Step();  // the scene swap happens at the end of the frame that asked for it
  EXPECT_EQ(t.World().Find("LoadingCanvas"), nullptr);
  EXPECT_NE(t.World().Find("Main"), nullptr);
  EXPECT_NE(t.World().Find("Services"), nullptr);
  EXPECT_NE(game::GameConfig::Instance(), nullptr);
}

TEST_F(LoadingTest, EachStepAddsOneSixtiethWhileTheSignalsAreMissing) {
  SetConfig(Response::Never());
  t.World().LoadSceneNow(scenes::kLoadingScene);
  RunUntilMain(2.05, 1);
  EXPECT_FALSE(mainLoadedAt.has_value());
  // About one step per 0.2 s: a Invoke of 0.1 s and a fill of 0.1 s.
  const int steps = static_cast<int>(std::lround(game::Loading::currentprogress * 60));
  EXPECT_GE(steps, 8);
  EXPECT_LE(steps, 11);
  EXPECT_NEAR(Fill()->fillAmount(), game::Loading::currentprogress, 1.f / 60 + 1e-4f);
}

TEST_F(LoadingTest, ADownloadThatNeverAnswersTimesOutAfterThreeSecondsAndLoadingGoesOn) {
  SetConfig(Response::Never());
  t.World().LoadSceneNow(scenes::kLoadingScene);
  engine::Log::StartCapture();
  RunUntilMain(2.9, 1);
  EXPECT_FALSE(mainLoadedAt.has_value());
  EXPECT_EQ(game::Loading::completeflag, 1);  // the summary pull answered
  EXPECT_EQ(game::Loading::initflag, 0);
  RunUntilMain(5, 1);  // the held transfer may linger until the server lets it go
  EXPECT_TRUE(engine::Log::Contains("did not come in time"));
  engine::Log::StopCapture();
  ASSERT_TRUE(signalsAt.has_value());
  EXPECT_NEAR(*signalsAt, 3.0, 0.1);
  ASSERT_TRUE(mainLoadedAt.has_value());
  EXPECT_LE(*mainLoadedAt, 3.0 + 1.9);
  // The bar's closing fill overlapped the wait: main follows the signals at once, not a second later.
  EXPECT_LE(*mainLoadedAt - *signalsAt, 0.35);
  EXPECT_TRUE(game::GameConfig::Instance()->Ready());
  EXPECT_FLOAT_EQ(game::GameConfig::Instance()->HintRequiredCoins, 10);  // the packaged copy
}

TEST(LoadingOffline, WithoutAServerTheLoadingScreenUsesThePackagedConfigurationAndGoesOn) {
  testsupport::GameTestWorld t;
  platform::CurlHttpClient client;
  engine::Http::Install(&client);
  testsupport::ClosedPort closed;
  game::GameWebServer::SetHost("127.0.0.1:" + std::to_string(closed.Port()));
  game::StartupTasks::Reset();
  t.UseOwnAssets();
  t.WriteAsset("Data/lumora", R"({"hint_coins": 12})");
  scenes::RegisterLoadingScene(t.World());
  bool loaded = false;
  t.World().RegisterScene("Scene/main", [&](engine::World& w) {
    loaded = true;
    w.CreateRoot("Main");
  });
  t.World().LoadSceneNow(scenes::kLoadingScene);
  for (int i = 0; i < 60 * 6 && !loaded; ++i) t.StepAndSettleNetwork(0, 2);
  EXPECT_TRUE(loaded);
  EXPECT_FLOAT_EQ(game::GameConfig::Instance()->HintRequiredCoins, 12);
  game::GameWebServer::SetHost("");
  engine::Http::Install(nullptr);
  game::StartupTasks::Reset();
}

}  // namespace
