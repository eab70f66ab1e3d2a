#pragma once
// Replaying a finished level from level select without losing the player's place. The player
// state stores the level to play and the unlock level together, so starting an earlier level
// would pull the unlock level back to it. The highest unlock level is therefore kept under
// "replay_frontier_level" while a replay runs and put back under "current_unlock_level" (the
// level to play stays the replayed one) whenever the screens look at it: after each completion,
// on the home screen and in the selection screens. Reaching the frontier again ends the replay.

#include <string>

#include "game/state/GameData.h"

namespace game {

class LevelReplay {
 public:
  static inline const std::string& FrontierKey = GameData::replayFrontierLevelKey;

  // Makes the level current: the frontier level as usual, an earlier one as a replay. False when
  // the level cannot be played (locked, past the playable levels, or no level list).
  static bool StartLevel(int level);
  // Puts the kept unlock level back when a completion or level change lowered it.
  static void RestoreFrontier();
  // The highest level the player may play (the unlock level, or the kept one during a replay).
  static int Frontier();
  static bool Replaying();
};

}  // namespace game
