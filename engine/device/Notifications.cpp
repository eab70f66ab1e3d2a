/*
 * Forwards reminders to the installed service through a plain static pointer that is neither owned
 * nor locked, so Install must not run alongside other calls.
 */
#include "engine/device/Notifications.h"

namespace engine {
namespace {
NotificationService*& Installed() {
  static NotificationService* s = nullptr;
  return s;
}
}  // namespace

void Notifications::Install(NotificationService* service) { Installed() = service; }
NotificationService* Notifications::Service() { return Installed(); }
bool Notifications::Schedule(const LocalNotification& notification) {
  // False means either no service or a service that refused.
  return Installed() && Installed()->Schedule(notification);
}
void Notifications::CancelAll() {
  if (Installed()) Installed()->CancelAll();
}
std::vector<ScheduledNotification> Notifications::Scheduled() {
  return Installed() ? Installed()->Scheduled() : std::vector<ScheduledNotification>{};
}

}  // namespace engine
