#pragma once
// The types a tutorial guide announces when it comes up and goes away (GUIEventHandler's
// onGuideViewPresent / onGuideViewDismiss). The play components pause or adapt by these names.

#include <string>

namespace game {

// A scope for the names (GuideType::FirstEnterGame1), never made.
struct GuideType {
  GuideType() = delete;

  static inline const std::string FirstEnterGame1 = "FirstEnterGame1";  // the hand that swipes the first word
  static inline const std::string FirstEnterGame2 = "FirstEnterGame2";  // the second play guide
  static inline const std::string ShuffleHint = "ShuffleHint";
  static inline const std::string FirstMeetStarWord = "FirstMeetStarWord";
  static inline const std::string FirstFoundBonusWord = "FirstFoundBonusWord";
  // The notes the player answers before anything else: the first finished chapter and the offer
  // to remove the ads. Like the guides above they hold the wheel, the keyboard and the toolbar.
  static inline const std::string FirstCompleteOneSeries = "FirstCompleteOneSeries";
  static inline const std::string RemoveAd = "RemoveAd";

  // The two play guides teach the swipe itself, so swiping stays on under them.
  static bool FirstPlayGuide(const std::string& type) { return type == FirstEnterGame1 || type == FirstEnterGame2; }
};

}  // namespace game
