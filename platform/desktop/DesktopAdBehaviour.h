#pragma once
// How the desktop's stand-ins for the phone's ad services behave: fill rate and load time of each
// local network and of the fallback video service, video length, the interstitial's close delay,
// and a forced outcome. Read from the settings file's "ads" object; what it lacks keeps the
// defaults a player finds normal (always filled, videos of 15 s, close after 3 s).
//
//   "ads": {"first_network": {"fill_rate": 1, "load_seconds": 1},
//           "second_network": {"fill_rate": 1, "load_seconds": 1.5},
//           "fallback_video": {"fill_rate": 1, "load_seconds": 2},
//           "video_seconds": 15, "close_delay_seconds": 3,
//           "force": "",           // "no_fill" or "show_failure": every load or show fails
//           "test_outcome": ""}    // test mode only: also "finish" or "skip" (videos end at once)

#include <cstdint>
#include <string>

namespace platform {

struct DesktopAdNetwork {
  double fillRate = 1;     // 0 to 1: the share of loads that get an ad
  double loadSeconds = 1;  // from the request to the answer
};

enum class AdForce { None, NoFill, ShowFailure, Finish, Skip };

struct DesktopAdBehaviour {
  DesktopAdNetwork first{1, 1.0};
  DesktopAdNetwork second{1, 1.5};
  DesktopAdNetwork fallback{1, 2.0};
  double videoSeconds = 15;
  double closeDelaySeconds = 3;
  double retrySeconds = 30;  // after a load that found no ad
  AdForce force = AdForce::None;
  bool testMode = false;
  std::uint32_t seed = 0;  // 0: a fresh seed every run

  // The settings' "ads" object over the defaults; a bad value keeps its default, with a log line.
  static DesktopAdBehaviour FromJson(const std::string& adsObject, bool testMode);
};

}  // namespace platform
