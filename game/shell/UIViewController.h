#pragma once
// The layer over all five screens: the toolbar of animated buttons, the stack of pop-up pages, the
// pop-ups shown at launch and when a level starts, the bottom bar's layout around the banner, and
// the coin shower after a purchase. Toolbar taps go to the presented screen's state machine
// through the toolbar interfaces, so one toolbar serves every screen.
//
// Scene data: ButtonAnimationController (slots 0 to 6; 4 shuffle, 5 hint, 6 bonus words), the
// pages (a page left empty makes its open action do nothing), the coin shower's views and
// BottomViewRect.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/SingleInstance.h"
#include "engine/tween/Tweens.h"
#include "game/shell/SceneType.h"
#include "game/shell/ToolbarInterfaces.h"

namespace engine {
class Canvas;
class View;
enum class DayOfWeek;
}  // namespace engine

namespace game {

class GameEventController;
class UIViewAnimatableButton;

class UIViewController : public engine::SingleInstance<UIViewController> {
 public:
  static constexpr int kSlotCount = 7;
  static constexpr int kShuffleSlot = 4;
  static constexpr int kHintSlot = 5;
  static constexpr int kBonusWordSlot = 6;
  static constexpr int kInvisibleLayer = 8;
  static constexpr int kUILayer = 5;
  static constexpr float kGameCompleteButtonPause = 1.25f;
  static constexpr int kGuideSortingOrder = 12;
  static inline const std::string LastXLevelsKey = "lastxLevelLessThanParticularValue";

  bool displayedOnsaleThisLaunch = false;
  std::array<UIViewAnimatableButton*, kSlotCount> ButtonAnimationController{};
  std::array<std::vector<int>, kSceneTypeCount> ButtonIndexArrayForScene;
  std::vector<IPopupView*> currentPresendingViewStack;
  std::vector<engine::View*> currentPresendingViewObjectStack;
  engine::Signal<UIViewController> onPopupViewClear;
  engine::Signal<UIViewController> onPopupViewOnScreen;
  bool lastchecksaleflag = false;
  engine::View* dailyRewardPanel = nullptr;
  engine::View* onSaleViewObject = nullptr;
  bool buttonCanResponse = true;
  engine::View* simpleDictionary = nullptr;
  engine::View* settingPage = nullptr;
  engine::View* IAPPage = nullptr;
  engine::View* MainDictionaryPage = nullptr;
  engine::View* BonusWordDictionaryPage = nullptr;
  engine::View* rateView = nullptr;
  engine::Signal<UIViewController> beforeScreenShot;
  engine::Signal<UIViewController> afterScreenShot;
  engine::Signal<UIViewController> afterScreenShotFileCreate;
  engine::View* coinGeneratePlace = nullptr;
  std::string coinTemplate;
  float CoinAnimationDuration = 0.5f;
  engine::View* coinTarget = nullptr;
  engine::View* BottomViewRect = nullptr;

  UIViewController();
  ~UIViewController() override;
  void Awake() override;
  void Start() override;

  // Toolbar actions.
  void GoBack();
  void InviteFriends();
  void ShuffleWord();
  void TakeTheHint();
  void PlayRewardVideo();
  void CheckBonusWord();
  void OpenSettingPage();
  void OpenIAP();
  void ShowIAPViewOnCoinNotEnough();
  void OpenMainDictionary();
  void OpenSimpleDictionary();
  void OpenBonusWordDictionary();
  void DisplayRateView();
  void OpenDictionary() {}
  void PointerDown() {}
  void PointerUp() {}
  void PointerClick() {}
  void SendEmail() {}

  // Tap gate.
  void DisableButtonFor(float delay);
  void EnableButton() { buttonCanResponse = true; }
  void disableButtonOnGameComplete() { DisableButtonFor(kGameCompleteButtonPause); }

  // Toolbar slots.
  void ShowBonusWordBtn();
  void HideBonusWordBtn();
  void PrepareForView(SceneType sourceViewType, SceneType destinationViewType);

  // Pop-up stack.
  void PushViewToPresendingStack(engine::View* go);
  void PopViewFromPresendingStack();
  void PopPresendingViewMatchView(engine::View* go);
  void HideForegroundPopView();
  void ShowForegroundPopView();
  bool TryHidePresendingView();
  // Takes every entry of go's page off the stack, wherever it lies, and closes the page; the
  // pages above and below stay open. A page closed from the top brings the next one to the front.
  void ClosePage(engine::View* go);
  // Takes go's entries off the stack without closing the page (a page that finished closing).
  void RemovePageEntries(engine::View* go);

  // Launch pop-ups and offers.
  void TryShowPopupViewOnLaunch();
  bool isPopupViewAboutToShow();
  // Opens the gift box over home; from another screen it waits until home shows again.
  void ShowDailyReward();
  void OnSalePopupCheckOnLaunch();
  void OnSalePopupCheckOnLevelStart();
  void ShowOnSaleView();
  int lastXLevels() const;
  void SetlastXLevels(int value);
  static int dayOfWeekIndex(engine::DayOfWeek dow);

  // Purchase coin shower.
  void PlayCoinAnimation();

  // Bottom bar.
  void handleBannerAdLayout();
  void layoutBottomViewRect();

  void HandleSendEmail(std::function<void()> beforeScreenShotHandler, std::function<void()> afterScreenHandler,
                       std::function<void()> afterFileCreateHandler);

  // Guide reactions.
  void OnGuideViewPresent(const std::string& type);
  void OnGuideViewDismiss(const std::string& type);

 private:
  UIViewAnimatableButton* Slot(int index) const;
  void AnnounceCount();
  // Erases go's entries from both stacks; true when one of them was on top.
  bool RemoveEntries(engine::View* go);
  void AnnouncePopupViewOnScreen();
  void AnnouncePopupViewClear();
  static bool Open(engine::View* page);
  static void SetPointerTarget(engine::View* view, bool on);
  void RaiseSlotForGuide(int slot, bool raise);
  engine::Routine WaitForConfigThenLayout();

  bool dailyRewardWaitsForHome_ = false;

  struct GuideLayer {
    engine::Canvas* canvas = nullptr;
    bool added = false;
    bool previousEnabled = false;
    bool previousOverride = false;
    int previousOrder = 0;
  };
  std::array<GuideLayer, kSlotCount> guideLayers_{};
};

}  // namespace game
