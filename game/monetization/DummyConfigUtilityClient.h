/*
 * Fills the whole client interface with calls that do nothing or answer false. The blocking
 * queries return false at once, while their routine twins share AnswerFalse and report it through
 * the callback a frame later. initialize must run before the listener pointers are used, since
 * they are null until then.
 */
#pragma once
// The client for a platform without the ad mediation library: nothing is ever loaded or shown, so
// the fallback video service is the ad front's only source.

#include <string>
#include <vector>

#include "game/monetization/IConfigUtilityClient.h"

namespace game {

// The three listener types add nothing to their interfaces. They exist so that code adding
// handlers after initialize finds a real object in place of a null pointer; nothing in this client
// raises their events.
class DummyBannerAdListener : public IBannerAdListener {};
class DummyInterstitialAdListener : public IInterstitialAdListener {};
class DummyRewardVideoAdListener : public IRewardVideoAdListener {};

class DummyConfigUtilityClient : public IConfigUtilityClient {
 public:
  static inline const std::vector<std::string> BannerADID = {"dummyid"};
  static inline const std::vector<std::string> InterADID = {"dummyid"};

  void initialize() override;
  void UpdateOrientation(std::int32_t) override {}
  void ShowBanner(std::int32_t, BannerPosition) override {}
  void SetBannerVisibility(bool) override {}
  void SetBannerVisibility(bool, bool) override {}
  void SetPreferedBannerSize(BannerSize) override {}
  void ForceUpdateBannerPosition(BannerPosition) override {}
  bool IsBannerLoaded() override { return false; }
  // The callback is moved into the routine, which takes it by value and so still owns it after the
  // frame's wait.
  engine::Routine IsBannerLoadedCo(Callback callback) override { return AnswerFalse(std::move(callback)); }
  void LoadInterstitial() override {}
  bool IsInterstitialLoaded(std::int32_t) override { return false; }
  engine::Routine IsInterstitialLoadedCo(std::int32_t, Callback callback) override {
    return AnswerFalse(std::move(callback));
  }
  // False tells the caller at once that no ad opened, so it has no dismiss event to wait for.
  bool ShowInterstitial(std::int32_t) override { return false; }
  engine::Routine ShowInterstitialCo(std::int32_t, Callback callback) override {
    return AnswerFalse(std::move(callback));
  }
  void LoadRewardVideo() override {}
  bool IsRewardLoaded() override { return false; }
  engine::Routine IsRewardLoadedCo(Callback callback) override { return AnswerFalse(std::move(callback)); }
  bool ShowRewardAd() override { return false; }
  engine::Routine ShowRewardAdCo(Callback callback) override { return AnswerFalse(std::move(callback)); }
  void CleanUp() override {}

 private:
  // One frame later, false.
  static engine::Routine AnswerFalse(Callback callback);
};

}  // namespace game
