/*
 * Sends one desktop notification over D-Bus and reports whether the service replied. Each Show
 * opens its own connection, builds the Notify call, waits for the answer and closes the connection
 * again, so nothing is kept between calls. Failures to connect or to get an answer are logged and
 * returned as false.
 */
#include "platform/desktop/DbusNotifier.h"

#include <dbus/dbus.h>

#include <cstdint>

#include "engine/core/Log.h"

namespace platform {

DbusNotifier::DbusNotifier(std::string busAddress, std::string iconPath)
    : busAddress_(std::move(busAddress)), iconPath_(std::move(iconPath)) {}

// Works on one character at a time, so an '&' it has just written is not escaped again: "a<b"
// becomes "a&lt;b".
std::string DbusNotifier::EscapeMarkup(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

bool DbusNotifier::Show(const std::string& title, const std::string& text) const {
  DBusError error;
  dbus_error_init(&error);
  DBusConnection* bus = nullptr;
  if (busAddress_.empty()) {
    // A private connection belongs to this call alone, so closing it below cannot cut off other
    // D-Bus users in the process.
    bus = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
  } else {
    bus = dbus_connection_open_private(busAddress_.c_str(), &error);
    // Opening by address does not register with the bus, as dbus_bus_get_private does by itself;
    // the bus expects that before other messages.
    if (bus && !dbus_bus_register(bus, &error)) {
      dbus_connection_close(bus);
      dbus_connection_unref(bus);
      bus = nullptr;
    }
  }
  if (!bus) {
    engine::Log::Warning(std::string("reminders: no session bus: ") + (error.message ? error.message : "?"));
    dbus_error_free(&error);
    return false;
  }
  // Connections from dbus_bus_get_private end the process when the bus goes away unless this is
  // turned off.
  dbus_connection_set_exit_on_disconnect(bus, false);

  DBusMessage* call = dbus_message_new_method_call("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                                   "org.freedesktop.Notifications", "Notify");
  bool shown = false;
  if (call) {
    // Just the body is escaped, since notification services may read markup there; the summary is
    // plain text. The string must outlive the append calls, which read through bodyText.
    const std::string body = EscapeMarkup(text);
    const char* appName = "Glyphora";
    const char* icon = iconPath_.c_str();
    const char* summary = title.c_str();
    const char* bodyText = body.c_str();
    dbus_uint32_t replaces = 0;
    dbus_int32_t timeout = -1;
    DBusMessageIter args, actions, hints;
    dbus_message_iter_init_append(call, &args);
    // Arguments must follow the order of the Notify signature: name, replaced id, icon, summary,
    // body, actions, hints, timeout. The first failed append stops the rest.
    bool ok = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &appName) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &bodyText);
    // Notify expects both arrays even when there is nothing in them, so each is opened and closed
    // empty.
    ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions) &&
         dbus_message_iter_close_container(&args, &actions);
    ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints) &&
         dbus_message_iter_close_container(&args, &hints);
    ok = ok && dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &timeout);
    if (ok) {
      // Blocks the calling thread for up to 5000 ms. An error reply also comes back as null, with
      // its text in error.
      DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus, call, 5000, &error);
      if (reply) {
        shown = true;
        dbus_message_unref(reply);
      } else {
        engine::Log::Warning(std::string("reminders: the notification service did not answer: ") +
                             (error.message ? error.message : "?"));
      }
    }
    dbus_message_unref(call);
  }
  dbus_error_free(&error);
  // A private connection must be closed before its last reference is dropped.
  dbus_connection_close(bus);
  dbus_connection_unref(bus);
  return shown;
}

}  // namespace platform
