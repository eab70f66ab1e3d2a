#pragma once
// The saved progress of the newest level (found rows, paid hint letters, bonus words), set aside
// while the player replays a finished level and put back when that level is current again: the
// replayed level uses the same per-level keys.
//
//   "replay_kept_level" int, and the kept copies "replay_kept_matched_level_word",
//   "replay_kept_save_hint_word", "replay_kept_hint_word_index", "replay_kept_bonus_Dictionary_Word"

#include <string>

namespace game {

class KeptLevelProgress {
 public:
  static inline const std::string LevelKey = "replay_kept_level";

  // Copies the per-level keys aside for `level` (replacing an older copy).
  static void Keep(int level);
  // When the copy belongs to `level`: the per-level keys get it back and the copy goes.
  static bool Return(int level);
  static int KeptLevel();
  static void Drop();
};

}  // namespace game
