#pragma once
// Notices of the play screen's view controller and the main view controller that the wheel, the
// swipe components and the trace line listen to, next to those in ScreenHooks. Their owners raise
// them: the play screen's view controller (about to appear, shuffle tapped) and the main view
// controller (every pop-up closed). Until those land, the play screen stand-in raises the first two.

#include "engine/core/Event.h"

namespace game {

class PlayScreenNotices {
 public:
  static engine::Event<>& PlayViewWillAppear();  // PlayGameViewController.onViewWillAppear
  static engine::Event<>& Shuffle();             // PlayGameViewController.handleShuffleEvent
  static engine::Event<>& PopupViewClear();      // UIViewController.onPopupViewClear
};

}  // namespace game
