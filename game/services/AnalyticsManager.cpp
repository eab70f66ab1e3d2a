/*
 * Turns the player's counters into named events and hands them to the analytics service. Start
 * subscribes to hint use and sets a one-second timer for OnAppLaunch, which sends the snapshot;
 * the purchase and rating reports wait for their callers. Numbers go through NumberText, so whole
 * values carry no decimals.
 */
#include "game/services/AnalyticsManager.h"

#include <cmath>
#include <sstream>

#include "engine/device/Analytics.h"
#include "game/shell/GameEventController.h"
#include "game/state/GUIStatisticalData.h"
#include "game/state/GameData.h"

namespace game {

void AnalyticsManager::Start() {
  // The hub wires hint use in its fixed order, whoever of the two is made first.
  ForLife(GameEventController::Later().reportHintUse.Add(
      [this](GameEventController& hub) { ForLife(hub.onPlayerUseHint.Add(this, &AnalyticsManager::ReportHintUse)); }));
  // A hub that has already started is subscribed to directly here, since its wiring step may be
  // over.
  if (auto* hub = GameEventController::Instance(); hub && hub->HasStarted())
    ForLife(hub->onPlayerUseHint.Add(this, &AnalyticsManager::ReportHintUse));
  Invoke("OnAppLaunch", 1.f, [this] { OnAppLaunch(); });
}

void AnalyticsManager::OnAppLaunch() {
  LogPurchaseTimes(GameData::Instance() ? GameData::Instance()->IAPCount() : 0);
  ReportHintTimes();
  ReportLevels();
  ReportDays();
  ReportCoins();
}

void AnalyticsManager::LogPurchaseTimes(int cnt) {
  engine::Analytics::Send("PurchaseTimes", {{"times", NumberText(cnt)}});
}

void AnalyticsManager::ReportHintTimes() {
  const int times = GameData::Instance() ? GameData::Instance()->HintTimes() : 0;
  engine::Analytics::Send("HintTimes", {{"times", NumberText(times)}});
}

void AnalyticsManager::ReportLevels() {
  // Without GameData the level reads as 1, while the other counters fall back to 0.
  const int level = GameData::Instance() ? GameData::Instance()->UnlockLevel() : 1;
  engine::Analytics::Send("Levels", {{"level", NumberText(level)}});
}

void AnalyticsManager::ReportDays() {
  const int days = GUIStatisticalData::Instance() ? GUIStatisticalData::Instance()->InstalledDays() : 0;
  engine::Analytics::Send("Days", {{"days", NumberText(days)}});
}

void AnalyticsManager::ReportCoins() {
  const float coins = GameData::Instance() ? GameData::Instance()->CoinBalance() : 0.f;
  engine::Analytics::Send("Coins", {{"coin", NumberText(coins)}});
}

void AnalyticsManager::LogPurchaseItem(const std::string& pruchaseItem) {
  engine::Analytics::Send("PurchaseItem", {{"item", pruchaseItem}});
}

// Sends until the flag is set, and the callback sets it once the service reports the event as
// kept; a lost event leaves it clear for another try.
void AnalyticsManager::LogFirstPurchaseDay(int day) {
  auto* stats = GUIStatisticalData::Instance();
  if (!stats || stats->didReportFirstPurchaseDay()) return;
  engine::Analytics::Send("FirstPurchaseDay", {{"day", NumberText(day)}}, [](bool kept) {
    // The statistics object is looked up again, so the callback does not rely on the earlier
    // pointer still being valid.
    if (auto* s = GUIStatisticalData::Instance(); kept && s) s->SetDidReportFirstPurchaseDay(true);
  });
}

void AnalyticsManager::LogFirstPurchaseLevel(int level) {
  auto* stats = GUIStatisticalData::Instance();
  if (!stats || stats->didReportFirstPurchaseLevel()) return;
  engine::Analytics::Send("FirstPurchaseLevel", {{"level", NumberText(level)}}, [](bool kept) {
    if (auto* s = GUIStatisticalData::Instance(); kept && s) s->SetDidReportFirstPurchaseLevel(true);
  });
}

void AnalyticsManager::ReportHintUse() { engine::Analytics::Send("HintUse"); }

void AnalyticsManager::ReportRateStar(int stars) { engine::Analytics::Send("RateStar" + std::to_string(stars)); }

std::string AnalyticsManager::NumberText(double value) {
  // Infinity and NaN would reach the report as words, so they are sent as 0.
  if (!std::isfinite(value)) return "0";
  // The bound keeps the cast well inside long long. 200.0 gives 200, and whole values from 1e15 up
  // are written by the stream instead, as 1e+15.
  if (value == std::floor(value) && std::fabs(value) < 1e15) {
    return std::to_string(static_cast<long long>(value));
  }
  // A float balance read back as a double: seven significant digits give 12.7, not 12.699999809.
  std::ostringstream out;
  out.precision(7);
  out << value;
  return out.str();
}

}  // namespace game
