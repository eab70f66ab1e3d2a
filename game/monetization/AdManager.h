#pragma once
// The ad front: shows what the ad policy decides, from the mediation library (through its client)
// or else from the fallback video service; answers readiness; counts the ads shown; turns the end
// of a rewarded video into the application notice on the main thread; keeps the play screen's
// free-video button ("VideoIcon") in step with readiness; and tells layouts the banner's height.
//
// Hand-over: the library's listeners run on its own thread and only set atomic flags or post to
// the main-thread queue. A rewarded video's outcome is decided 0.5 s after it closed, so a
// "finished" that arrives just after "dismissed" still pays; a "finished" that arrives even later
// pays then. Every show of a rewarded video ends in exactly one notice, also when nothing could be
// shown.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/device/AdServices.h"
#include "engine/scene/SingleInstance.h"
#include "game/monetization/IConfigUtilityClient.h"

namespace engine {
class View;
}

namespace game {

class AdManager : public engine::SingleInstance<AdManager> {
 public:
  static constexpr float kRewardNoticeDelay = 0.5f;
  static constexpr float kCheckVideoEvery = 2;
  static constexpr float kBannerAfterFallback = 2;

  // Copied from the configuration when the component is created (an id the configuration leaves
  // empty comes from the settings).
  static inline std::string banner_id, full_id, reward_id;
  static inline std::string fb_banner_id, fb_full_id, fb_reward_id;
  static inline bool admob_banner_first = true, admob_full_first = true, admob_reward_first = true;
  static inline const std::string placementId = "rewardedVideo";
  // Written on the library's thread, read on the main thread.
  static inline std::atomic<bool> admob_full_ok{false};
  static inline std::atomic<bool> admob_video_ok{false};
  static inline std::atomic<bool> didWatchRewardVideo{false};

  engine::View* videoBtn = nullptr;

  AdManager();
  ~AdManager() override;

  // The client to use instead of the one the platform offers (tests).
  static void UseClientForNextInstance(std::unique_ptr<IConfigUtilityClient> client);
  IConfigUtilityClient* configclient() const { return configclient_.get(); }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  float UIBannerAdHeight() const;
  // The height for a screen of width x height pixels at dpi dots per inch (0 dpi counts as 160).
  static float BannerHeightFor(float width, float height, float dpi);
  static BannerSize PreferredBannerSizeFor(float width, float dpi);

  bool isInterstitialADReady();
  bool isRewardADReady();
  void showInterstitialAd();
  void showRewardAd();
  // No video could be shown: the interrupted notice, as for a video closed early.
  void ReportNoVideo();
  void TryDisplayBannerAd();
  void Loadbanner();
  void TryResetBannerPosition();
  void DelayResetBannerPosition(float delay);
  void RemoveBannerAd();
  void hideVideoBtn();
  void checkVideo();

  // The main-thread half of the rewarded-video hand-over (the library's OnDismiss posts it).
  void Instance_OnAdRewarded();
  void HandleShowResult(engine::VideoAdResult result);
  void HandleShowResultFull(engine::VideoAdResult result);

  // This run's counts, for the runner's dump.
  int interstitialsShown() const { return interstitialsShown_; }
  int videosCompleted() const { return videosCompleted_; }
  int videosInterrupted() const { return videosInterrupted_; }
  bool OwnsSession(const void* session) const { return session_.get() == session; }

 private:
  // What the listener thread and the main thread share about the rewarded video being shown.
  struct RewardSession {
    std::mutex mutex;
    bool finished = false;
    bool decided = false;
    bool paid = false;
  };

  std::function<void(engine::VideoAdResult)> FallbackResult(void (AdManager::*handler)(engine::VideoAdResult));
  void SubscribeListeners();
  void BeginRewardSession();
  void DecideReward();
  void SettlePauseByAd();
  void RaiseRewardNotice(bool completed);
  bool FallbackReady(const std::string& placement) const;
  void MarkPauseByAd(bool byAd);
  engine::Routine DelayResetBannerPositionCo(float delay);

  std::unique_ptr<IConfigUtilityClient> configclient_;
  std::shared_ptr<RewardSession> session_ = std::make_shared<RewardSession>();
  int interstitialsShown_ = 0;
  int videosCompleted_ = 0;
  int videosInterrupted_ = 0;
};

}  // namespace game
