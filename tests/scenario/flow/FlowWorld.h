#pragma once
// The whole game from its first scene, headless: the real loading and main scene builders, the
// game's own English content, the real preference store on a temporary file, the simulated clock,
// and a loopback HTTPS server standing in for the game's web server.
//
//   flowtest::FlowWorld w;            // server answers the configuration and the summary pull
//   w.Launch();                       // loading screen -> "Scene/main" -> home presented
//   w.Tap(w.Main().home.playButton->GetView());
//   w.PressBack();

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/net/Http.h"
#include "engine/res/Resources.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "game/content/BackgroundControl.h"
#include "game/screens/HomeViewController.h"
#include "game/screens/HomeViewManager.h"
#include "game/screens/SelectLevelViewController.h"
#include "game/services/GameWebServer.h"
#include "game/services/StartupTasks.h"
#include "game/shell/ApplicationController.h"
#include "game/shell/ApplicationSceneManager.h"
#include "game/shell/ShellServices.h"
#include "game/shell/UIViewController.h"
#include "game/ui/ScaleControl.h"
#include "game/ui/UIViewButton.h"
#include "platform/net/CurlHttpClient.h"
#include "scenes/LoadingScene.h"
#include "scenes/MainScene.h"
#include "tests/support/GameTestWorld.h"
#include "tests/support/HttpsTestServer.h"

namespace flowtest {

using game::SceneType;
using testsupport::Request;
using testsupport::Response;

class FlowWorld {
 public:
  FlowWorld() {
    previousAssets_ = engine::Resources::Root();
    engine::Resources::SetRoot(GLYPHORA_ASSETS_DIR);
    game::BackgroundControl::SetLanguageOverride("us");
    server.SetHandler([this](const Request& r) {
      std::lock_guard lock(mutex);
      ++requests;
      return r.path == game::GameWebServer::ConfigPath ? config : summary;
    });
    engine::Http::Install(&client);
    engine::Http::SetDefaultCaFile(server.CaFile());
    game::GameWebServer::SetHost(server.BaseUrl());
    Reset();
    Register();
  }
  ~FlowWorld() {
    Reset();
    game::GameWebServer::SetHost("");
    engine::Http::SetDefaultCaFile("");
    engine::Http::Install(nullptr);
    game::BackgroundControl::SetLanguageOverride("");
    engine::Resources::SetRoot(previousAssets_);
  }

  engine::World& World() { return t.World(); }

  void SetConfigAnswer(Response r) {
    std::lock_guard lock(mutex);
    config = std::move(r);
  }

  // The first scene, run until home is presented and has faded in. pendingAllowed: transfers the
  // server holds on purpose.
  void Launch(double maxSeconds = 10, std::size_t pendingAllowed = 0) {
    World().LoadSceneNow(scenes::kLoadingScene);
    launchedAt = engine::Time::time();
    RunUntil([this] { return Presented() == SceneType::Home; }, maxSeconds, pendingAllowed);
    if (Presented() == SceneType::Home) homeAt = engine::Time::time();
    RunFor(1.0, pendingAllowed);
  }

  // The game quits and starts again on the same store and data folder.
  void Restart() {
    Reset();
    t.Restart();
    Register();
    homeAt.reset();
  }

  bool RunUntil(const std::function<bool()>& pred, double simSeconds, std::size_t pendingAllowed = 0) {
    const int frames = static_cast<int>(simSeconds * 60);
    for (int i = 0; i < frames && !pred(); ++i) t.StepAndSettleNetwork(pendingAllowed, 2);
    return pred();
  }
  void RunFor(double simSeconds, std::size_t pendingAllowed = 0) {
    RunUntil([] { return false; }, simSeconds, pendingAllowed);
  }

  game::ApplicationSceneManager* Manager() const { return game::ApplicationSceneManager::Instance(); }
  SceneType Presented() const { return Manager() ? Manager()->PresentingScene() : SceneType::Undefined; }
  game::UIViewController* Toolbar() const { return game::UIViewController::Instance(); }

  // A finger press and release over the view's centre.
  void Tap(engine::View* view) {
    ASSERT_NE(view, nullptr);
    const engine::Vec3 p = view->Position();
    engine::Input::PointerDown({p.x, p.y});
    t.World().Step();
    engine::Input::PointerUp({p.x, p.y});
    t.World().Step();
  }
  void PressBack() {
    engine::Input::PressKey(engine::Key::Back);
    t.World().Step();
  }

  std::mutex mutex;
  // A download carries every price and reward, or the game refuses it.
  Response config = Response::Text(
      R"({"hint_coins": 40, "init_coins": 300, "bonus_coins": 2, "star_coins": 5, "video_reward_coins": 25,)"
      R"( "chapter_reward_coins": 50})");
  Response summary = Response::Text("");
  int requests = 0;
  testsupport::GameTestWorld t;
  testsupport::HttpsTestServer server;
  platform::CurlHttpClient client;
  std::optional<double> launchedAt, homeAt;

 private:
  void Register() {
    scenes::RegisterLoadingScene(World());
    scenes::RegisterMainScene(World());
  }
  static void Reset() {
    game::StartupTasks::Reset();
    game::ShellServices::Reset();
    game::ScaleControl::Reset();
    game::SelectLevelViewController::selectedChapter = -1;
    game::ApplicationSceneManager::inGameFlag = false;
    game::ApplicationController::AboutToQuit = false;
    engine::Input::Reset();
    engine::PointerEvents::Reset();
    engine::SilentAudio::Clear();
    engine::Time::SetTimeScale(1);
  }

  std::string previousAssets_;
};

}  // namespace flowtest
