#pragma once
// The device back key on every screen, the short back-key pause after each screen switch, and the
// application going to the background, coming back and quitting (local reminders, the pause
// interstitial, the banner).
//
// Back key, in this order: nothing while disableEscape is set; an open pop-up page closes (only
// the top one); nothing once the level's last answer is matched; else the presented screen's back.

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/scene/SingleInstance.h"
#include "game/shell/SceneType.h"

namespace engine {
class View;
}

namespace game {

class ApplicationController : public engine::SingleInstance<ApplicationController> {
 public:
  static constexpr float kEscapePauseSeconds = 0.7f;

  engine::Signal<ApplicationController> onApplicationQuitAction;
  engine::Signal<ApplicationController> onApplicationPauseAction;
  static inline bool AboutToQuit = false;
  engine::Signal<ApplicationController> onDisableEscapeValueChanged;
  engine::View* shownView = nullptr;
  bool didshow = false;
  // Set just before the game itself sends the player out (an ad, a purchase, the store page, the
  // mail app), so the return shows no pause interstitial.
  bool applicationPauseByAd = false;
  std::int32_t pauseCnt = 0;

  ApplicationController();
  ~ApplicationController() override;

  // Off while the pause after a switch runs or while any view holds it off.
  bool disableEscape() const { return _disableEscape || escapeHolds_ > 0; }
  // The pause after a switch (set and cleared by the switch's timer).
  void SetDisableEscape(bool value);
  void EnableEscape() { SetDisableEscape(false); }
  // A view that keeps the back key off while shown: one hold per view, so neither the end of the
  // pause nor another such view going away turns the key back on under it.
  void HoldEscape();
  void ReleaseEscape();
  // Bound to controls in the scene data.
  void Close();
  void Cancel();
  void ShowQuitAlertView() {}

  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  void OnPresentingSceneChange(SceneType source, SceneType destination);

  bool _disableEscape = false;
  int escapeHolds_ = 0;
};

}  // namespace game
