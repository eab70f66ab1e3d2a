#include "game/state/GUIDateTime.h"

#include <cstdio>

#include "engine/store/PreferenceStore.h"
#include "game/state/DailyRewardRecord.h"

namespace game {

std::string GUIDateTime::DayStamp(engine::DateTime date) {
  // Month and day in two digits each: unpadded, 1 November and 11 January were one stamp. A stamp
  // stored in the old form never equals a new one, so the day of the update may count as new once.
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%d%02d%02d", date.Year(), date.Month(), date.Day());
  return stamp;
}

void GUIDateTime::UpdateIsNewDay() {
  DailyRewardRecord::Recover();
  const std::string today = DayStamp(engine::DateTime::Now());
  if (engine::PlayerPrefs::HasKey(key_daily_bonus_collect_time) &&
      engine::PlayerPrefs::GetString(key_daily_bonus_collect_time, "") == today) {
    isNewDay = false;
    return;
  }
  // The gift is opened before the day is stamped: a kill between the two sees a new day again.
  DailyRewardRecord::OpenDay(today);
  engine::PlayerPrefs::SetString(key_daily_bonus_collect_time, today);
  isNewDay = true;
}

}  // namespace game
