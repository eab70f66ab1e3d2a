/*
 * Keeps a first-launch time and two purchase-report flags in the preferences and derives the days
 * since installation from the former. Nothing is cached, so each call reads the store anew.
 */
#include "game/state/GUIStatisticalData.h"

#include <cmath>
#include <limits>

#include "game/state/GUIPreferences.h"

namespace game {

void GUIStatisticalData::OnAppLaunch() {
  if (!GUIPreferences::HasKey(FirstLaunchTimeKey)) GUIPreferences::SetDate(FirstLaunchTimeKey, engine::DateTime::Now());
}

engine::DateTime GUIStatisticalData::FirstLaunchTime() const {
  return GUIPreferences::GetDate(FirstLaunchTimeKey, engine::DateTime::Now());
}

void GUIStatisticalData::SetFirstLaunchTime(engine::DateTime value) {
  GUIPreferences::SetDate(FirstLaunchTimeKey, value);
}

int GUIStatisticalData::InstalledDays() const {
  // 36 hours give 1. With no stored time FirstLaunchTime falls back to now, which gives about 0,
  // and a clock set back by 12 hours is truncated to 0 as well.
  const double days = engine::DateTime::Now().TotalSecondsSince(FirstLaunchTime()) / 86400.0;
  const double whole = std::trunc(days);
  // Clamped before the cast, because converting a double outside the int range is undefined.
  if (whole >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (whole <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(whole);
}

bool GUIStatisticalData::didReportFirstPurchaseDay() const { return GUIPreferences::GetBool(FirstPurchaseDay, false); }
void GUIStatisticalData::SetDidReportFirstPurchaseDay(bool value) { GUIPreferences::SetBool(FirstPurchaseDay, value); }
bool GUIStatisticalData::didReportFirstPurchaseLevel() const {
  return GUIPreferences::GetBool(FirstPurchaseLevel, false);
}
void GUIStatisticalData::SetDidReportFirstPurchaseLevel(bool value) {
  GUIPreferences::SetBool(FirstPurchaseLevel, value);
}

}  // namespace game
