#pragma once
// The day's gift box as the store keeps it, so that a crash, a quit or the back key before the
// gift is taken never forfeits it, and a gift is paid once however it is taken.
//
//   "daily_reward_day"      string  the day the record belongs to (GUIDateTime::DayStamp)
//   "daily_reward_state"    int     0 offered, 1 being paid, 2 settled (taken or declined)
//   "daily_reward_type"     string  the prize drawn for that day ("coins" or a half-price period),
//   "daily_reward_count"    int     absent until it is drawn
//   "daily_reward_balance"  float   while a coin prize is paid: the balance it leaves
//
// A payment writes what it will leave behind first and then flips the state to "being paid" (one
// write, the point of no return); a run killed after that finishes the payment at the next start
// (Recover), one killed before it finds the gift still offered.

#include <optional>
#include <string>

#include "game/services/GameConfig.h"

namespace game {

class DailyRewardRecord {
 public:
  static inline const std::string DayKey = "daily_reward_day";
  static inline const std::string StateKey = "daily_reward_state";
  static inline const std::string TypeKey = "daily_reward_type";
  static inline const std::string CountKey = "daily_reward_count";
  static inline const std::string BalanceKey = "daily_reward_balance";
  static constexpr int Offered = 0;
  static constexpr int Paying = 1;
  static constexpr int Settled = 2;

  // A new day: its gift is offered (the prize is drawn when the page first shows).
  static void OpenDay(const std::string& day);
  // Today's gift is offered and not yet taken or declined.
  static bool Due(const std::string& today);
  static bool Due();
  // The record's gift is offered and not yet taken or declined, whatever the day is now (a page
  // open across midnight still gives it).
  static bool Pending();
  // The prize drawn for the record's day, if one was.
  static std::optional<DailyRewardItem> Prize();
  static void KeepPrize(const DailyRewardItem& prize);
  // Pays the kept prize once: a coin prize `multiplier` times its count, a half-price prize a
  // period of its count in minutes. False (logged) when it was paid or declined already, or when
  // no prize was drawn.
  static bool Pay(int multiplier);
  // The player said no (the close button), or there is nothing to give today.
  static void Decline();
  // Finishes a payment a killed run left half done; called at start-up before anything else
  // touches the coins.
  static void Recover();

 private:
  static void Finish();
};

}  // namespace game
