#pragma once
// The ad front's client of the ad mediation library: banner, interstitial and rewarded-video calls
// in one table, with the three listeners the library reports through. ConfigUtilityClient talks to
// the library over the native bridge; DummyConfigUtilityClient stands in where there is none.
//
// The blocking queries (IsBannerLoaded, IsInterstitialLoaded, ShowInterstitial, IsRewardLoaded,
// ShowRewardAd) are answered on the library's interface thread while the main thread waits; the
// …Co twins post the same step and call back from a routine once it has answered.

#include <functional>
#include <memory>

#include "engine/scene/Coroutine.h"
#include "game/monetization/AdMediationTypes.h"

namespace game {

class IConfigUtilityClient {
 public:
  using Callback = std::function<void(bool)>;

  virtual ~IConfigUtilityClient() = default;

  // Set by initialize.
  std::shared_ptr<IBannerAdListener> bannerListener;
  std::shared_ptr<IInterstitialAdListener> interadListener;
  std::shared_ptr<IRewardVideoAdListener> rewardListener;

  virtual void initialize() = 0;
  virtual void UpdateOrientation(std::int32_t targetOri) = 0;
  virtual void ShowBanner(std::int32_t placeid, BannerPosition pos) = 0;
  virtual void SetBannerVisibility(bool show) = 0;
  virtual void SetBannerVisibility(bool show, bool autopause) = 0;
  virtual void SetPreferedBannerSize(BannerSize size) = 0;
  virtual void ForceUpdateBannerPosition(BannerPosition pos) = 0;
  virtual bool IsBannerLoaded() = 0;
  virtual engine::Routine IsBannerLoadedCo(Callback callback) = 0;
  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialLoaded(std::int32_t placeid) = 0;
  virtual engine::Routine IsInterstitialLoadedCo(std::int32_t placeid, Callback callback) = 0;
  virtual bool ShowInterstitial(std::int32_t placeid) = 0;
  virtual engine::Routine ShowInterstitialCo(std::int32_t placeid, Callback callback) = 0;
  virtual void LoadRewardVideo() = 0;
  virtual bool IsRewardLoaded() = 0;
  virtual engine::Routine IsRewardLoadedCo(Callback callback) = 0;
  virtual bool ShowRewardAd() = 0;
  virtual engine::Routine ShowRewardAdCo(Callback callback) = 0;
  virtual void CleanUp() = 0;
};

}  // namespace game
