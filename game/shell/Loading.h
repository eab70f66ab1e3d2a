#pragma once
// The loading screen of the first scene: it shows the background of the level the player will
// play next, counts a game opening, starts the configuration fetch (which starts the player-data
// pull too), and fills a progress bar by 1/60 every step while they run. Once both start-up tasks
// have ended and the configuration is initialised, the bar fills up and "Scene/main" loads.

#include "engine/scene/Component.h"

namespace engine {
class Image;
class View;
}  // namespace engine

namespace game {

class Loading : public engine::Component {
 public:
  static inline const char* kMainScene = "Scene/main";
  static constexpr float kStep = 1.f / 60.f;
  static constexpr float kStepSeconds = 0.1f;
  static constexpr float kFinalFillSeconds = 0.5f;
  // Past this much waiting (a server that never answers), the closing fill has had its time
  // already: the bar fills in one step and the main scene loads, so the two waits overlap.
  static constexpr float kLongWaitSeconds = 1.0f;

  engine::Image* loadingprocess = nullptr;  // the bar's fill
  engine::View* canvas = nullptr;           // the loading screen's layer
  engine::Image* bgimg = nullptr;           // its background picture
  static inline float currentprogress = 0;
  static inline int completeflag = 0;
  static inline int initflag = 0;

  Loading();
  ~Loading() override;
  void Awake() override;
  void Start() override;

  void showProgress();
  void loadToHome();
  void ondownload(float progress);
  // Switches to home and removes the loading layer (for a main scene that is already loaded).
  void loadToHomeDelay();

 private:
  void Unsubscribe();
  engine::Connection initHandler_;
  engine::Connection taskHandler_;
  bool loading_ = false;
  double startedAt_ = 0;
};

}  // namespace game
