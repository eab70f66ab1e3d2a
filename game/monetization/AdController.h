#pragma once
// The ad policy: whether an interstitial, the pause interstitial, the banner or a rewarded video may
// be shown now, and the player's ads-removed state. It shows nothing itself; the ad front does.
//
// Interstitial rules, in order (the first that decides ends the check; each refusal is logged):
// ads removed; unlocked level below FullAds.afterLevel; below afterleveleveryone, fewer than
// everyLevel levels since the last interstitial; fewer than timeRestrict seconds since the last
// one. A last interstitial "in the future" (the clock was set back) or on a higher level (a replay)
// counts as long ago, so neither blocks ads for days.

#include <string>

#include "engine/scene/SingleInstance.h"

namespace game {

class AdController : public engine::SingleInstance<AdController> {
 public:
  static inline const std::string lastShowInterstitalTimeKey = "last_Show_Interstital_Time_Key";
  static inline const std::string lastShowInterstitalLevelKey = "last_Show_Interstital_level_Key";
  static inline const std::string dontShowAdKey = "DontShowADEveryAgain";
  static constexpr float kFirstBannerDelay = 3;
  static constexpr float kBannerRetryDelay = 30;

  // The banner has been asked for in this run (cleared again when it failed to load).
  bool didShowBannerAd = false;

  AdController();

  bool DontShowADEveryAgain() const;
  // True removes ads for good: stored, announced (UserBuyRemoveAd) and the banner hidden. False
  // does nothing.
  void SetDontShowADEveryAgain(bool value);
  // Stores the flag only (the developer panel): no notice, the banner stays until the next start.
  static void TrySetDontShowADEveryAgain(bool value);

  bool ShouldShowBannerAD() const;
  void TryShowBannerAd();
  void ResetBannerPosition();
  // The banner failed to load: a later level unlock, or the retry a little later, asks again.
  void OnBannerFailed();

  bool ShouldShowInterstitalAD() const;
  void TryShowInterstitalAD();
  void TryShowPauseAD();

  bool rewardVideoReady() const;
  // Plays a rewarded video; with none ready the callers still get their answer: the
  // interrupted notice, so nobody waits for a video that never comes.
  void TryShowRewardVideo();

  // Fills the shell's and the screens' ad policy slots.
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void RecordInterstitial();
};

}  // namespace game
