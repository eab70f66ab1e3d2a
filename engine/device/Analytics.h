#pragma once
// Analytics: the game names events and passes text parameters; the installed service keeps them
// and sends them on. Without a service an event is only logged.
//
//   engine::Analytics::Send("HintUse");
//   engine::Analytics::Send("Levels", {{"level", "12"}}, [](bool kept) { ... });  // on the main thread

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

using AnalyticsParams = std::vector<std::pair<std::string, std::string>>;
// Runs on the main thread: true once the event is kept durably, false when it could not be kept.
using AnalyticsQueued = std::function<void(bool kept)>;

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual void Send(const std::string& name, const AnalyticsParams& params, AnalyticsQueued queued) = 0;
  // Moves uploads forward without blocking; the frame loop calls it once per frame.
  virtual void Poll() {}
};

class Analytics {
 public:
  static void Install(AnalyticsService* service);
  static AnalyticsService* Service();
  static void Send(const std::string& name, const AnalyticsParams& params = {}, AnalyticsQueued queued = nullptr);
  static void Poll();
};

}  // namespace engine
