#pragma once
// Drives a client the way the frame loop does: poll, sleep a millisecond, repeat; every wait is bounded.

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/net/Http.h"

namespace nettest {

inline bool PollUntil(const std::function<void()>& poll, const std::function<bool()>& done, double seconds = 5.0) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    poll();
    if (done()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

inline bool PollUntilDone(engine::HttpClient& client, const engine::HttpRequest& request, double seconds = 5.0) {
  return PollUntil([&] { client.Poll(); }, [&] { return request.IsDone(); }, seconds);
}

inline bool PollUntilAllDone(engine::HttpClient& client,
                             const std::vector<std::shared_ptr<engine::HttpRequest>>& requests, double seconds = 5.0) {
  return PollUntil([&] { client.Poll(); },
                   [&] {
                     for (const auto& r : requests) {
                       if (!r->IsDone()) return false;
                     }
                     return true;
                   },
                   seconds);
}

// Keeps polling for a while, for checks that something does NOT change.
inline void PollFor(engine::HttpClient& client, double seconds) {
  PollUntil([&] { client.Poll(); }, [] { return false; }, seconds);
}

}  // namespace nettest
