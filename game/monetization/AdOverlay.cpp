/*
 * Runs one full-screen ad at a time: ShowFullScreen stores the request and its callback, fills the
 * views, stops the game through Cover and starts Run, which advances elapsed_ and redraws through
 * Refresh each frame. The close buttons, the back key and the test button lead to End, which hides
 * the ad, resumes the game and then reports whether the ad was watched. showing_ guards these
 * steps, so a late tap or a second request during an ad has no effect. The banner takes its own
 * path through SetBanner and does not depend on showing_.
 */
#include "game/monetization/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/draw/Drawables.h"
#include "engine/input/Input.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "game/monetization/AdManager.h"
#include "game/screens/ScreenTexts.h"
#include "game/state/GameData.h"

namespace game {
namespace {

// Rounds up, so 2.1 s left reads "3" and "0" appears only once the time is up; negative values
// count as 0.
std::string Seconds(double s) { return std::to_string(static_cast<int>(std::ceil(std::max(0.0, s)))); }

}  // namespace

void AdOverlay::Awake() { engine::AdScreen::Install(this); }

void AdOverlay::OnDestroy() {
  // Another overlay may have installed itself since, and its registration must stay.
  if (engine::AdScreen::Get() == this) engine::AdScreen::Install(nullptr);
  // Destroyed in the middle of an ad, the overlay still has to give the game its clock back, or it
  // would stay paused.
  if (showing_) Cover(false);
}

bool AdOverlay::ShowFullScreen(const engine::AdScreenRequest& request, std::function<void(bool)> done) {
  // A refused request leaves the running ad and its callback untouched, and the new callback is
  // not called.
  if (showing_) return false;
  request_ = request;
  done_ = std::move(done);
  showing_ = true;
  elapsed_ = 0;
  videoEnded_ = false;
  const bool isVideo = request.kind == engine::AdScreenRequest::Kind::RewardedVideo;
  if (!isVideo && !houseAds.empty()) {
    // House ads take turns: with three ads and index 2, the third shows and the index wraps to 0.
    // The modulo on reading keeps the index in range if the public list has become shorter.
    const HouseAd& ad = houseAds[static_cast<std::size_t>(nextHouseAd_) % houseAds.size()];
    nextHouseAd_ = (nextHouseAd_ + 1) % static_cast<int>(houseAds.size());
    if (interstitialTitle) interstitialTitle->SetText(ad.title);
    if (interstitialBody) interstitialBody->SetText(ad.body);
    if (interstitialPicture) interstitialPicture->SetSprite(ad.picture);
  }
  // The texts of the content language, read once an ad shows (the language file is in by then).
  statusEarned_ =
      ScreenTexts::LocalizedOr(GameData::language_video_reward_earned, "Reward earned! Close to collect it.");
  statusForgoes_ = ScreenTexts::LocalizedOr(GameData::language_video_close_forgoes, "Closing now forgoes the reward");
  statusWatch_ = ScreenTexts::LocalizedOr(GameData::language_video_watch_to_end, "Watch to the end for your reward");
  if (interstitialSource)
    interstitialSource->SetText(ScreenTexts::LocalizedOr(GameData::language_house_ad, "House ad") + " - " +
                                request.source);
  if (videoSource)
    videoSource->SetText(ScreenTexts::LocalizedOr(GameData::language_video_ad, "Video ad") + " - " + request.source);
  if (videoFinish) videoFinish->SetActive(isVideo && request.testControls);
  if (interstitial) interstitial->SetActive(!isVideo);
  if (video) video->SetActive(isVideo);
  // Sets the buttons and texts for zero elapsed time before the first frame, so nothing left over
  // from the previous ad shows.
  Refresh();
  Cover(true);
  StartCoroutine(Run());
  engine::Log::Info(std::string("Ad screen: ") + (isVideo ? "rewarded video" : "interstitial") + " from " +
                    request.source);
  return true;
}

// The phone's ad activity covers the game: it pauses and its clock stops until the ad is gone.
void AdOverlay::Cover(bool paused) {
  // Calls must come in pairs: a second Cover(true) would save the scale 0, and the game would stay
  // stopped after the ad. The showing_ checks in the callers prevent that.
  auto* world = engine::World::Current();
  if (paused) {
    savedTimeScale_ = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
    if (world) world->SetPaused(true);
  } else {
    engine::Time::SetTimeScale(savedTimeScale_);
    if (world) world->SetPaused(false);
  }
}

engine::Routine AdOverlay::Run() {
  while (showing_) {
    // Cover has set the time scale to 0, so only the unscaled time still moves the countdown.
    elapsed_ += engine::Time::unscaledDeltaTime();
    Refresh();
    co_await engine::NextFrame{};
  }
}

void AdOverlay::Refresh() {
  const bool isVideo = request_.kind == engine::AdScreenRequest::Kind::RewardedVideo;
  const bool closable = elapsed_ >= request_.closeDelay;
  if (!isVideo) {
    if (interstitialClose) interstitialClose->SetActive(closable);
    if (interstitialWaitView) interstitialWaitView->SetActive(!closable);
    if (interstitialWait) interstitialWait->SetText(Seconds(request_.closeDelay - elapsed_));
    return;
  }
  // The lower bound keeps the division for the bar away from zero. With a length of 30 s, a close
  // delay of 5 s and 12 s elapsed, the bar stands at 0.4, the time reads "18 s" and the close
  // button shows with the forgoes text.
  const double length = std::max(0.1, request_.videoSeconds);
  if (elapsed_ >= length) videoEnded_ = true;
  if (videoBar) videoBar->SetFillAmount(static_cast<float>(std::min(1.0, elapsed_ / length)));
  if (videoTime) videoTime->SetText(videoEnded_ ? std::string() : Seconds(length - elapsed_) + " s");
  if (videoStatus) videoStatus->SetText(videoEnded_ ? statusEarned_ : (closable ? statusForgoes_ : statusWatch_));
  // A video shorter than the close delay can still be closed once it has ended.
  if (videoClose) videoClose->SetActive(closable || videoEnded_);
}

// After every Update: the game's own back-key handling has seen the key while still paused.
void AdOverlay::LateUpdate() {
  if (!showing_ || !engine::Input::GetKeyDown(engine::Key::Back)) return;
  // The back key closes the ad once its close button shows, as on a phone.
  if (request_.kind == engine::AdScreenRequest::Kind::RewardedVideo) {
    if (videoClose && videoClose->ActiveSelf()) CloseVideo();
  } else if (interstitialClose && interstitialClose->ActiveSelf()) {
    CloseInterstitial();
  }
}

void AdOverlay::CloseInterstitial() {
  if (showing_ && request_.kind == engine::AdScreenRequest::Kind::Interstitial) End(true);
}

void AdOverlay::CloseVideo() {
  // The reward depends on videoEnded_, which Refresh sets once the full length has elapsed.
  if (showing_ && request_.kind == engine::AdScreenRequest::Kind::RewardedVideo) End(videoEnded_);
}

void AdOverlay::FinishVideoNow() {
  if (!showing_ || request_.kind != engine::AdScreenRequest::Kind::RewardedVideo || !request_.testControls) return;
  elapsed_ = request_.videoSeconds;
  videoEnded_ = true;
  End(true);
}

void AdOverlay::End(bool watched) {
  showing_ = false;
  // Without this, a callback that opens the next ad could leave the old Run alive beside the new
  // one, and the countdown would go at double speed.
  StopAllCoroutines();
  if (interstitial) interstitial->SetActive(false);
  if (video) video->SetActive(false);
  Cover(false);
  engine::Log::Info(std::string("Ad screen: closed") + (watched ? "" : " early"));
  // The callback runs last and from a local: by then the overlay is idle, so the callback may call
  // ShowFullScreen again, and the done_ stored there is not overwritten.
  auto done = std::move(done_);
  done_ = nullptr;
  if (done) done(watched);
}

void AdOverlay::SetBanner(bool visible, const std::string& source) {
  // An empty source keeps the label of the previous banner.
  if (bannerSource && !source.empty())
    bannerSource->SetText(ScreenTexts::LocalizedOr(GameData::language_ad_label, "Ad") + " - " + source);
  if (banner) {
    if (visible) {
      // The height is measured anew at each showing, while the width stays as the scene set it.
      const float h = BannerHeight();
      banner->SetSizeDelta({banner->SizeDelta().x, h});
    }
    banner->SetActive(visible);
  }
}

std::string AdOverlay::Showing() const {
  if (!showing_) return "none";
  return request_.kind == engine::AdScreenRequest::Kind::RewardedVideo ? "video" : "interstitial";
}

bool AdOverlay::BannerVisible() const { return banner && banner->ActiveSelf(); }

float AdOverlay::BannerHeight() const {
  if (auto* manager = AdManager::Instance()) return manager->UIBannerAdHeight();
  // With no AdManager in the scene, the height is that of a 1080 x 1920 screen at 160 dpi.
  return AdManager::BannerHeightFor(1080, 1920, 160);
}

}  // namespace game
