#pragma once
// The calls the shell makes into services that come with later parts of the game: the ad policy
// and ad front, and the local reminders. Each is a slot the service fills when it is created;
// an empty slot does nothing (and the banner is never shown), so the shell runs without them.
//
//   ShellServices::TryShowPauseAD = [] { AdController::Instance()->TryShowPauseAD(); };

#include <functional>

#include "engine/store/PreferenceStore.h"

namespace game {

class ShellServices {
 public:
  // Local reminders: AccessAndroidNotification.SendNotice / CancelNotification.
  static inline std::function<void()> SendNotice;
  static inline std::function<void()> CancelNotification;
  // Ad policy: AdController.TryShowPauseAD, ResetBannerPosition, ShouldShowBannerAD.
  static inline std::function<void()> TryShowPauseAD;
  static inline std::function<void()> ResetBannerPosition;
  static inline std::function<bool()> ShouldShowBannerAD;
  // Ad front: AdManager.hideVideoBtn, showRewardAd, UIBannerAdHeight.
  static inline std::function<void()> HideVideoBtn;
  static inline std::function<void()> ShowRewardAd;
  static inline std::function<float()> UIBannerAdHeight;

  // The shop's IAPViewController.showNormalView: true when the player opened the shop, false when
  // it opened because coins ran short. The shop reads it when it appears.
  static inline bool IAPShowNormalView = true;

  static void Call(const std::function<void()>& f) {
    if (f) f();
  }
  static bool BannerShown() { return ShouldShowBannerAD && ShouldShowBannerAD(); }
  static float BannerHeight() { return UIBannerAdHeight ? UIBannerAdHeight() : 0.f; }

  // Ads removed for good (the ad policy's DontShowADEveryAgain): the flag lives in the store, so
  // it holds whether or not the ad policy is running.
  static bool DontShowADEveryAgain() { return engine::PlayerPrefs::GetInt("DontShowADEveryAgain", 0) != 0; }

  // Every slot empty again (a new run, and every test).
  static void Reset() {
    SendNotice = nullptr;
    CancelNotification = nullptr;
    TryShowPauseAD = nullptr;
    ResetBannerPosition = nullptr;
    ShouldShowBannerAD = nullptr;
    HideVideoBtn = nullptr;
    ShowRewardAd = nullptr;
    UIBannerAdHeight = nullptr;
    IAPShowNormalView = true;
  }
};

}  // namespace game
