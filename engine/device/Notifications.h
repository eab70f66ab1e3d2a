#pragma once
// Local notifications: reminders the platform shows at a time of day, also while the game is not
// running. The game schedules them after a delay and cancels all of them; the installed service
// keeps and shows them. Without a service nothing is scheduled.
//
//   engine::Notifications::Schedule({"Glyphora", text, 24 * 3600.0});
//   engine::Notifications::CancelAll();

#include <string>
#include <vector>

#include "engine/core/Time.h"

namespace engine {

struct LocalNotification {
  std::string title;
  std::string text;
  double delaySeconds = 0;
};

struct ScheduledNotification {
  DateTime due;  // local wall time
  std::string title;
  std::string text;
};

class NotificationService {
 public:
  virtual ~NotificationService() = default;
  // False when the reminder could not be kept.
  virtual bool Schedule(const LocalNotification& notification) = 0;
  virtual void CancelAll() = 0;
  // What is scheduled now, soonest first.
  virtual std::vector<ScheduledNotification> Scheduled() const = 0;
};

class Notifications {
 public:
  static void Install(NotificationService* service);
  static NotificationService* Service();
  static bool Schedule(const LocalNotification& notification);
  static void CancelAll();
  static std::vector<ScheduledNotification> Scheduled();
};

}  // namespace engine
