#pragma once
// Shows a notification through the desktop's notification service (the freedesktop
// org.freedesktop.Notifications interface on the session bus).
//
//   platform::DbusNotifier notifier;                    // the session bus of this login
//   notifier.Show("Glyphora", "Come back and play!");  // false when no service answered

#include <string>

namespace platform {

class DbusNotifier {
 public:
  // busAddress: a bus to use instead of the session's (tests); iconPath: the game's icon file.
  explicit DbusNotifier(std::string busAddress = {}, std::string iconPath = {});

  bool Show(const std::string& title, const std::string& text) const;

  // The service may read the body as simple markup: & < > and quotes become entities.
  static std::string EscapeMarkup(const std::string& text);

 private:
  std::string busAddress_;
  std::string iconPath_;
};

}  // namespace platform
