#include "game/monetization/DummyConfigUtilityClient.h"

namespace game {

void DummyConfigUtilityClient::initialize() {
  bannerListener = std::make_shared<DummyBannerAdListener>();
  interadListener = std::make_shared<DummyInterstitialAdListener>();
  rewardListener = std::make_shared<DummyRewardVideoAdListener>();
}

engine::Routine DummyConfigUtilityClient::AnswerFalse(Callback callback) {
  // Waiting first means the callback runs on a later frame, as callers of a real query expect, and
  // not before they have finished their own step.
  co_await engine::NextFrame{};
  if (callback) callback(false);
}

}  // namespace game
