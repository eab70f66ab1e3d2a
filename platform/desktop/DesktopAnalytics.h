#pragma once
// The desktop's analytics service. Every event is appended to a queue in the player's data folder
// (SQLite, on a thread of its own, committed before the game is told it is kept), so events survive
// a crash and a time offline. When a web server is set, the queue goes to the game's server in
// batches; an event leaves the queue only once the server has answered that it stored (or for good
// refused) it. The queue is bounded: past its size the oldest events are dropped, with a log line.
//
//   platform::DesktopAnalytics analytics({dataFolder + "/analytics.db", url, key}, identity);
//   engine::Analytics::Install(&analytics);

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/device/Analytics.h"

namespace platform {

struct DesktopAnalyticsConfig {
  std::string queuePath;
  std::string uploadUrl;  // "https://host/analytics/events"; empty keeps the events queued
  std::string key;        // the analytics application key, from the settings
  std::size_t maxQueued = 10000;
  std::size_t batchSize = 100;
  double retrySeconds = 30;  // after a failed upload; doubles up to 10 minutes
  double idleSeconds = 60;   // between looks at an empty queue
};

// Who sends: stamped on each event when it is sent.
struct AnalyticsIdentity {
  std::string playerId;
  std::string language;
  std::string version;
};

class DesktopAnalytics final : public engine::AnalyticsService {
 public:
  DesktopAnalytics(DesktopAnalyticsConfig config, std::function<AnalyticsIdentity()> identity);
  ~DesktopAnalytics() override;  // finishes every write already asked for
  DesktopAnalytics(const DesktopAnalytics&) = delete;
  DesktopAnalytics& operator=(const DesktopAnalytics&) = delete;

  bool Open() const;
  void Send(const std::string& name, const engine::AnalyticsParams& params, engine::AnalyticsQueued queued) override;
  void Poll() override;

  // Blocks until the queue's thread has done everything asked of it so far.
  void WaitIdle();
  // The events waiting in the queue (blocks like WaitIdle).
  std::size_t Queued();
  bool Uploading() const;

  struct Core;

 private:
  std::shared_ptr<Core> core_;
};

}  // namespace platform
