#pragma once
// The start-up services on a headless world (built by the loading scene's builder), talking HTTPS
// to the game's loopback server through the real curl client.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/net/Http.h"
#include "engine/scene/View.h"
#include "game/services/FacebookModel.h"
#include "game/services/GameConfig.h"
#include "game/services/GameWebServer.h"
#include "game/services/StartupTasks.h"
#include "game/state/GameData.h"
#include "platform/net/CurlHttpClient.h"
#include "scenes/LoadingScene.h"
#include "tests/support/GameTestWorld.h"
#include "tests/support/HttpsTestServer.h"
#include "tests/support/LoopbackGameServer.h"

namespace servicestest {

using testsupport::Request;
using testsupport::Response;

// body with every price key the game requires put in front of its own members (those it names
// itself stay as they are), so that a download or saved copy is usable.
inline std::string Priced(const std::string& body) {
  static const char* const keys[] = {"init_coins", "hint_coins",         "bonus_coins",
                                     "star_coins", "video_reward_coins", "chapter_reward_coins"};
  std::string missing;
  for (const char* key : keys)
    if (body.find(std::string("\"") + key + "\"") == std::string::npos) missing += std::string("\"") + key + "\": 5, ";
  const auto brace = body.find('{');
  if (brace == std::string::npos) return body;
  std::string rest = body.substr(brace + 1);
  if (rest.find_first_not_of(" \n\t}") == std::string::npos && !missing.empty())
    missing.erase(missing.size() - 2);  // an empty object: no trailing comma
  return body.substr(0, brace + 1) + missing + rest;
}

class ServicesTest : public ::testing::Test {
 protected:
  ServicesTest() {
    web.SetConfigAnswer(Response::Text(Priced(R"({"hint_coins": 99})")));
    game::StartupTasks::Reset();
    world.UseOwnAssets();
    world.WriteAsset("Data/lumora", R"({"hint_coins": 10, "sync_every_x": 3, "brilliance_number": [1]})");
  }
  ~ServicesTest() override { game::StartupTasks::Reset(); }

  void SetConfigAnswer(Response r) { web.SetConfigAnswer(std::move(r)); }
  void SetSummaryAnswer(Response r) { web.SetSummaryAnswer(std::move(r)); }

  // The run-long services as the loading scene builds them; the tests watch the configuration,
  // the summary sync and the player state.
  void Build() {
    scenes::BuildRunServices(world.World());
    gameConfig = game::GameConfig::Instance();
    model = game::FacebookModel::Instance();
    data = game::GameData::Instance();
    gameConfig->downloadCompleted.Add([this] { ++completed; });
    gameConfig->downloadFailed.Add([this] { ++failed; });
    gameConfig->onInitCompleted.Add([this] {
      ++inits;
      readyAt = engine::Time::time();
    });
    world.World().Step();
  }

  // Steps the world, letting each frame's transfers finish in real time, until pred holds.
  // pendingAllowed: transfers the server holds on purpose, which nothing waits for.
  bool RunUntil(const std::function<bool()>& pred, double simSeconds, std::size_t pendingAllowed = 0) {
    const int frames = static_cast<int>(simSeconds * 60);
    for (int i = 0; i < frames && !pred(); ++i) world.StepAndSettleNetwork(pendingAllowed);
    return pred();
  }

  std::string SavedCopy() const { return world.DataFolder() + "/config_online.json"; }

  // The server outlives the world: the world's requests end before the client goes.
  testsupport::LoopbackGameServer web;
  testsupport::HttpsTestServer& server = web.server;
  platform::CurlHttpClient& client = web.client;
  testsupport::GameTestWorld world;

  game::GameConfig* gameConfig = nullptr;
  game::FacebookModel* model = nullptr;
  game::GameData* data = nullptr;
  int completed = 0, failed = 0, inits = 0;
  double readyAt = -1;
};

}  // namespace servicestest
