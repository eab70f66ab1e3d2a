#pragma once
// Reminders in the browser, through the page's Notifications API. A page can show a notification
// only while it is open (showing one after the tab closed needs a push service the game does not
// have), so a reminder is kept for as long as the page runs and shown when it is due, if the
// player allowed notifications. When the browser has no Notifications API or the player refused
// them, Schedule says so (false, with a log line) instead of pretending the reminder is kept.

#include <vector>

#include "engine/device/Notifications.h"

namespace platform {

class WebNotifications final : public engine::NotificationService {
 public:
  WebNotifications();
  ~WebNotifications() override;
  bool Schedule(const engine::LocalNotification& notification) override;
  void CancelAll() override;
  std::vector<engine::ScheduledNotification> Scheduled() const override;

 private:
  struct Entry {
    int timer;
    engine::ScheduledNotification shown;
  };
  std::vector<Entry> entries_;
};

}  // namespace platform
