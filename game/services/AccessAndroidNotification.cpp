/*
 * Plans the reminders that call a player back and drops them again. SendNotice passes its checks,
 * clears what is scheduled, then works out one offset to the chosen hour and reuses it for delays
 * of one, two and three days. The last two texts get a word that WithWord puts into the
 * translation.
 */
#include "game/services/AccessAndroidNotification.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/device/Notifications.h"
#include "game/content/BackgroundControl.h"
#include "game/content/LevelData.h"
#include "game/services/GameConfig.h"
#include "game/state/GameData.h"
#include "game/state/GameSetting.h"

namespace game {
namespace {

// The word goes in as text: a translation is never used as a format.
std::string WithWord(const std::string& text, const std::string& word) {
  if (BackgroundControl::is_ar_language) return text + " " + word;
  const std::string placeholder = "{0}";
  // Just the first {0} is filled; a translation without one gets the word after a space.
  const auto at = text.find(placeholder);
  if (at == std::string::npos) return text + " " + word;
  return text.substr(0, at) + word + text.substr(at + placeholder.size());
}

constexpr double kDay = 24 * 3600.0;

}  // namespace

AccessAndroidNotification& AccessAndroidNotification::Instance() {
  static AccessAndroidNotification instance;
  return instance;
}

void AccessAndroidNotification::SendNotice() {
  if (auto* setting = GameSetting::Instance(); setting && !setting->NotificaitonOn()) return;
  auto* data = GameData::Instance();
  auto* levels = LevelData::Instance();
  const int levelCount = levels ? static_cast<int>(levels->allLevelsData.size()) : 0;
  // With 100 levels the reminders stop from order 95 on; with no level data the bound is -5, which
  // order 0 already passes.
  if (!data || data->LastPlayingLevelOrder() >= levelCount - 5) return;
  engine::Notifications::CancelAll();

  const engine::DateTime now = engine::DateTime::Now();
  const int hour = engine::Random::Value() <= 0.5f ? GameConfig::LaunchHour : 19;
  const engine::DateTime at = engine::DateTime::FromParts(now.Year(), now.Month(), now.Day(), hour);
  // Negative when the hour has passed: at 20:00 with hour 19 it is -3600, and the first reminder
  // comes in 23 hours. It stays within one day, so adding kDay leaves the delay positive.
  const double s = at.TotalSecondsSince(now);

  if (!engine::Notifications::Schedule({Title, GameData::language_notification1, kDay + s})) {
    engine::Log::Warning("NOTIFY: the reminders could not be scheduled");
    return;
  }
  engine::Log::Info("NOTIFY:REGISTER");
  const std::vector<std::string> words = GameData::stringToList(data->UnMatchLevelWordString());
  if (words.empty()) return;
  const int count = static_cast<int>(words.size());
  // Two separate draws, so both reminders may name the same word.
  const std::string& w2 = words[static_cast<std::size_t>(engine::Random::Range(0, count))];
  const std::string& w3 = words[static_cast<std::size_t>(engine::Random::Range(0, count))];
  engine::Notifications::Schedule({Title, WithWord(GameData::language_notification2, w2), 2 * kDay + s});
  engine::Notifications::Schedule({Title, WithWord(GameData::language_notification3, w3), 3 * kDay + s});
}

void AccessAndroidNotification::CancelNotification() {
  engine::Log::Info("NOTIFY:CANCELALL");
  engine::Notifications::CancelAll();
}

}  // namespace game
