/*
 * Shows interstitials, rewarded videos and the banner through a mediation client, with the
 * engine's video service as the fallback for the first two. The client's events may arrive on the
 * library's thread, so their handlers only set flags or post work to the main thread. A rewarded
 * video opens a session in BeginRewardSession, and its end starts a short delay, after which
 * DecideReward raises the completed or interrupted notice. Full-screen ads mark the coming pause
 * as the ad's own, and SettlePauseByAd clears marks that were not used.
 */
#include "game/monetization/AdManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Threading.h"
#include "engine/core/Time.h"
#include "engine/device/NativeBridge.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "game/monetization/AdController.h"
#include "game/monetization/ConfigUtilityClient.h"
#include "game/monetization/DummyConfigUtilityClient.h"
#include "game/screens/ScreenServices.h"
#include "game/services/AppSettings.h"
#include "game/services/GameConfig.h"
#include "game/shell/ApplicationController.h"
#include "game/shell/ApplicationSceneManager.h"
#include "game/shell/GUIEventHandler.h"
#include "game/shell/ShellServices.h"
#include "game/state/GameData.h"

namespace game {
namespace {

std::unique_ptr<IConfigUtilityClient>& NextClient() {
  // Holds a client handed in ahead of time; it stays null unless UseClientForNextInstance has
  // filled it.
  static std::unique_ptr<IConfigUtilityClient> next;
  return next;
}

// The configuration's id, or the setting when the configuration leaves it empty.
std::string IdOr(const std::optional<std::string>& configured, const std::string& setting) {
  return configured && !configured->empty() ? *configured : setting;
}

engine::View* FindByName(const std::string& name) {
  auto* world = engine::World::Current();
  if (!world) return nullptr;
  for (auto* root : world->Roots())
    if (auto* v = root->FindDeep(name)) return v;
  return nullptr;
}

bool AdsRemoved() {
  auto* policy = AdController::Instance();
  // AdController reads the same stored key, so the answer is the same whether or not it exists.
  return policy ? policy->DontShowADEveryAgain() : engine::PlayerPrefs::GetInt(AdController::dontShowAdKey, 0) == 1;
}

// Work from the library's thread for the AdManager that owned session when it was posted.
template <typename Session, typename F>
void PostToOwner(const std::shared_ptr<Session>& session, F work) {
  // A weak pointer, so queued work does not keep a session alive. Being alive is not enough
  // either: the client's handlers share the session too and may hold it after its manager is gone,
  // hence the OwnsSession check.
  std::weak_ptr<Session> weak = session;
  engine::MainThreadQueue::Post([weak, work = std::move(work)] {
    auto s = weak.lock();
    auto* manager = AdManager::Instance();
    if (s && manager && manager->OwnsSession(s.get())) work(*manager);
  });
}

}  // namespace

AdManager::AdManager() {
  // Invoke and CancelInvoke use these names; a renamed entry must be renamed in each call as well.
  RegisterInvoke("checkVideo", [this] { checkVideo(); });
  RegisterInvoke("Loadbanner", [this] { Loadbanner(); });
  RegisterInvoke("RewardVideoResult", [this] { DecideReward(); });
  RegisterInvoke("SettlePauseByAd", [this] { SettlePauseByAd(); });
}

AdManager::~AdManager() {
  // The library may still call the listeners; their handlers hold no pointer to this object.
  if (configclient_) configclient_.reset();
}

void AdManager::UseClientForNextInstance(std::unique_ptr<IConfigUtilityClient> client) {
  NextClient() = std::move(client);
}

void AdManager::Awake() {
  Update();  // the services' clocks start at the game's time, before the first load is asked for
  videoBtn = FindByName("VideoIcon");
  // These flags are shared by all instances, since the handlers set them without an object; they
  // are reset so that an earlier manager's loaded ads do not count for this one.
  admob_full_ok = false;
  admob_video_ok = false;
  didWatchRewardVideo = false;

  const GameConfig::BuiltInAdIds settings = GameConfig::GetBuiltInAdIds();
  if (auto* config = GameConfig::Instance()) {
    // Each id falls back by itself: a configuration that sets only online_full_id still takes the
    // other five from the settings.
    banner_id = IdOr(config->online_banner_id, settings.banner);
    full_id = IdOr(config->online_full_id, settings.full);
    reward_id = IdOr(config->online_reward_id, settings.reward);
    fb_banner_id = IdOr(config->online_fb_banner_id, settings.fbBanner);
    fb_full_id = IdOr(config->online_fb_full_id, settings.fbFull);
    fb_reward_id = IdOr(config->online_fb_reward_id, settings.fbReward);
    admob_banner_first = config->online_admob_banner_first;
    admob_full_first = config->online_admob_full_first;
    admob_reward_first = config->online_admob_reward_first;
  } else {
    engine::Log::Error("AdManager: created before the configuration; using the settings' ad ids");
    banner_id = settings.banner, full_id = settings.full, reward_id = settings.reward;
    fb_banner_id = settings.fbBanner, fb_full_id = settings.fbFull, fb_reward_id = settings.fbReward;
  }

  // A client handed in beforehand wins over the platform's. Moving it out empties the slot, so the
  // next instance chooses for itself again.
  if (NextClient()) {
    configclient_ = std::move(NextClient());
  } else if (auto* bridge = engine::NativeBridge::Get()) {
    AdUnitIds ids{banner_id,          full_id,          reward_id,         fb_banner_id, fb_full_id, fb_reward_id,
                  admob_banner_first, admob_full_first, admob_reward_first};
    configclient_ = std::make_unique<ConfigUtilityClient>(bridge, AppSettings::Current().mediationHost, ids);
  } else {
    configclient_ = std::make_unique<DummyConfigUtilityClient>();
  }

  auto* world = engine::World::Current();
  const engine::Vec2 screen = world ? world->ScreenSize() : engine::Vec2{1080, 1920};
  const float dpi = world ? world->ScreenDpi() : 160;
  configclient_->SetPreferedBannerSize(PreferredBannerSizeFor(screen.x, dpi));
  configclient_->initialize();
  // Subscribed before the two loads, so that a load that answers at once already finds its
  // handler.
  SubscribeListeners();
  configclient_->LoadInterstitial();
  configclient_->LoadRewardVideo();

  if (auto* fallback = engine::VideoAdService::Get()) {
    const auto& ids = AppSettings::Current().adIds;
    auto it = ids.find("game_id");
    fallback->Initialize(it != ids.end() ? it->second : std::string(), GameConfig::TestMode);
  }
  checkVideo();

  ShellServices::HideVideoBtn = [] {
    if (auto* m = Instance()) m->hideVideoBtn();
  };
  ShellServices::ShowRewardAd = [] {
    if (auto* m = Instance()) m->showRewardAd();
  };
  ShellServices::UIBannerAdHeight = [] { return Instance() ? Instance()->UIBannerAdHeight() : 0.f; };
  ScreenServices::ShowInterstitialAdIfReady = [] {
    if (auto* m = Instance(); m && m->isInterstitialADReady()) m->showInterstitialAd();
  };
}

void AdManager::OnDestroy() {
  ShellServices::HideVideoBtn = nullptr;
  ShellServices::ShowRewardAd = nullptr;
  ShellServices::UIBannerAdHeight = nullptr;
  ScreenServices::ShowInterstitialAdIfReady = nullptr;
}

void AdManager::SubscribeListeners() {
  auto session = session_;
  // Run-long: the handlers hold the shared session, never this object, so the connections may
  // outlive it harmlessly.
  if (auto& inter = configclient_->interadListener) {
    inter->OnDismiss.Add([session](const void*, const AdEventArgs&) {
      engine::Log::Info("HandleFullAdClosed event received");
      PostToOwner(session, [](AdManager& m) {
        if (auto* relay = GUIEventHandler::Instance()) relay->InterstitialCompleted();
        // Not settled at once: a resume that is still on its way has to find the mark, or it would
        // pass for the player's own.
        m.Invoke("SettlePauseByAd", kRewardNoticeDelay);
      });
    });
    inter->OnShow.Add(
        [](const void*, const AdLoadedEventArgs&) { engine::Log::Info("HandleFullAdOpened event received"); });
    inter->OnSuccess.Add([](const void*, const AdEventArgs&) {
      engine::Log::Info("HandleFullAdLoaded event received");
      // The one place that sets this flag; showInterstitialAd clears it again when it uses the ad.
      admob_full_ok = true;
    });
    inter->OnFailure.Add([](const void*, const AdEventArgs&) {
      engine::Log::Info("HandleFullFailedToReceiveAd event received with message");
    });
    inter->OnClick.Add(
        [](const void*, const AdEventArgs&) { engine::Log::Info("HandleFullAdLeavingApplication event received"); });
  }
  if (auto& reward = configclient_->rewardListener) {
    reward->OnFinishWithReward.Add([session](const void*, const AdEventArgs&) {
      engine::Log::Info("HandleRewardBasedVideoRewarded event received for");
      didWatchRewardVideo = true;
      bool payNow = false;
      {
        // The finish event and DecideReward can come in either order. Finish first: only finished
        // is set, and DecideReward pays later. Decision first: it has set decided and left paid
        // false, so the payment is made from here.
        std::lock_guard lock(session->mutex);
        session->finished = true;
        // Already reported as interrupted: the video was watched all the same, so it pays now.
        payNow = session->decided && !session->paid;
        // Set under the same lock as the test, so a repeated finish event raises no second notice.
        if (payNow) session->paid = true;
      }
      if (payNow) PostToOwner(session, [](AdManager& m) { m.RaiseRewardNotice(true); });
    });
    reward->OnDismiss.Add([session](const void*, const AdEventArgs&) {
      engine::Log::Info("HandleRewardBasedVideoClosed event received");
      // Closing does not decide the result; it starts the delay in which a finish event can still
      // come in.
      PostToOwner(session, [](AdManager& m) { m.Instance_OnAdRewarded(); });
    });
    reward->OnSuccess.Add([](const void*, const AdEventArgs&) {
      engine::Log::Info("HandleRewardBasedVideoLoaded event received");
      admob_video_ok = true;
    });
    reward->OnClick.Add([](const void*, const AdEventArgs&) {
      engine::Log::Info("HandleRewardBasedVideoLeftApplication event received");
    });
    reward->OnFailure.Add([](const void*, const AdEventArgs&) {
      engine::Log::Info("HandleRewardBasedVideoFailedToLoad event received with message");
    });
    reward->OnShow.Add([](const void*, const AdLoadedEventArgs&) {
      engine::Log::Info("HandleRewardBasedVideoOpened event received");
    });
  }
  if (auto& banner = configclient_->bannerListener) {
    banner->OnFailure.Add([session](const void*, const AdEventArgs&) {
      // The manager itself is not needed here; the post moves the call to the main thread and
      // drops it when the session's owner has gone.
      PostToOwner(session, [](AdManager&) {
        if (auto* policy = AdController::Instance()) policy->OnBannerFailed();
      });
    });
  }
}

BannerSize AdManager::PreferredBannerSizeFor(float width, float dpi) {
  const float density = (dpi > 0 ? dpi : 160) / 160;
  // Width in density-independent units: 1080 pixels at 420 dpi are 1080 / 2.625 = 411 units and
  // get the 50 banner; 2560 pixels at 320 dpi are 1280 units and get the 90 one.
  const int units = static_cast<int>(width / density);
  return units > 800 ? BannerSize::Banner_Height_90 : BannerSize::Banner_Height_50;
}

float AdManager::BannerHeightFor(float width, float height, float dpi) {
  // A screen that reports no density would divide by zero: the baseline density.
  const float density = (dpi > 0 ? dpi : 160) / 160;
  const int units = static_cast<int>(width / density);
  // The limit of 800 units must stay the same as in PreferredBannerSizeFor, or the space kept free
  // no longer fits the banner asked for.
  const float base = density * (units <= 800 ? 50.f : 90.f);
  const float m = std::max(base, 150.f);
  // Doubled on screens about twice as high as wide or higher. 1080 x 1920 at 420 dpi: 2.625 * 50 =
  // 131.25, raised to 150, and 1925 is not above 2160, so 150. 1080 x 2400 at 480 dpi: 3 * 50 =
  // 150, and 2405 is above 2160, so 300.
  return height + 5 > 2 * width ? 2 * m : m;
}

float AdManager::UIBannerAdHeight() const {
  auto* world = engine::World::Current();
  if (!world) return BannerHeightFor(1080, 1920, 160);
  return BannerHeightFor(world->ScreenSize().x, world->ScreenSize().y, world->ScreenDpi());
}

bool AdManager::FallbackReady(const std::string& placement) const {
  auto* fallback = engine::VideoAdService::Get();
  if (!fallback) return false;
  return placement.empty() ? fallback->IsReady() : fallback->IsReady(placement);
}

bool AdManager::isInterstitialADReady() {
  // The flag first: the client's answer costs a round trip to the interface thread.
  if (admob_full_ok && configclient_ && configclient_->IsInterstitialLoaded(0)) return true;
  return FallbackReady("");
}

bool AdManager::isRewardADReady() {
  if (admob_video_ok && configclient_ && configclient_->IsRewardLoaded()) return true;
  return FallbackReady(placementId);
}

void AdManager::MarkPauseByAd(bool byAd) {
  if (auto* app = ApplicationController::Instance()) app->applicationPauseByAd = byAd;
}

void AdManager::showInterstitialAd() {
  // Any purchase ends interstitials; showRewardAd has no such check, since the player asks for
  // those videos.
  if (GameData::TryGetIAPCount() > 0) return;
  if (admob_full_ok && configclient_ && configclient_->IsInterstitialLoaded(0)) {
    // Marked before the show call, because the game may be paused as soon as the ad opens.
    MarkPauseByAd(true);
    // The loaded ad is used up; the flag returns with the next OnSuccess.
    admob_full_ok = false;
    if (!configclient_->ShowInterstitial(0)) {
      // Nothing left the game: the next resume is the player's own.
      engine::Log::Warning("AdManager: the interstitial could not be shown");
      MarkPauseByAd(false);
      return;
    }
    GameData::AddFulladCnt(1);
    ++interstitialsShown_;
    return;
  }
  if (FallbackReady("")) {
    MarkPauseByAd(true);
    // The pause mark is dealt with in HandleShowResultFull, once the service reports how the video
    // ended.
    engine::VideoAdService::Get()->Show("", FallbackResult(&AdManager::HandleShowResultFull));
    GameData::AddFulladCnt(1);
    ++interstitialsShown_;
  }
}

std::function<void(engine::VideoAdResult)> AdManager::FallbackResult(
    void (AdManager::*handler)(engine::VideoAdResult)) {
  // The service outlives this component: its answer goes to whichever ad front owns the session.
  std::weak_ptr<RewardSession> weak = session_;
  return [weak, handler](engine::VideoAdResult r) {
    auto* manager = AdManager::Instance();
    // Compared by session and not by object address: if the current manager holds another session,
    // the answer is dropped.
    if (weak.lock() && manager && manager->session_ == weak.lock()) (manager->*handler)(r);
  };
}

void AdManager::Update() {
  // The desktop's ad services keep their timers on the game's clock.
  const double now = engine::Time::unscaledTime();
  if (auto* bridge = engine::NativeBridge::Get()) bridge->Tick(now);
  if (auto* fallback = engine::VideoAdService::Get()) fallback->Tick(now);
}

void AdManager::BeginRewardSession() {
  // A decision still waiting from the previous video would otherwise close the new session early,
  // before its own video has ended.
  CancelInvoke("RewardVideoResult");
  // The finish handler writes the same fields, possibly from the library's thread.
  std::lock_guard lock(session_->mutex);
  session_->finished = false;
  session_->decided = false;
  session_->paid = false;
  didWatchRewardVideo = false;
}

void AdManager::showRewardAd() {
  if (admob_video_ok && configclient_ && configclient_->IsRewardLoaded()) {
    MarkPauseByAd(true);
    // Must come before the show call: a finish event that arrives early would be wiped out by a
    // later reset.
    BeginRewardSession();
    admob_video_ok = false;
    if (!configclient_->ShowRewardAd()) {
      engine::Log::Warning("AdManager: the rewarded video could not be shown");
      MarkPauseByAd(false);
      // The failed show ends like a video nobody finished: after the delay DecideReward reports it
      // as interrupted, so the caller still gets an answer.
      Instance_OnAdRewarded();
      return;
    }
    GameData::AddVideoadCnt(1);
    return;
  }
  if (FallbackReady(placementId)) {
    MarkPauseByAd(true);
    BeginRewardSession();
    GameData::AddVideoadCnt(1);
    engine::VideoAdService::Get()->Show(placementId, FallbackResult(&AdManager::HandleShowResult));
    return;
  }
  ReportNoVideo();
}

void AdManager::ReportNoVideo() {
  engine::Log::Warning("No rewarded video ready");
  // A new session has nothing finished, so the delayed decision comes out as interrupted.
  BeginRewardSession();
  Instance_OnAdRewarded();
}

void AdManager::Instance_OnAdRewarded() {
  // Restarts the delay, so several end reports for one video lead to a single DecideReward.
  CancelInvoke("RewardVideoResult");
  Invoke("RewardVideoResult", kRewardNoticeDelay);
}

// An ad that closed without ever pausing the game (it failed, or was ended at once) must not leave
// the mark behind: the player's own next return would be taken for the ad's.
void AdManager::SettlePauseByAd() {
  auto* world = engine::World::Current();
  // While the game is still paused the mark stays, because the resume that it belongs to is yet to
  // come.
  if (world && !world->Paused()) MarkPauseByAd(false);
}

void AdManager::DecideReward() {
  SettlePauseByAd();
  bool completed = false;
  {
    std::lock_guard lock(session_->mutex);
    // One decision per session; a second call changes neither the result nor the counters.
    if (session_->decided) return;
    session_->decided = true;
    // Either sign will do: the session's own flag or the shared one set by the finish handlers.
    completed = session_->finished || didWatchRewardVideo;
    session_->paid = completed;
  }
  // Raised after the lock is released: a listener may start the next video at once, and
  // BeginRewardSession takes the same mutex.
  RaiseRewardNotice(completed);
}

void AdManager::RaiseRewardNotice(bool completed) {
  auto* relay = GUIEventHandler::Instance();
  // The counters go up even when there is no relay to tell.
  if (completed) {
    ++videosCompleted_;
    if (relay) relay->RewardVideoCompleted();
  } else {
    ++videosInterrupted_;
    if (relay) relay->RewardVideoInterrupted();
  }
}

void AdManager::HandleShowResult(engine::VideoAdResult result) {
  switch (result) {
    case engine::VideoAdResult::Failed:
      engine::Log::Error("Video failed to show");
      break;
    case engine::VideoAdResult::Skipped:
      engine::Log::Warning("Video was skipped - Do NOT reward the player");
      break;
    case engine::VideoAdResult::Finished:
      engine::Log::Info("Video completed - Offer a reward to the player");
      didWatchRewardVideo = true;
      {
        std::lock_guard lock(session_->mutex);
        session_->finished = true;
      }
      break;
  }
  // A failed video left no pause to wait for, so the mark goes now; after the other results
  // DecideReward settles it.
  if (result == engine::VideoAdResult::Failed) MarkPauseByAd(false);
  // Skipped and Failed leave finished unset and so end as interrupted; Finished ends as completed.
  Instance_OnAdRewarded();
  Invoke("Loadbanner", kBannerAfterFallback);
}

void AdManager::HandleShowResultFull(engine::VideoAdResult result) {
  switch (result) {
    case engine::VideoAdResult::Failed:
      engine::Log::Error("Video failed to show");
      MarkPauseByAd(false);
      break;
    case engine::VideoAdResult::Skipped:
      engine::Log::Warning("Video was skipped - Do NOT reward the player");
      break;
    case engine::VideoAdResult::Finished:
      engine::Log::Info("Video completed - Offer a reward to the player");
      break;
  }
  // Only an interstitial the player saw and closed is over; one that never showed is not.
  if (result != engine::VideoAdResult::Failed)
    if (auto* relay = GUIEventHandler::Instance()) relay->InterstitialCompleted();
  // Same delay as for the client's interstitials, so a resume after the video still finds the
  // mark.
  Invoke("SettlePauseByAd", kRewardNoticeDelay);
  Invoke("Loadbanner", kBannerAfterFallback);
}

void AdManager::TryDisplayBannerAd() {
  engine::Log::Info("Ads: " + banner_id);
  if (!AdsRemoved()) Loadbanner();
}

void AdManager::Loadbanner() {
  auto* policy = AdController::Instance();
  // Checked again although TryDisplayBannerAd has asked already: the delayed calls after a
  // fallback video come straight here, and ads may have been removed in the meantime.
  if (AdsRemoved() || !policy || !policy->ShouldShowBannerAD() || !configclient_) return;
  configclient_->ShowBanner(0, BannerPosition::Bottom);
}

void AdManager::TryResetBannerPosition() { DelayResetBannerPosition(1); }

void AdManager::DelayResetBannerPosition(float delay) { StartCoroutine(DelayResetBannerPositionCo(delay)); }

engine::Routine AdManager::DelayResetBannerPositionCo(float delay) {
  co_await engine::WaitForSeconds{delay};
  // The client is looked at after the wait, not before it, so the banner is placed with the state
  // of that moment.
  if (configclient_) configclient_->ShowBanner(0, BannerPosition::Bottom);
}

void AdManager::RemoveBannerAd() {
  // Hides the banner through the client, which itself stays in use for rewarded videos.
  if (configclient_) configclient_->SetBannerVisibility(false);
}

void AdManager::hideVideoBtn() {
  // Hidden only until the next checkVideo, which sets the button's state anew.
  if (videoBtn) videoBtn->SetActive(false);
}

void AdManager::checkVideo() {
  if (videoBtn) videoBtn->SetActive(isRewardADReady() && ApplicationSceneManager::inGameFlag);
  // Queues its own next run, so the one call in Awake keeps the button in step with whether a
  // video is ready and a game is on. It repeats without a button too.
  Invoke("checkVideo", kCheckVideoEvery);
}

}  // namespace game
