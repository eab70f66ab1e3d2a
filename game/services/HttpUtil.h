#pragma once
// Waits for one web request, frame by frame, and gives up after 3 s.

#include <functional>
#include <memory>

#include "engine/net/Http.h"
#include "engine/scene/Component.h"
#include "engine/scene/Coroutine.h"

namespace game {

class HttpUtil {
 public:
  static constexpr float TimeoutSeconds = 3.0f;

  // A routine: waits until the request is done or more than 3 s of frames have passed, logs
  // "request end" and calls action(success). A request still running then is abandoned.
  static engine::Routine DoHttpRequest(engine::Component* owner, std::shared_ptr<engine::HttpRequest> request,
                                       std::function<void(bool)> action);
};

}  // namespace game
