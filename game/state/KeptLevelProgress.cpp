/*
 * Copies four per-level keys between their live names and a kept set, whose level number marks
 * that it exists and whose it is. Keep leaves the live keys in place; Return overwrites them and
 * consumes the kept set.
 */
#include "game/state/KeptLevelProgress.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "game/state/GameData.h"

namespace game {
namespace {

using engine::PlayerPrefs;

struct KeptKey {
  // Refers to GameData's static key string, which outlives this table; a temporary would dangle.
  const std::string& live;
  std::string kept;
};

const std::array<KeptKey, 4>& Keys() {
  static const std::array<KeptKey, 4> keys = {{
      {GameData::matchLevelWordKey, "replay_kept_matched_level_word"},
      {GameData::HintWordSaveKey, "replay_kept_save_hint_word"},
      {GameData::HintWordIndexSaveKey, "replay_kept_hint_word_index"},
      {GameData::bonusDictionaryWordKey, "replay_kept_bonus_Dictionary_Word"},
  }};
  return keys;
}

// A key absent from one side is absent from the other (the hint keys are read by presence).
void CopyKey(const std::string& from, const std::string& to) {
  if (PlayerPrefs::HasKey(from))
    PlayerPrefs::SetString(to, PlayerPrefs::GetString(from, ""));
  else
    PlayerPrefs::DeleteKey(to);
}

}  // namespace

void KeptLevelProgress::Keep(int level) {
  for (const auto& key : Keys()) CopyKey(key.live, key.kept);
  PlayerPrefs::SetInt(LevelKey, level);
}

bool KeptLevelProgress::Return(int level) {
  // KeptLevel() gives 0 when nothing is kept, so without the presence test Return(0) would match
  // and delete the live progress.
  if (!PlayerPrefs::HasKey(LevelKey) || KeptLevel() != level) return false;
  for (const auto& key : Keys()) CopyKey(key.kept, key.live);
  // Dropped only after copying back; a second Return then gives false and cannot overwrite newer
  // progress.
  Drop();
  engine::Log::Info("KeptLevelProgress: the saved progress of level " + std::to_string(level) + " is back");
  return true;
}

int KeptLevelProgress::KeptLevel() { return PlayerPrefs::GetInt(LevelKey, 0); }

void KeptLevelProgress::Drop() {
  for (const auto& key : Keys()) PlayerPrefs::DeleteKey(key.kept);
  PlayerPrefs::DeleteKey(LevelKey);
}

}  // namespace game
