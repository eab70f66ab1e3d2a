/*
 * Forwards events to the installed service, or writes them to the log when there is none. The
 * service pointer is a plain static without a lock and isn't owned here.
 */
#include "engine/device/Analytics.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
AnalyticsService*& Installed() {
  static AnalyticsService* s = nullptr;
  return s;
}
}  // namespace

void Analytics::Install(AnalyticsService* service) { Installed() = service; }
AnalyticsService* Analytics::Service() { return Installed(); }

void Analytics::Send(const std::string& name, const AnalyticsParams& params, AnalyticsQueued queued) {
  if (Installed()) {
    Installed()->Send(name, params, std::move(queued));
    return;
  }
  std::string line = "Analytics (no service): " + name;
  for (const auto& [k, v] : params) line += " " + k + "=" + v;
  Log::Info(line);
  // Tells the caller that the event wasn't queued; the callback may be empty.
  if (queued) queued(false);
}

void Analytics::Poll() {
  if (Installed()) Installed()->Poll();
}

}  // namespace engine
