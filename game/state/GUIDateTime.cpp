#include "game/state/GUIDateTime.h"

#include "engine/store/PreferenceStore.h"

namespace game {

std::string GUIDateTime::DayStamp(engine::DateTime date) {
  return std::to_string(date.Year()) + std::to_string(date.Month()) + std::to_string(date.Day());
}

void GUIDateTime::UpdateIsNewDay() {
  const std::string today = DayStamp(engine::DateTime::Now());
  if (engine::PlayerPrefs::HasKey(key_daily_bonus_collect_time) &&
      engine::PlayerPrefs::GetString(key_daily_bonus_collect_time, "") == today) {
    isNewDay = false;
    return;
  }
  engine::PlayerPrefs::SetString(key_daily_bonus_collect_time, today);
  isNewDay = true;
}

}  // namespace game
