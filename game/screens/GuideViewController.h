#pragma once
// The tutorial guides: overlay views on the guide canvas that teach the game (the hand that swipes
// the first words of level 1, the shuffle and hint buttons, the first bonus and challenge words,
// the first finished series, the remove-ads offer, the free-coins video panel). It decides the
// once-only triggers with flags in the preference store and takes the play guides down whenever
// the play screen leaves or the level changes, so that no requested word outlives its guide.
//
// Scene data: guideCanvas (the layer the guides are shown in).

#include <string>

#include "engine/scene/SingleInstance.h"

namespace engine {
class View;
}

namespace game {

class GuideViewController : public engine::SingleInstance<GuideViewController> {
 public:
  static inline const std::string useShuffleOrHintGuideViewPath = "GuideView/Prefabs/UseShuffleOrHintGuide";
  static inline const std::string rewardVideoViewPath = "GuideView/Prefabs/FreeCoinsRewardVideoPanel";
  static inline const std::string firstMeetStarWordViewPath = "GuideView/Prefabs/ChallengeWordFirstFoundGuide";
  static inline const std::string firstFoundBonusWordViewPath = "GuideView/Prefabs/BonusWordFirstFoundGuide";
  static inline const std::string PlayGuideView_1Path = "GuideView/Prefabs/FirstEnterGame";
  static inline const std::string PlayGuideView_2Path = "GuideView/Prefabs/FirstEnterGame_2";
  static inline const std::string FirstCompleteOneSeriesViewPath = "GuideView/Prefabs/FirstCompleteOneSeries";
  static inline const std::string RemoveAdViewPath = "GuideView/Prefabs/RemoveAdPanel";

  // Once-only flags (integer 1; their presence is what counts).
  static inline const std::string FirstPlayKey = "First_Play_Level_1";
  static inline const std::string FirstBonusWordKey = "First_onBonusWordReveal";
  static inline const std::string FirstSeriesKey = "first_FinishSeries_AtChapterSelectPage";
  static inline const std::string FirstInterstitialKey = "First_Close_interstitial_ad";
  static inline const std::string ShuffleHintKey = "First_Use_Shuffle_Or_Hint";
  static inline const std::string FirstStarWordKey = "First_Meet_Star_Word";

  static constexpr float kPlayGuideDelay = 0.6f;
  static constexpr float kSeriesDelay = 0.5f;
  static constexpr float kRemoveAdDelay = 0.2f;
  // The shuffle and hint buttons are explained on the first entry into this level (the player has
  // met a few wheels by then and may be stuck for the first time).
  static constexpr int kShuffleHintLevel = 3;
  // The finished-series note is for the first chapter (levels 1-5): finishing it moves the
  // furthest level to 6, so the note shows up to there; a first notice later uses the chance up.
  static constexpr int kSeriesGuideUpToLevel = 6;

  engine::View* guideCanvas = nullptr;
  engine::View* rewardVideoPanel = nullptr;

  GuideViewController();
  ~GuideViewController() override;
  void Start() override;
  void OnApplicationQuit() override;

  void ShowPlayGuideView_1();
  void ShowPlayGuideView_2();
  void ShowUseShuffleOrHintGuideView();
  void ShowFirstMeetStarWordView();
  void ShowFirstFoundBonusWordView();
  void ShowFirstCompleteOneSeriesView();
  void ShowRemoveAdView();
  void ShowRewardVideoPanel();
  // Destroys the first guide on the canvas, if there is one.
  void DestroyGuideView();
  // The guide on the canvas, or null.
  engine::View* CurrentGuide() const;

  void onEnterPlayGameView();
  void onBonusWordReveal();
  void onFinishSeriesAtChapterSelectPage();
  void onInterstitialCompleted();

  // A play guide saw its word swiped: the first hands over to the second while the second word is
  // still to find; the second ends the tutorial.
  void OnPlayGuideDone(bool second);

 private:
  engine::View* Present(const std::string& path);
  void OnPlayViewLeaving();
  void ClearRequestedWord();
  // Which play guide level 1 needs now: 1, 2 or 0 for none.
  int PlayGuideNeeded() const;
  bool PlayGuideUp() const;
  void ForgetUnfinishedTutorial();

  bool playViewUp_ = false;
};

}  // namespace game
