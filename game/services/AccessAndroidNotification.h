#pragma once
// The come-back reminders: up to three, on the next three days at one time of day (the hour the
// game was launched, or 19:00, even odds). The first invites the player back; the second and third
// name a word of the current level not found yet. Scheduled when the game goes to the background
// or is quit from home; all cancelled when it comes back. None when reminders are switched off or
// the next level is among the last five.
//
// A plain object reached through Instance(); the reminders are kept and shown by the installed
// notification service.

namespace game {

class AccessAndroidNotification {
 public:
  static AccessAndroidNotification& Instance();

  void SendNotice();
  void CancelNotification();

  // The reminder title.
  static constexpr const char* Title = "Glyphora";
};

}  // namespace game
