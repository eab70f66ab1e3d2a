#pragma once
// Two platform services the ad front uses besides the native mediation library: the fallback video
// ad service (named placements, a result per show) and the ad screen, on which a platform without
// ad activities of its own shows its ads (the game draws it in a layer over everything).
//
// Both are called on the main thread and call back on the main thread.

#include <functional>
#include <string>

namespace engine {

enum class VideoAdResult { Failed, Skipped, Finished };

class VideoAdService {
 public:
  virtual ~VideoAdService() = default;
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  // The default placement (an interstitial video that may be skipped) and a named one.
  virtual bool IsReady() = 0;
  virtual bool IsReady(const std::string& placement) = 0;
  // An empty placement is the default one. done runs once, on the main thread.
  virtual void Show(const std::string& placement, std::function<void(VideoAdResult)> done) = 0;
  // The game's frame clock (unscaled seconds), once per frame.
  virtual void Tick(double /*seconds*/) {}

  static void Install(VideoAdService* service);
  static VideoAdService* Get();
};

// What an ad screen shows.
struct AdScreenRequest {
  enum class Kind { Interstitial, RewardedVideo };
  Kind kind = Kind::Interstitial;
  std::string source;         // which service or network serves it (shown small, for testers)
  double closeDelay = 3;      // seconds before the interstitial's close button appears
  double videoSeconds = 15;   // length of a video
  bool testControls = false;  // test mode: a control that ends the video as watched
};

class AdScreen {
 public:
  virtual ~AdScreen() = default;
  // Covers the game with the ad; done(watchedToTheEnd) runs once on the main thread when the player
  // closes it. False when the screen cannot show it now (another ad is showing).
  virtual bool ShowFullScreen(const AdScreenRequest& request, std::function<void(bool)> done) = 0;
  // The banner strip at the bottom of the screen.
  virtual void SetBanner(bool visible, const std::string& source) = 0;

  static void Install(AdScreen* screen);
  static AdScreen* Get();
};

}  // namespace engine
