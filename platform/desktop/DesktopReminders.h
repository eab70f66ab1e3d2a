#pragma once
// The desktop's local notifications. Reminders must come while the game is not running, so each
// one is written to a schedule in the player's data folder and its time handed to the user's
// service manager, which starts `glyphora --deliver-reminders --data-dir DIR` then; that run shows
// what is due through the desktop's notification service and takes it off the schedule. Cancelling
// removes the timers and the schedule. Without a service manager the schedule is still kept (a
// later delivery run shows what is due), and that reminders cannot wake the player is logged once.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/device/Notifications.h"

namespace platform {

// The user's service manager: one timer per reminder, all under one name prefix.
class ReminderTimers {
 public:
  virtual ~ReminderTimers() = default;
  virtual bool Available() = 0;
  // Runs command at the local time "YYYY-MM-DD HH:MM:SS"; unit is a name unique to this reminder.
  virtual bool Arm(const std::string& unit, const std::string& localTime, const std::vector<std::string>& command) = 0;
  // Stops every timer whose name starts with prefix.
  virtual void DisarmAll(const std::string& prefix) = 0;
};

// Transient systemd user timers (systemd-run --user, systemctl --user), run without a shell.
class SystemdUserTimers final : public ReminderTimers {
 public:
  bool Available() override;
  bool Arm(const std::string& unit, const std::string& localTime, const std::vector<std::string>& command) override;
  void DisarmAll(const std::string& prefix) override;
};

// Shows one notification; false when the desktop's notification service could not be reached.
using ShowNotification = std::function<bool(const std::string& title, const std::string& text)>;

class DesktopReminders final : public engine::NotificationService {
 public:
  // deliveryCommand: what a timer starts (the game's own path and its options, without the shell).
  DesktopReminders(std::string dataFolder, std::vector<std::string> deliveryCommand,
                   std::unique_ptr<ReminderTimers> timers);

  bool Schedule(const engine::LocalNotification& notification) override;
  void CancelAll() override;
  std::vector<engine::ScheduledNotification> Scheduled() const override;

  // The delivery run: shows every reminder due by now, and keeps the rest (and any that could not
  // be shown) on the schedule. Returns how many were shown.
  static int DeliverDue(const std::string& dataFolder, const ShowNotification& show);

  static std::string SchedulePath(const std::string& dataFolder);
  // "YYYY-MM-DD HH:MM:SS".
  static std::string LocalTimeText(engine::DateTime t);

 private:
  std::string UnitPrefix() const;

  std::string dataFolder_;
  std::vector<std::string> deliveryCommand_;
  std::unique_ptr<ReminderTimers> timers_;
  bool warnedUnavailable_ = false;
};

}  // namespace platform
