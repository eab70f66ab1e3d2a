#pragma once
// The play screen's event hub: every moment of a turn (a letter picked, the finger lifted, a word
// found, a hint used, the level finished) is raised here and heard by whoever subscribed.
//
// Handlers run synchronously in list order inside the raise call; nested raises finish before the
// outer event's next handler runs. When it starts, the hub wires a fixed set of handlers of other
// singletons, in a fixed order (see Start).
//
// Signatures chosen here: letters travel as WordGestureReceiver*, trace points as engine::Vec3 in
// the wheel area's local space.

#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/SingleInstance.h"

namespace game {

class WordGestureReceiver;

class GameEventController : public engine::SingleInstance<GameEventController> {
 public:
  engine::Signal<GameEventController> onWordCollectCompleted;
  engine::Signal<GameEventController, std::int32_t> onPickupStarWord;  // wordLength; nobody raises or hears it
  engine::Signal<GameEventController> onWordReveal;
  engine::Signal<GameEventController> onBonusWordReveal;
  engine::Signal<GameEventController> onLevelCompleted;
  engine::Signal<GameEventController> onBeforeGotoNextLevel;
  engine::Signal<GameEventController> afterAddWordAnimation;
  engine::Signal<GameEventController, WordGestureReceiver*> onAddWord;
  engine::Signal<GameEventController> onFingerLeftScreen;
  engine::Signal<GameEventController> onCleanAllSelectWord;
  engine::Signal<GameEventController, std::int32_t> onRemoveSelectWordAtIndex;  // idx into the picked letters
  engine::Signal<GameEventController, engine::Vec3, bool> onAddAnchorPoint;     // point, isMousePosition
  engine::Signal<GameEventController, engine::Vec3> onUpdateLastAnchorPoint;
  engine::Signal<GameEventController, bool> onRemoveAnchorPoint;  // atLastIndex
  engine::Signal<GameEventController> OnFailToHint;
  engine::Signal<GameEventController> onPlayerUseHint;
  engine::Signal<GameEventController> onOneWordToGo;

  // Notices of the screens around the play components, which hear them here: the play screen's
  // view controller (about to appear or disappear, shuffle tapped) and the main view controller
  // (a pop-up page in front, or none any more).
  engine::Signal<GameEventController> onPlayViewWillAppear;
  engine::Signal<GameEventController> onPlayViewWillDisappear;
  engine::Signal<GameEventController> onShuffle;
  engine::Signal<GameEventController> onPopupViewOnScreen;
  engine::Signal<GameEventController> onPopupViewClear;
  // Requests of the play components to the scene manager, which subscribes at the hub's start: a
  // word is flying (scene switches are refused until it stops), and "SwitchToCompleteGameScene"
  // to run once, the given seconds from now.
  engine::Signal<GameEventController> onWordFlying;
  engine::Signal<GameEventController> onWordStopFlying;
  engine::Signal<GameEventController, float> onSwitchToCompleteGameScene;

  void Start() override;

  void WordCollectCompleted() { onWordCollectCompleted.Raise(); }
  void PickupStarWord(std::int32_t wordLength) { onPickupStarWord.Raise(wordLength); }
  void WordReveal() { onWordReveal.Raise(); }
  void BonusWordReveal() { onBonusWordReveal.Raise(); }
  void LevelCompleted() { onLevelCompleted.Raise(); }
  void BeforeGoToNextLevel() { onBeforeGotoNextLevel.Raise(); }
  // The delay is accepted for the callers' sake; the handlers run at once.
  void OnAddWordAnimationComplete(float /*delay*/) { afterAddWordAnimation.Raise(); }
  void InvokeAfterAddWordAnimation() { afterAddWordAnimation.Raise(); }
  void AddWord(WordGestureReceiver* wordReceiver) { onAddWord.Raise(wordReceiver); }
  // The judgement runs inside the first event, so the trace is cleared only after it.
  void FingerLeftScreen() {
    onFingerLeftScreen.Raise();
    onCleanAllSelectWord.Raise();
  }
  void CleanAllAnchorPoints() { onCleanAllSelectWord.Raise(); }
  void RemoveAnchorPointAtIndex(std::int32_t idx) { onRemoveSelectWordAtIndex.Raise(idx); }
  void AddAnchorPoint(engine::Vec3 anchorPoint, bool isMousePosition) {
    onAddAnchorPoint.Raise(anchorPoint, isMousePosition);
  }
  void UpdateLastAnchorPoint(engine::Vec3 newPoint) { onUpdateLastAnchorPoint.Raise(newPoint); }
  void RemoveAnchorPoint(bool atLastIndex) { onRemoveAnchorPoint.Raise(atLastIndex); }
  void FailToHint() { OnFailToHint.Raise(); }
  void PlayerUseHint() { onPlayerUseHint.Raise(); }
  void OneWordToGo() { onOneWordToGo.Raise(); }

  void PlayViewWillAppear() { onPlayViewWillAppear.Raise(); }
  void PlayViewWillDisappear() { onPlayViewWillDisappear.Raise(); }
  void Shuffle() { onShuffle.Raise(); }
  void PopupViewOnScreen() { onPopupViewOnScreen.Raise(); }
  void PopupViewClear() { onPopupViewClear.Raise(); }
  void WordFlying() { onWordFlying.Raise(); }
  void WordStopFlying() { onWordStopFlying.Raise(); }
  void SwitchToCompleteGameScene(float delay) { onSwitchToCompleteGameScene.Raise(delay); }

  // Places in the start-up wiring for the handlers of components that come with the screens: the
  // main view controller, the guide controller, analytics and the scene manager. Such a component
  // adds a handler to its place when it is created (and removes it when destroyed); the hub raises
  // every place at its turn while it starts, and the handler subscribes the component's method to
  // the hub event named, so the fixed order holds whoever arrives later.
  struct LaterWiring {
    using Place = engine::Signal<GameEventController, GameEventController&>;
    Place showBonusWordBtn;              // onBonusWordReveal: UIViewController.ShowBonusWordBtn
    Place showIAPViewOnCoinNotEnough;    // OnFailToHint: UIViewController.ShowIAPViewOnCoinNotEnough
    Place guideOnBonusWordReveal;        // onBonusWordReveal: GuideViewController.onBonusWordReveal
    Place disableButtonOnGameComplete;   // onWordCollectCompleted: UIViewController.disableButtonOnGameComplete
    Place reportHintUse;                 // onPlayerUseHint: AnalyticsManager.ReportHintUse
    Place sceneManagerOnLevelCompleted;  // onWordCollectCompleted: ApplicationSceneManager.OnLevelCompleted,
                                         // then its word-flying and scene-switch requests
  };

  static LaterWiring& Later();
};

}  // namespace game
