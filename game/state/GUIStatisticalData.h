#pragma once
// The first-launch time, the whole days since then, and whether the first purchase has been
// reported to analytics.

#include <string>

#include "engine/core/Time.h"
#include "engine/scene/SingleInstance.h"

namespace game {

class GUIStatisticalData : public engine::SingleInstance<GUIStatisticalData> {
 public:
  static inline const std::string FirstLaunchTimeKey = "hajimemashite";
  static inline const std::string FirstPurchaseDay = "FirstPurchaseDay";
  static inline const std::string FirstPurchaseLevel = "FirstPurchaseLevel";

  void Awake() override { OnAppLaunch(); }

  // Stores the first launch time once per installation.
  void OnAppLaunch();
  engine::DateTime FirstLaunchTime() const;
  void SetFirstLaunchTime(engine::DateTime value);
  // Whole days (24 h periods) since the first launch.
  int InstalledDays() const;
  bool didReportFirstPurchaseDay() const;
  void SetDidReportFirstPurchaseDay(bool value);
  bool didReportFirstPurchaseLevel() const;
  void SetDidReportFirstPurchaseLevel(bool value);
};

}  // namespace game
