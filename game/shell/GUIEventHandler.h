#pragma once
// The application-wide notice board: notices that cross screens and services (a rewarded video
// ended, the rating view shown or submitted, the banner about to appear, ads removed, the play view
// entered). The sender does not know the receivers; a notice nobody listens to is dropped.

#include "engine/core/Event.h"
#include "engine/scene/SingleInstance.h"

namespace game {

class GUIEventHandler : public engine::SingleInstance<GUIEventHandler> {
 public:
  engine::Event<> onFinishSeriesAtChapterSelectPage;
  engine::Event<> onEnterPlayGameView;
  engine::Event<> onFeedbackCompleted;
  engine::Event<> onRewardVideoCompleted;
  engine::Event<> onRewardVideoInterrupted;
  engine::Event<> onInterstitialCompleted;
  engine::Event<> onRateViewDisplay;
  engine::Event<> onRateCompleted;
  engine::Event<> onBannerADAboutToShow;
  engine::Event<> onUserBuyRemoveAd;
  engine::Event<> testOnAdHeightChange;

  // Wires the player state's RateCompleted to onRateCompleted (the player state cannot see the
  // relay, so the relay does it).
  void Start() override;

  void FinishSeriesAtChapterSelectPage() { onFinishSeriesAtChapterSelectPage.Raise(); }
  void EnterPlayGameView() { onEnterPlayGameView.Raise(); }
  void FeedbackCompleted() { onFeedbackCompleted.Raise(); }
  void RewardVideoCompleted() { onRewardVideoCompleted.Raise(); }
  void RewardVideoInterrupted() { onRewardVideoInterrupted.Raise(); }
  void InterstitialCompleted() { onInterstitialCompleted.Raise(); }
  void DisplayRateView() { onRateViewDisplay.Raise(); }
  void RateCompleted() { onRateCompleted.Raise(); }
  void BannerADAboutToShow() { onBannerADAboutToShow.Raise(); }
  void UserBuyRemoveAd() { onUserBuyRemoveAd.Raise(); }
  void TestAdHeightChange() { testOnAdHeightChange.Raise(); }
};

}  // namespace game
