/*
 * Simulates a video ad service in which a placement loads, becomes ready by a random roll, is used
 * up by a show and loads again. Time comes only from Tick, and a load is settled only when IsReady
 * looks at its placement, so no timer or thread runs here. Show either forces an outcome or asks
 * the game's ad screen, and its routes end in one shared closure that clears the showing state and
 * reports the result.
 */
#include "platform/desktop/DesktopFallbackVideo.h"

#include "engine/core/Log.h"
#include "engine/core/Threading.h"

namespace platform {

DesktopFallbackVideo::DesktopFallbackVideo(DesktopAdBehaviour behaviour) : behaviour_(behaviour) {
  // A seed other than zero makes the fill rolls repeatable; zero draws a random one.
  rng_.seed(behaviour.seed ? behaviour.seed + 1 : std::random_device{}());
}

DesktopFallbackVideo::~DesktopFallbackVideo() {
  if (engine::VideoAdService::Get() == this) engine::VideoAdService::Install(nullptr);
}

void DesktopFallbackVideo::Initialize(const std::string& gameId, bool testMode) {
  if (gameId.empty()) {
    engine::Log::Warning("fallback videos: no game id in the settings; the service stays off");
    return;
  }
  gameId_ = gameId;
  behaviour_.testMode = behaviour_.testMode || testMode;
  Load(placements_[""]);
}

void DesktopFallbackVideo::Load(Placement& p) {
  if (p.loading || p.ready) return;
  p.loading = true;
  p.readyAt = now_ + behaviour_.fallback.loadSeconds;
}

// A load whose time has come gets an ad or not; one that found none tries again later.
void DesktopFallbackVideo::Settle(Placement& p) {
  if (!p.loading || now_ < p.readyAt) return;
  std::uniform_real_distribution<double> roll(0, 1);
  const bool filled = behaviour_.force != AdForce::NoFill && roll(rng_) < behaviour_.fallback.fillRate;
  if (filled) {
    p.loading = false;
    p.ready = true;
  } else {
    // loading stays true, so Load leaves the new time alone and the next roll waits for it. With
    // retrySeconds at 30, a miss at 12 rolls again no earlier than 42.
    p.readyAt = now_ + behaviour_.retrySeconds;
  }
}

bool DesktopFallbackVideo::IsReady(const std::string& placement) {
  if (!Initialized()) return false;
  Placement& p = placements_[placement];
  Load(p);
  Settle(p);
  return p.ready && !showing_;
}

void DesktopFallbackVideo::Tick(double seconds) {
  // seconds is a clock reading, not a step; an earlier reading is ignored so that waits never grow
  // longer.
  if (seconds > now_) now_ = seconds;
}

void DesktopFallbackVideo::Show(const std::string& placement, std::function<void(engine::VideoAdResult)> done) {
  auto finish = [alive = std::weak_ptr<bool>(alive_), this, placement, done](engine::VideoAdResult r) {
    // The closure can outlive the service in the queue or the ad screen; then no member is touched
    // and done is not called.
    if (!alive.lock()) return;
    showing_ = false;
    Load(placements_[placement]);
    if (done) done(r);
  };
  // Results arrive on a later frame, as from a real service.
  auto later = [finish](engine::VideoAdResult r) { engine::MainThreadQueue::Post([finish, r] { finish(r); }); };
  if (!IsReady(placement) || behaviour_.force == AdForce::ShowFailure) {
    later(engine::VideoAdResult::Failed);
    return;
  }
  // Spent before the screen is asked, so a refused show uses up the ad too; finish then starts the
  // next load.
  placements_[placement].ready = false;
  showing_ = true;
  if (behaviour_.force == AdForce::Finish || behaviour_.force == AdForce::Skip) {
    later(behaviour_.force == AdForce::Finish ? engine::VideoAdResult::Finished : engine::VideoAdResult::Skipped);
    return;
  }
  engine::AdScreenRequest request;
  request.kind =
      placement.empty() ? engine::AdScreenRequest::Kind::Interstitial : engine::AdScreenRequest::Kind::RewardedVideo;
  request.source = "fallback video service";
  request.closeDelay = behaviour_.closeDelaySeconds;
  request.videoSeconds = behaviour_.videoSeconds;
  request.testControls = behaviour_.testMode;
  auto* screen = engine::AdScreen::Get();
  const bool shown = screen && screen->ShowFullScreen(request, [finish](bool watched) {
    finish(watched ? engine::VideoAdResult::Finished : engine::VideoAdResult::Skipped);
  });
  if (!shown) later(engine::VideoAdResult::Failed);
}

}  // namespace platform
