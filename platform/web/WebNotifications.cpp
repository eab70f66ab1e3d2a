/*
 * Shows reminders with page timers, so they appear only while the page stays open. Schedule checks
 * the permission, asks for it if need be, starts a timer and records its id with the due time in
 * entries_. The timer callback runs in JavaScript and does not touch entries_, so Scheduled works
 * out from the clock which reminders are still to come.
 */
#include "platform/web/WebNotifications.h"

#include <emscripten.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace {

// clang-format off
// 0: no Notifications API; 1: not asked yet; 2: allowed; 3: refused.
EM_JS(int, glyphora_notification_permission, (), {
  if (typeof Notification === "undefined") return 0;
  if (Notification.permission === "granted") return 2;
  if (Notification.permission === "denied") return 3;
  return 1;
});

// Asks once; browsers answer only when the page asks during a tap or key press, else they refuse.
EM_JS(void, glyphora_notification_ask, (), {
  if (typeof Notification === "undefined" || Notification.permission !== "default") return;
  try {
    var asked = Notification.requestPermission();
    // Older browsers return no promise here and take a callback instead, so the result is tested
    // before use.
    if (asked && asked.then) asked.then(function(answer) { out("glyphora: notifications " + answer); });
  } catch (e) {
    err("glyphora: notifications cannot be asked for: " + e);
  }
});

// The texts are turned into JavaScript strings at once, because the C pointers need not be valid
// when the timer runs. The delay is capped because setTimeout holds it in a signed 32-bit number
// of milliseconds, and a larger one would overflow and fire early.
EM_JS(int, glyphora_notification_schedule, (const char* title, const char* text, double delayMs), {
  var t = UTF8ToString(title);
  var body = UTF8ToString(text);
  return setTimeout(function() {
    // Checked again at the due time, as the user may have answered or changed the permission
    // since.
    if (typeof Notification === "undefined" || Notification.permission !== "granted") {
      out("glyphora: a reminder was due, but notifications are not allowed");
      return;
    }
    try {
      // Some mobile browsers have the API but throw on this constructor.
      new Notification(t, { body: body });
    } catch (e) {
      err("glyphora: the reminder could not be shown: " + e);
    }
  }, Math.max(0, Math.min(delayMs, 2147483647)));
});

EM_JS(void, glyphora_notification_cancel, (int timer), { clearTimeout(timer); });
// clang-format on

}  // namespace

namespace platform {

WebNotifications::WebNotifications() = default;

WebNotifications::~WebNotifications() { CancelAll(); }

bool WebNotifications::Schedule(const engine::LocalNotification& notification) {
  const int permission = glyphora_notification_permission();
  if (permission == 0) {
    engine::Log::Warning("reminders: this browser has no notifications; \"" + notification.title + "\" is not kept");
    return false;
  }
  if (permission == 3) {
    engine::Log::Warning("reminders: notifications are refused in this browser; \"" + notification.title +
                         "\" is not kept");
    return false;
  }
  // The answer comes later and is not waited for: the timer starts anyway, and true means only
  // that it was set.
  if (permission == 1) glyphora_notification_ask();
  const double delay = std::max(0.0, notification.delaySeconds);
  Entry entry;
  // The timer counts milliseconds, so 90 seconds become 90000.
  entry.timer = glyphora_notification_schedule(notification.title.c_str(), notification.text.c_str(), delay * 1000.0);
  entry.shown = {engine::DateTime::Now().AddSeconds(delay), notification.title, notification.text};
  entries_.push_back(entry);
  engine::Log::Info("reminders: \"" + notification.title + "\" shows in " + std::to_string(static_cast<long>(delay)) +
                    " s while this page is open");
  return true;
}

void WebNotifications::CancelAll() {
  // Entries stay listed after their reminder was due; clearing a timer that has already run does
  // nothing.
  for (const Entry& entry : entries_) glyphora_notification_cancel(entry.timer);
  entries_.clear();
}

std::vector<engine::ScheduledNotification> WebNotifications::Scheduled() const {
  std::vector<engine::ScheduledNotification> out;
  const engine::DateTime now = engine::DateTime::Now();
  for (const Entry& entry : entries_)
    if (entry.shown.due > now) out.push_back(entry.shown);
  // Soonest first, since entries_ is in the order of the Schedule calls.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.due < b.due; });
  return out;
}

}  // namespace platform
