/*
 * Turns the settings' "ads" text into a DesktopAdBehaviour, starting from the defaults and
 * overwriting only what passes a check. FromJson reads the networks, then the plain numbers, then
 * the forced outcome, through small helpers that leave their target alone when a value is absent
 * or unusable.
 */
#include "platform/desktop/DesktopAdBehaviour.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace platform {
namespace {

using nlohmann::json;

// Both bounds are allowed: for fill_rate, 0 and 1 are taken, while 1.2 is logged and the old value
// stays. An absent key logs nothing.
void Number(const json& j, const char* key, double& out, double lo, double hi) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (!it->is_number() || it->get<double>() < lo || it->get<double>() > hi) {
    engine::Log::Warning(std::string("settings: ads.") + key + " is not a number from " + std::to_string(lo) + " to " +
                         std::to_string(hi) + "; keeping the default");
    return;
  }
  out = it->get<double>();
}

void Network(const json& j, const char* key, DesktopAdNetwork& out) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_object()) return;
  Number(*it, "fill_rate", out.fillRate, 0, 1);
  Number(*it, "load_seconds", out.loadSeconds, 0, 600);
}

AdForce ForceFrom(const std::string& text, bool testMode) {
  if (text.empty() || text == "none") return AdForce::None;
  if (text == "no_fill") return AdForce::NoFill;
  if (text == "show_failure") return AdForce::ShowFailure;
  if (testMode && text == "finish") return AdForce::Finish;
  if (testMode && text == "skip") return AdForce::Skip;
  engine::Log::Warning("settings: ads outcome \"" + text + "\" is not known here; ads behave normally");
  return AdForce::None;
}

}  // namespace

DesktopAdBehaviour DesktopAdBehaviour::FromJson(const std::string& adsObject, bool testMode) {
  DesktopAdBehaviour b;
  b.testMode = testMode;
  if (adsObject.empty()) return b;
  json j = json::parse(adsObject, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    engine::Log::Warning("settings: \"ads\" is not an object; ads behave normally");
    return b;
  }
  Network(j, "first_network", b.first);
  Network(j, "second_network", b.second);
  Network(j, "fallback_video", b.fallback);
  Number(j, "video_seconds", b.videoSeconds, 1, 600);
  Number(j, "close_delay_seconds", b.closeDelaySeconds, 0, 600);
  Number(j, "retry_seconds", b.retrySeconds, 1, 3600);
  // Number fills doubles, which hold a 32-bit value exactly; the upper bound keeps the cast in
  // range. A fraction is cut, so 7.9 becomes 7.
  double seed = 0;
  Number(j, "seed", seed, 0, 4294967295.0);
  b.seed = static_cast<std::uint32_t>(seed);
  if (auto it = j.find("force"); it != j.end() && it->is_string()) b.force = ForceFrom(it->get<std::string>(), false);
  // Read after "force" so that a known test outcome wins. None leaves the forced outcome:
  // "no_fill" with a test outcome of "none" still finds no ads.
  if (auto it = j.find("test_outcome"); testMode && it != j.end() && it->is_string()) {
    const AdForce test = ForceFrom(it->get<std::string>(), true);
    if (test != AdForce::None) b.force = test;
  }
  return b;
}

}  // namespace platform
