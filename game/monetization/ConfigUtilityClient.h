#pragma once
// The client that talks to the ad mediation library (package "com.utility") over the native
// bridge: configures it at start-up with the local ad configuration, creates the banner view and
// the interstitial, and runs the blocking queries on the library's interface thread.
//
// A blocking query resets the one shared event, posts its step to the interface thread and waits
// for the step to store its answer and set the event. It waits at most kQueryTimeout: a stalled
// interface thread then gets the answer false and a log line, and its late answer is dropped.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Threading.h"
#include "engine/device/NativeBridge.h"
#include "game/monetization/IConfigUtilityClient.h"

namespace game {

class BannerAdListener;
class InterstitialAdListener;
class RewardVideoAdListener;

class ConfigUtilityClient : public IConfigUtilityClient {
 public:
  static constexpr std::chrono::milliseconds kQueryTimeout{2000};

  // host: the setting handed to the library; ids: what the local ad configuration lists.
  ConfigUtilityClient(engine::NativeBridge* bridge, std::string host, AdUnitIds ids);
  ~ConfigUtilityClient() override;

  void initialize() override;
  void UpdateOrientation(std::int32_t targetOri) override;
  void ShowBanner(std::int32_t placeid, BannerPosition pos) override;
  void SetBannerVisibility(bool show) override;
  void SetBannerVisibility(bool show, bool autopause) override;
  void SetPreferedBannerSize(BannerSize size) override;
  void ForceUpdateBannerPosition(BannerPosition pos) override;
  bool IsBannerLoaded() override;
  engine::Routine IsBannerLoadedCo(Callback callback) override;
  void LoadInterstitial() override;
  bool IsInterstitialLoaded(std::int32_t placeid) override;
  engine::Routine IsInterstitialLoadedCo(std::int32_t placeid, Callback callback) override;
  bool ShowInterstitial(std::int32_t placeid) override;
  engine::Routine ShowInterstitialCo(std::int32_t placeid, Callback callback) override;
  void LoadRewardVideo() override;
  bool IsRewardLoaded() override;
  engine::Routine IsRewardLoadedCo(Callback callback) override;
  bool ShowRewardAd() override;
  engine::Routine ShowRewardAdCo(Callback callback) override;
  void CleanUp() override;

  bool isInitialed() const { return _isInitialed; }
  BannerSize preferedBannerSize() const { return _preferedBannerSize; }

  // The local ad configuration: {"ad":{"banner":…,"inter":…,"_rewarded":…}}, each kind a priority
  // list of the two networks in the configured order; ids of 10 characters or fewer are left out.
  static std::string BuildLocalConfig(const AdUnitIds& ids);
  // The same for this client's ids, written to the log after "AdDebug".
  std::string getLocalConfig() const;

 private:
  using Step = std::function<bool()>;
  // The one event all blocking calls share, with the number of the call it answers now.
  struct Waiter {
    engine::ManualResetEvent mre{true};
    std::mutex mutex;
    std::uint64_t call = 0;
    bool result = false;
  };
  // One posted step of a …Co routine.
  struct Posted {
    std::atomic<bool> done{false};
    std::atomic<bool> result{false};
  };

  bool Blocking(const char* what, Step step);
  std::shared_ptr<Posted> Post(Step step);
  static engine::Routine AwaitPosted(std::shared_ptr<Posted> posted, Callback callback);
  static engine::Routine AnswerNow(bool answer, Callback callback);

  engine::NativeBridge* bridge_;
  std::string host_;
  AdUnitIds ids_;
  engine::NativeRef activity;
  engine::NativeRef adview;
  engine::NativeRef interad;
  std::shared_ptr<BannerAdListener> bannerProxy_;
  std::shared_ptr<InterstitialAdListener> interProxy_;
  std::shared_ptr<RewardVideoAdListener> rewardProxy_;
  bool _isInitialed = false;
  BannerSize _preferedBannerSize = BannerSize::Banner_Smart;
  std::shared_ptr<Waiter> _mre = std::make_shared<Waiter>();
};

}  // namespace game
