#pragma once
// The ad screen of a platform whose ad services have no screen of their own (the desktop): the
// game draws their ads in a layer over everything. An interstitial is a full-screen house ad for
// one of the game's own features, with an "Ad" label and a close button that appears after a few
// seconds; a rewarded video is a full-screen card with a countdown bar (closing it before the end
// forgoes the reward); the banner is a strip at the bottom as tall as layouts leave for it.
//
// While a full-screen ad shows, the game underneath is paused as on a phone: every component gets
// the application pause, the game's clock stops, and only the ad takes taps and the back key.

#include <functional>
#include <string>
#include <vector>

#include "engine/device/AdServices.h"
#include "engine/scene/SingleInstance.h"

namespace engine {
class View;
class Image;
class Text;
}  // namespace engine

namespace game {

class AdOverlay : public engine::SingleInstance<AdOverlay>, public engine::AdScreen {
 public:
  // One house ad: what the interstitial promotes.
  struct HouseAd {
    std::string title;
    std::string body;
    std::string picture;  // resource path
  };

  // Scene data.
  engine::View* interstitial = nullptr;
  engine::View* interstitialClose = nullptr;
  engine::View* interstitialWaitView = nullptr;
  engine::Text* interstitialWait = nullptr;  // the seconds left before the close button
  engine::Text* interstitialTitle = nullptr;
  engine::Text* interstitialBody = nullptr;
  engine::Image* interstitialPicture = nullptr;
  engine::Text* interstitialSource = nullptr;
  engine::View* video = nullptr;
  engine::Image* videoBar = nullptr;
  engine::Text* videoTime = nullptr;
  engine::Text* videoStatus = nullptr;
  engine::View* videoClose = nullptr;
  engine::View* videoFinish = nullptr;  // test mode: ends the video as watched
  engine::Text* videoSource = nullptr;
  engine::View* banner = nullptr;
  engine::Text* bannerSource = nullptr;
  std::vector<HouseAd> houseAds;

  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

  bool ShowFullScreen(const engine::AdScreenRequest& request, std::function<void(bool)> done) override;
  void SetBanner(bool visible, const std::string& source) override;

  // Bound to the buttons.
  void CloseInterstitial();
  void CloseVideo();
  void FinishVideoNow();

  // "interstitial", "video" or "none".
  std::string Showing() const;
  bool BannerVisible() const;
  float BannerHeight() const;
  int houseAdIndex() const { return nextHouseAd_; }

 private:
  void Cover(bool paused);
  void End(bool watched);
  void Refresh();
  engine::Routine Run();

  engine::AdScreenRequest request_;
  std::function<void(bool)> done_;
  bool showing_ = false;
  double elapsed_ = 0;
  bool videoEnded_ = false;
  float savedTimeScale_ = 1;
  int nextHouseAd_ = 0;
  std::string statusEarned_, statusForgoes_, statusWatch_;
};

}  // namespace game
