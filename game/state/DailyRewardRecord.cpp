/*
 * Keeps one gift record as a small state machine in the preference store: OpenDay offers the gift,
 * KeepPrize fills in what was drawn, and Pay or Decline settles it. Pay and Decline act only on an
 * offered gift, so a repeated call changes nothing. Pay passes through the paying state, and
 * Recover looks for exactly that state. A missing state entry reads as settled, so a store in
 * which no day was opened pays nothing.
 */
#include "game/state/DailyRewardRecord.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/PreferenceStore.h"
#include "game/state/GUIDateTime.h"
#include "game/state/GUIPreferences.h"
#include "game/state/GameData.h"

namespace game {

using engine::PlayerPrefs;

void DailyRewardRecord::OpenDay(const std::string& day) {
  // The old prize goes before the state turns to offered, so a newly offered gift is never paired
  // with the previous day's prize.
  PlayerPrefs::DeleteKey(TypeKey);
  PlayerPrefs::DeleteKey(CountKey);
  PlayerPrefs::DeleteKey(BalanceKey);
  PlayerPrefs::SetInt(StateKey, Offered);
  PlayerPrefs::SetString(DayKey, day);
}

bool DailyRewardRecord::Due(const std::string& today) {
  return PlayerPrefs::HasKey(DayKey) && PlayerPrefs::GetString(DayKey, "") == today &&
         PlayerPrefs::GetInt(StateKey, Settled) == Offered;
}

bool DailyRewardRecord::Pending() {
  return PlayerPrefs::HasKey(DayKey) && PlayerPrefs::GetInt(StateKey, Settled) == Offered;
}

bool DailyRewardRecord::Due() { return Due(GUIDateTime::DayStamp(engine::DateTime::Now())); }

std::optional<DailyRewardItem> DailyRewardRecord::Prize() {
  if (!PlayerPrefs::HasKey(TypeKey) || !PlayerPrefs::HasKey(CountKey)) return std::nullopt;
  DailyRewardItem prize;
  prize.type = PlayerPrefs::GetString(TypeKey, "");
  prize.count = PlayerPrefs::GetInt(CountKey, 0);
  return prize;
}

void DailyRewardRecord::KeepPrize(const DailyRewardItem& prize) {
  PlayerPrefs::SetString(TypeKey, prize.type);
  PlayerPrefs::SetInt(CountKey, prize.count);
}

bool DailyRewardRecord::Pay(int multiplier) {
  const auto prize = Prize();
  if (PlayerPrefs::GetInt(StateKey, Settled) != Offered || !prize) {
    engine::Log::Warning("DailyReward: the gift was taken or declined already; nothing is paid");
    return false;
  }
  if (prize->type == "coins") {
    const float balance = GameData::ReadCoinBalance();
    const float target = balance + static_cast<float>(multiplier) * static_cast<float>(prize->count);
    // The resulting balance is stored, not the amount to add, so writing it again is harmless: 200
    // coins, multiplier 2 and count 50 leave 300 however often it is repeated.
    PlayerPrefs::SetFloat(BalanceKey, target);
    PlayerPrefs::SetInt(StateKey, Paying);
    if (auto* data = GameData::Instance())
      data->SetCoinBalance(target);
    else
      PlayerPrefs::SetFloat(GameData::playerCointKey, target);
  } else {
    // No target is needed here: the kept type and count are enough for Recover. A count of 15
    // starts 900 seconds.
    PlayerPrefs::SetInt(StateKey, Paying);
    if (auto* data = GameData::Instance()) data->StartHalfPriceCountdown(prize->count * 60);
  }
  Finish();
  return true;
}

void DailyRewardRecord::Decline() {
  if (PlayerPrefs::GetInt(StateKey, Settled) != Offered) return;
  PlayerPrefs::SetInt(StateKey, Settled);
}

void DailyRewardRecord::Finish() {
  // Settled comes first. With the balance deleted first, a kill in between would leave a paying
  // state that Recover could only close without paying the coins.
  PlayerPrefs::SetInt(StateKey, Settled);
  PlayerPrefs::DeleteKey(BalanceKey);
}

void DailyRewardRecord::Recover() {
  if (PlayerPrefs::GetInt(StateKey, Settled) != Paying) return;
  const auto prize = Prize();
  if (prize && prize->type == "coins" && PlayerPrefs::HasKey(BalanceKey)) {
    // The balance the payment leaves, whether or not the killed run wrote it: paid exactly once.
    PlayerPrefs::SetFloat(GameData::playerCointKey, PlayerPrefs::GetFloat(BalanceKey, 0));
  } else if (prize && prize->type != "coins") {
    // The same period the killed run started, or one from now if it had not; the player state
    // resumes it when it starts.
    PlayerPrefs::SetInt(GameData::coundDownTimeKey, prize->count * 60);
    if (!PlayerPrefs::HasKey(GameData::HalfPriceCountDownKey))
      GUIPreferences::SetLong(GameData::HalfPriceCountDownKey, engine::DateTime::Now().Ticks);
  }
  engine::Log::Info("DailyReward: finished the payment a closed run had begun");
  Finish();
}

}  // namespace game
