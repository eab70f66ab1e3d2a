#pragma once
// The application-wide notice board: notices that cross screens and services (a rewarded video
// ended, the rating view shown or submitted, the banner about to appear, ads removed, the play view
// entered). The sender does not know the receivers; a notice nobody listens to is dropped.

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/SingleInstance.h"

namespace game {

class GUIEventHandler : public engine::SingleInstance<GUIEventHandler> {
 public:
  engine::Signal<GUIEventHandler> onFinishSeriesAtChapterSelectPage;
  engine::Signal<GUIEventHandler> onEnterPlayGameView;
  engine::Signal<GUIEventHandler> onFeedbackCompleted;
  engine::Signal<GUIEventHandler> onRewardVideoCompleted;
  engine::Signal<GUIEventHandler> onRewardVideoInterrupted;
  engine::Signal<GUIEventHandler> onInterstitialCompleted;
  engine::Signal<GUIEventHandler> onRateViewDisplay;
  engine::Signal<GUIEventHandler> onRateCompleted;
  engine::Signal<GUIEventHandler> onBannerADAboutToShow;
  engine::Signal<GUIEventHandler> onUserBuyRemoveAd;
  engine::Signal<GUIEventHandler> testOnAdHeightChange;
  // A tutorial guide was shown or went away, with its type (see GuideTypes.h); the main view and
  // the play components react while they are active.
  engine::Signal<GUIEventHandler, const std::string&> onGuideViewPresent;
  engine::Signal<GUIEventHandler, const std::string&> onGuideViewDismiss;
  // The home screen started to disappear (the coin star button shrinks).
  engine::Signal<GUIEventHandler> onHomeViewWillDisappear;

  // Wires the player state's RateCompleted to onRateCompleted (the player state cannot see the
  // relay, so the relay does it).
  void Start() override;

  void FinishSeriesAtChapterSelectPage() { onFinishSeriesAtChapterSelectPage.Raise(); }
  void EnterPlayGameView() { onEnterPlayGameView.Raise(); }
  void FeedbackCompleted() { onFeedbackCompleted.Raise(); }
  // A view that pays its own rewarded video (the daily gift) claims the next video's notice before
  // asking for it, so the general video reward stays out of it; the claim ends with that notice.
  void ClaimNextRewardVideo() { rewardVideoClaimed_ = true; }
  bool RewardVideoClaimed() const { return rewardVideoClaimed_; }
  void RewardVideoCompleted() {
    onRewardVideoCompleted.Raise();
    rewardVideoClaimed_ = false;
  }
  void RewardVideoInterrupted() {
    onRewardVideoInterrupted.Raise();
    rewardVideoClaimed_ = false;
  }
  void InterstitialCompleted() { onInterstitialCompleted.Raise(); }
  void DisplayRateView() { onRateViewDisplay.Raise(); }
  void RateCompleted() { onRateCompleted.Raise(); }
  void BannerADAboutToShow() { onBannerADAboutToShow.Raise(); }
  void UserBuyRemoveAd() { onUserBuyRemoveAd.Raise(); }
  void TestAdHeightChange() { testOnAdHeightChange.Raise(); }
  void GuideViewPresent(const std::string& type) { onGuideViewPresent.Raise(type); }
  void GuideViewDismiss(const std::string& type) { onGuideViewDismiss.Raise(type); }
  void HomeViewWillDisappear() { onHomeViewWillDisappear.Raise(); }

 private:
  bool rewardVideoClaimed_ = false;
};

}  // namespace game
