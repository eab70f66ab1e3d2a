#pragma once
// The listener proxies handed to the ad mediation library: it calls them by method name, always
// with the ad object first, on a thread of its own. Each turns the call into its listener event,
// raised only when the event has a handler.

#include <string>

#include "engine/device/NativeBridge.h"
#include "game/monetization/AdMediationTypes.h"

namespace game {

class BannerAdListener final : public IBannerAdListener, public engine::NativeObject {
 public:
  std::string ClassName() const override { return "com.utility.ad.view.AdViewListener"; }
  engine::NativeValue Call(const std::string& method, const engine::NativeArgs& args) override;
};

class InterstitialAdListener final : public IInterstitialAdListener, public engine::NativeObject {
 public:
  std::string ClassName() const override { return "com.utility.ad.interstitial.InterstitialAdListener"; }
  engine::NativeValue Call(const std::string& method, const engine::NativeArgs& args) override;
};

class RewardVideoAdListener final : public IRewardVideoAdListener, public engine::NativeObject {
 public:
  std::string ClassName() const override { return "com.utility.ad.rewarded.RewardedAdListener"; }
  engine::NativeValue Call(const std::string& method, const engine::NativeArgs& args) override;
};

}  // namespace game
