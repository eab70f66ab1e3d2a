#pragma once
// Tells, once per run, whether this launch is the first of a new calendar day (the daily reward
// and the launch pop-ups depend on it). The day is stamped when it is first seen; the day's gift
// stays offered in DailyRewardRecord until it is taken or declined.

#include <string>

#include "engine/core/Time.h"
#include "engine/scene/SingleInstance.h"

namespace game {

class GUIDateTime : public engine::SingleInstance<GUIDateTime> {
 public:
  static inline const std::string key_daily_bonus_collect_time = "another_day";

  bool isNewDay = false;

  void Awake() override { UpdateIsNewDay(); }
  void UpdateIsNewDay();
  // Year, month and day joined without padding: 7 March 2024 gives "202437".
  static std::string DayStamp(engine::DateTime date);
};

}  // namespace game
