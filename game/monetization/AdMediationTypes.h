#pragma once
// What the ad front and the mediation bridge share: banner sizes and positions, the argument records
// of the listener events, and the three listener interfaces.
//
// Listener events are raised on the mediation library's own thread, never on the main thread:
// their handlers only log, set atomic flags or post work to the main-thread queue.

#include <cstdint>
#include <string>

#include "engine/core/Event.h"

namespace game {

// NOLINTNEXTLINE(readability-identifier-naming): the names are the mediation library's
enum class BannerSize : std::int32_t { Banner_Smart = 1, Banner_Height_50 = 2, Banner_Height_90 = 3 };
enum class BannerPosition : std::int32_t { Top = 1, Bottom = 2 };

struct AdEventArgs {};
// The argument record of OnShow: where the ad came from, as the library reports it.
struct AdLoadedEventArgs : AdEventArgs {
  std::string Source;
  std::string Id;
};

// Handlers take the sending listener and the argument record.
using AdEvent = engine::Event<const void*, const AdEventArgs&>;
using AdShowEvent = engine::Event<const void*, const AdLoadedEventArgs&>;

class IBannerAdListener {
 public:
  virtual ~IBannerAdListener() = default;
  AdEvent OnSuccess;
  AdEvent OnFailure;
  AdEvent OnClick;
};

class IInterstitialAdListener {
 public:
  virtual ~IInterstitialAdListener() = default;
  AdEvent OnSuccess;
  AdEvent OnFailure;
  AdShowEvent OnShow;
  AdEvent OnClick;
  AdEvent OnDismiss;
};

class IRewardVideoAdListener {
 public:
  virtual ~IRewardVideoAdListener() = default;
  AdEvent OnSuccess;
  AdEvent OnFailure;
  AdShowEvent OnShow;
  AdEvent OnFinishWithReward;
  AdEvent OnClick;
  AdEvent OnDismiss;
};

}  // namespace game

namespace game {

// The ad unit ids and network order the local ad configuration is built from.
struct AdUnitIds {
  std::string banner_id, full_id, reward_id;           // first ad network
  std::string fb_banner_id, fb_full_id, fb_reward_id;  // second ad network
  bool admob_banner_first = true;
  bool admob_full_first = true;
  bool admob_reward_first = true;
};

}  // namespace game
