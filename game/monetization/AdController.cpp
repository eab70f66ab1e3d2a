/*
 * Decides when ads may be shown and passes the permitted requests to AdManager. Awake fills the
 * shell's and screens' slots with calls that look the controller up each time, and Start asks for
 * the banner after a delay and again at level unlocks. The ads-removed flag, the time and level of
 * the last interstitial live in stored preferences and so outlast a run, while didShowBannerAd
 * holds for this run only. Both interstitial paths write the same record, so a pause ad also
 * delays the next ordinary one.
 */
#include "game/monetization/AdController.h"

#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/PreferenceStore.h"
#include "game/monetization/AdManager.h"
#include "game/screens/ScreenServices.h"
#include "game/services/GameConfig.h"
#include "game/shell/GUIEventHandler.h"
#include "game/shell/ShellServices.h"
#include "game/state/GUIPreferences.h"
#include "game/state/GameData.h"

namespace game {
namespace {

// Without GameData the player counts as being on level 1, which keeps the level rules at their
// strictest.
int UnlockLevel() { return GameData::Instance() ? GameData::Instance()->UnlockLevel() : 1; }
int LastPlayingLevel() {
  return GameData::Instance() ? GameData::Instance()->LastPlayingLevelOrder() : GameData::TryGetLastPlayingLevelOrder();
}

std::string Real(double v) {
  std::ostringstream out;
  // Stream output keeps six significant digits: 12.3456789 becomes 12.3457.
  out << v;
  return out.str();
}

}  // namespace

AdController::AdController() {
  // Invoke and CancelInvoke find the method by this name, so the text must be the same in all of
  // them.
  RegisterInvoke("TryShowBannerAd", [this] { TryShowBannerAd(); });
}

void AdController::Awake() {
  ShellServices::TryShowPauseAD = [] {
    if (auto* c = Instance()) c->TryShowPauseAD();
  };
  ShellServices::ResetBannerPosition = [] {
    if (auto* c = Instance()) c->ResetBannerPosition();
  };
  ShellServices::ShouldShowBannerAD = [] { return Instance() && Instance()->ShouldShowBannerAD(); };
  ScreenServices::TryShowInterstitalAD = [] {
    if (auto* c = Instance()) c->TryShowInterstitalAD();
  };
}

void AdController::Start() {
  Invoke("TryShowBannerAd", kFirstBannerDelay);
  // An unlock can carry the player past BannerAds.afterLevel in the middle of a run;
  // didShowBannerAd keeps later unlocks from asking again.
  if (auto* data = GameData::Instance()) ForLife(data->onUnlockLevelChange.Add(this, &AdController::TryShowBannerAd));
}

void AdController::OnDestroy() {
  ShellServices::TryShowPauseAD = nullptr;
  ShellServices::ResetBannerPosition = nullptr;
  ShellServices::ShouldShowBannerAD = nullptr;
  ScreenServices::TryShowInterstitalAD = nullptr;
}

bool AdController::DontShowADEveryAgain() const { return engine::PlayerPrefs::GetInt(dontShowAdKey, 0) == 1; }

void AdController::SetDontShowADEveryAgain(bool value) {
  if (!value) return;  // removed ads stay removed
  // Stored before the notices, so whoever reacts to them and asks DontShowADEveryAgain already
  // gets true.
  engine::PlayerPrefs::SetInt(dontShowAdKey, 1);
  if (auto* relay = GUIEventHandler::Instance()) relay->UserBuyRemoveAd();
  if (auto* manager = AdManager::Instance()) manager->RemoveBannerAd();
}

void AdController::TrySetDontShowADEveryAgain(bool value) {
  if (value) engine::PlayerPrefs::SetInt(dontShowAdKey, 1);
}

bool AdController::ShouldShowBannerAD() const {
  if (DontShowADEveryAgain()) return false;
  auto* config = GameConfig::Instance();
  // Strictly above: with afterLevel 5 the banner starts at unlocked level 6, whereas the
  // interstitial rule with the same number lets level 5 through.
  return config && config->BannerAds.afterLevel < UnlockLevel();
}

void AdController::TryShowBannerAd() {
  if (!ShouldShowBannerAD() || didShowBannerAd) return;
  // Set before the request, so a nested call stops at the check above and OnBannerFailed has a
  // flag to clear.
  didShowBannerAd = true;
  if (auto* relay = GUIEventHandler::Instance()) relay->BannerADAboutToShow();
  if (auto* manager = AdManager::Instance()) manager->TryDisplayBannerAd();
}

void AdController::OnBannerFailed() {
  // A further failure before the next request is ignored, so it does not push the waiting retry
  // back.
  if (!didShowBannerAd) return;
  didShowBannerAd = false;
  engine::Log::Warning("AdController: the banner did not load; asking again later");
  // Removes a pending call first, so that only the retry is left waiting.
  CancelInvoke("TryShowBannerAd");
  Invoke("TryShowBannerAd", kBannerRetryDelay);
}

void AdController::ResetBannerPosition() {
  if (!ShouldShowBannerAD()) return;
  if (auto* manager = AdManager::Instance()) manager->TryResetBannerPosition();
}

bool AdController::ShouldShowInterstitalAD() const {
  if (DontShowADEveryAgain()) {
    engine::Log::Info("ShouldShowInterstitalAD:DontShowADEveryAgain");
    return false;
  }
  auto* config = GameConfig::Instance();
  const FullAdsConfig rules = config ? config->FullAds : FullAdsConfig{};
  if (UnlockLevel() < rules.afterLevel) {
    engine::Log::Info("ShouldShowInterstitalAD:afterLevel");
    return false;
  }
  const int level = LastPlayingLevel();
  // With everyLevel 3 and the last interstitial at level 10, level 12 gives 2 and is refused;
  // level 13 gives 3 and goes on to the time rule. From afterleveleveryone upwards only the time
  // rule is left. With nothing stored, counting starts at level 1.
  const int sinceLevel = level - GUIPreferences::GetInt(lastShowInterstitalLevelKey, 1);
  // A replay of an earlier level gives a negative count: that is not "too soon".
  if (level < rules.afterleveleveryone && sinceLevel >= 0 && sinceLevel < rules.everyLevel) {
    engine::Log::Info("ShouldShowInterstitalAD:every2");
    return false;
  }
  // No interstitial has been recorded yet, so there is no time to wait for.
  if (!engine::PlayerPrefs::HasKey(lastShowInterstitalTimeKey)) return true;
  const engine::DateTime last = GUIPreferences::GetDate(lastShowInterstitalTimeKey, engine::DateTime{});
  const double elapsed = engine::DateTime::Now().TotalSecondsSince(last);
  // A last time in the future means the clock was set back: count it as long ago.
  if (elapsed < 0 || elapsed >= rules.timeRestrict) return true;
  engine::Log::Info("ShouldShowInterstitalAD:time-" + Real(elapsed) + "-" + std::to_string(rules.timeRestrict));
  return false;
}

void AdController::RecordInterstitial() {
  GUIPreferences::SetDate(lastShowInterstitalTimeKey, engine::DateTime::Now());
  GUIPreferences::SetInt(lastShowInterstitalLevelKey, LastPlayingLevel());
}

void AdController::TryShowInterstitalAD() {
  if (!ShouldShowInterstitalAD()) return;
  engine::Log::Info("TryShowInterstitalAD:before");
  auto* manager = AdManager::Instance();
  // With no ad ready nothing is recorded, so the next call may try again at once.
  if (!manager || !manager->isInterstitialADReady()) return;
  engine::Log::Info("TryShowInterstitalAD:ready");
  RecordInterstitial();
  manager->showInterstitialAd();
}

void AdController::TryShowPauseAD() {
  // The one policy rule for pause ads: the level and time limits of ShouldShowInterstitalAD do not
  // apply here.
  if (DontShowADEveryAgain()) return;
  auto* manager = AdManager::Instance();
  if (!manager || !manager->isInterstitialADReady()) return;
  RecordInterstitial();
  manager->showInterstitialAd();
}

bool AdController::rewardVideoReady() const {
  auto* manager = AdManager::Instance();
  return manager && manager->isRewardADReady();
}

void AdController::TryShowRewardVideo() {
  auto* manager = AdManager::Instance();
  if (manager && manager->isRewardADReady()) {
    manager->showRewardAd();
    return;
  }
  engine::Log::Warning("TryShowRewardVideo: no video ready");
  // ReportNoVideo sends the notice after the usual delay; without a manager nobody could do that,
  // so the relay is told directly.
  if (manager)
    manager->ReportNoVideo();
  else if (auto* relay = GUIEventHandler::Instance())
    relay->RewardVideoInterrupted();
}

}  // namespace game
