#pragma once
// The game at a given screen with the desktop's ad services installed as the app installs them:
// the local mediation library on the native bridge and the fallback video service, with ids of
// their own. Before every frame the services' threads finish what is due, so runs repeat exactly.
//
//   AdsWorld a;                       // every ad filled, the app's normal load times
//   a.w.SetProgress(7);
//   a.Start(SceneType::GamePlay);
//   a.Run(2);                         // the first ads have loaded
//   a.policy()->TryShowInterstitalAD();

#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Threading.h"
#include "engine/device/AdServices.h"
#include "engine/device/NativeBridge.h"
#include "game/monetization/AdController.h"
#include "game/monetization/AdManager.h"
#include "game/monetization/AdOverlay.h"
#include "game/services/AppSettings.h"
#include "game/services/GameConfig.h"
#include "game/shell/GUIEventHandler.h"
#include "platform/desktop/DesktopAdMediation.h"
#include "platform/desktop/DesktopFallbackVideo.h"
#include "tests/support/ScreenTestWorld.h"

namespace adtest {

inline platform::DesktopAdBehaviour Normal() {
  platform::DesktopAdBehaviour b;
  b.seed = 1;
  return b;
}

struct AdsWorld {
  explicit AdsWorld(testsupport::Packs packs = testsupport::Packs::Numbered(),
                    platform::DesktopAdBehaviour behaviour = Normal(), bool withFallback = true)
      : mediation(behaviour), videos(behaviour), w(std::move(packs)) {
    game::GameConfig::SetBuiltInAdIds({"test-first-banner", "test-first-inter", "test-first-reward",
                                       "test-second-banner", "test-second-inter", "test-second-reward"});
    game::AppSettings::Current().adIds["game_id"] = "test-fallback-videos";
    engine::NativeBridge::Install(&mediation);
    if (withFallback) engine::VideoAdService::Install(&videos);
  }
  ~AdsWorld() {
    engine::NativeBridge::Install(nullptr);
    engine::VideoAdService::Install(nullptr);
    game::GameConfig::SetBuiltInAdIds({});
    game::AppSettings::Current().adIds.erase("game_id");
  }
  AdsWorld(const AdsWorld&) = delete;
  AdsWorld& operator=(const AdsWorld&) = delete;

  void Start(game::SceneType screen = game::SceneType::Home) {
    w.Start(screen);
    Listen();
  }
  // The application notices about rewarded videos, counted from now on.
  void Listen() {
    auto* relay = game::GUIEventHandler::Instance();
    relay->onRewardVideoCompleted.Add([this] { ++completed; });
    relay->onRewardVideoInterrupted.Add([this] { ++interrupted; });
    relay->onUserBuyRemoveAd.Add([this] { ++removedNotices; });
  }

  void Frame() {
    mediation.WaitIdle();
    w.World().Step();
  }
  void Run(double seconds) {
    for (long i = 0, n = std::lround(seconds * 60); i < n; ++i) Frame();
  }
  bool RunUntil(const std::function<bool()>& pred, double seconds) {
    for (long i = 0, n = std::lround(seconds * 60); i < n; ++i) {
      if (pred()) return true;
      Frame();
    }
    return pred();
  }

  game::AdController* policy() const { return game::AdController::Instance(); }
  game::AdManager* front() const { return game::AdManager::Instance(); }
  game::AdOverlay* overlay() const { return game::AdOverlay::Instance(); }
  std::string Showing() const { return overlay() ? overlay()->Showing() : "none"; }
  int CallCount(const std::string& call) const {
    int n = 0;
    for (const auto& c : mediation.Calls()) n += c == call;
    return n;
  }

  platform::DesktopAdMediation mediation;
  platform::DesktopFallbackVideo videos;
  testsupport::ScreenTestWorld w;
  int completed = 0;
  int interrupted = 0;
  int removedNotices = 0;
};

}  // namespace adtest
