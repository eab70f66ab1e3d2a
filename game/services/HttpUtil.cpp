/*
 * Polls a request once per frame until it is done or its time is up, then reports the outcome
 * through the callback, if there is one. A null request counts as a failure.
 */
#include "game/services/HttpUtil.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace game {

engine::Routine HttpUtil::DoHttpRequest(engine::Component* /*owner*/, std::shared_ptr<engine::HttpRequest> request,
                                        std::function<void(bool)> action) {
  float timer = 0;
  bool failed = false;
  if (!request) {
    failed = true;
  } else {
    while (!request->IsDone()) {
      // Completion is tested first, so a request that finishes on the last frame still counts. At
      // 0.5 s a frame, six frames give exactly 3.0, which passes; the seventh gives 3.5 and fails.
      if (timer > TimeoutSeconds) {
        failed = true;
        break;
      }
      // Unscaled: a paused game (time scale 0) must not hold a request forever.
      timer += engine::Time::unscaledDeltaTime();
      co_await engine::NextFrame{};
    }
    if (!failed && !request->Error().empty()) failed = true;
  }
  engine::Log::Info("request end");
  if (request && !request->IsDone()) request->Abort();
  if (action) action(!failed);
}

}  // namespace game
