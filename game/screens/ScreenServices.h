#pragma once
// The screens' calls into services that come with later parts of the game (the ad policy, the ad
// front and the purchase handler), as slots the service fills when it is created. An empty slot
// does nothing, so the screens run without them (the shell's own calls are in ShellServices).
//
//   ScreenServices::TryShowInterstitalAD = [] { AdController::Instance()->TryShowInterstitalAD(); };

#include <functional>

namespace game {

class ScreenServices {
 public:
  // Ad policy: AdController.TryShowInterstitalAD (after a level completion).
  static inline std::function<void()> TryShowInterstitalAD;
  // Ad front: AdManager.showInterstitialAd when one is ready (the developer panel).
  static inline std::function<void()> ShowInterstitialAdIfReady;
  // Purchase handler: toggles GUIIAPHandler.testIAP (the developer panel).
  static inline std::function<void()> ToggleTestIAP;

  static void Call(const std::function<void()>& f) {
    if (f) f();
  }
  static void Reset() {
    TryShowInterstitalAD = nullptr;
    ShowInterstitialAdIfReady = nullptr;
    ToggleTestIAP = nullptr;
  }
};

}  // namespace game
