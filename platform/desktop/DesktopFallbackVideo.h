#pragma once
// The desktop's fallback video ad service: placements that load on the game's clock with the
// configured fill rate and load time, and shows on the game's ad screen with a result per show
// (failed, skipped, finished). The default placement is a skippable interstitial video; any
// other is a rewarded video. Main thread only.

#include <map>
#include <memory>
#include <random>
#include <string>

#include "engine/device/AdServices.h"
#include "platform/desktop/DesktopAdBehaviour.h"

namespace platform {

class DesktopFallbackVideo final : public engine::VideoAdService {
 public:
  explicit DesktopFallbackVideo(DesktopAdBehaviour behaviour);
  ~DesktopFallbackVideo() override;

  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsReady() override { return IsReady(""); }
  bool IsReady(const std::string& placement) override;
  void Show(const std::string& placement, std::function<void(engine::VideoAdResult)> done) override;
  void Tick(double seconds) override;

  bool Initialized() const { return !gameId_.empty(); }
  bool Showing() const { return showing_; }

 private:
  struct Placement {
    bool loading = false;
    bool ready = false;
    double readyAt = 0;
  };
  void Load(Placement& p);
  void Settle(Placement& p);

  DesktopAdBehaviour behaviour_;
  std::string gameId_;
  std::map<std::string, Placement> placements_;
  double now_ = 0;
  bool showing_ = false;
  std::mt19937 rng_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
