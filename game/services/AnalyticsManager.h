#pragma once
// The game's analytics events: a snapshot of the player's counters once a run, each hint used and
// the purchase reports. The events go to the installed analytics service, which keeps them
// durably and uploads them; the first-purchase flags are set only once their event is kept, so an
// event that could not be kept is sent again on the next confirmed purchase.

#include <string>

#include "engine/scene/SingleInstance.h"

namespace game {

class AnalyticsManager : public engine::SingleInstance<AnalyticsManager> {
 public:
  void Start() override;

  // 1 s after the start: purchases, hints, level, days and coins, in that order.
  void OnAppLaunch();
  void LogPurchaseTimes(int cnt);
  void ReportHintTimes();
  void ReportLevels();
  void ReportDays();
  void ReportCoins();
  void LogPurchaseItem(const std::string& pruchaseItem);
  void LogFirstPurchaseDay(int day);
  void LogFirstPurchaseLevel(int level);
  void ReportHintUse();

  // The rating view's "RateStar1" ... "RateStar5".
  static void ReportRateStar(int stars);
  // The default number format of the reports: 200, 12.5.
  static std::string NumberText(double value);
};

}  // namespace game
