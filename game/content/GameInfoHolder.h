#pragma once
// The current level: turns the persisted level number into the level the play screen shows,
// keeps the level just completed for the completion screen and advances the level number when a
// level is completed. Levels are played strictly in order.
//
// The current and completed levels are copies of entries of the level list (the list never
// changes after it is read); both may be empty.

#include <optional>

#include "engine/scene/SingleInstance.h"
#include "game/content/WordLevel.h"

namespace game {

class GameInfoHolder : public engine::SingleInstance<GameInfoHolder> {
 public:
  // GameData.UnlockLevel as it was when completedLevel was completed (0 until a completion).
  int lastUnlockLevel = 0;

  // The level being played or about to be played; nullptr before the first restore.
  const WordLevel* currentLevel() const { return _currentLevel ? &*_currentLevel : nullptr; }
  // Making a different level current moves the level number to it and clears the saved
  // per-level progress; the first assignment of a run clears nothing, so progress survives a
  // restart. Leaving the newest level for a replay sets its progress aside, and it comes back
  // when that level is current again.
  void SetCurrentLevel(const WordLevel& level);
  // The level most recently completed, for the completion screen; nullptr until a completion.
  const WordLevel* completedLevel() const { return _completedLevel ? &*_completedLevel : nullptr; }

  void Awake() override;

  void RestorePlayingLevel();
  void saveCompletedLevelInfo();
  void GoToNextLevel();
  void GoToChapterSelectAction() {}

  // A level number is playable only while it is three or more below the number of levels, so a
  // list of N levels offers levels 1 to N - 3.
  static bool IsPlayableLevel(int levelOrder);
  static int LevelCount();

 private:
  // What the level just completed earned and the level-complete screen will pay, stored before
  // the level number advances (see PendingRewards).
  void RecordEarnedRewards() const;
  std::optional<WordLevel> _currentLevel;
  std::optional<WordLevel> _completedLevel;
};

}  // namespace game
