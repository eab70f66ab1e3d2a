#pragma once
// Everything the game needs before its first scene: settings, the device, the player's data folder
// and preference store, the web client, the content language and the server host.

#include <memory>
#include <string>

#include "app/AppOptions.h"

namespace engine {
class PreferenceStore;
class HttpClient;
class DeviceInfo;
class NativeBridge;
class VideoAdService;
}  // namespace engine

namespace platform {
class DesktopAnalytics;
class DesktopReminders;
class DesktopStore;
}  // namespace platform

namespace app {

class GameBoot {
 public:
  GameBoot();
  ~GameBoot();
  GameBoot(const GameBoot&) = delete;
  GameBoot& operator=(const GameBoot&) = delete;

  // False (with a message on stderr) only when the game cannot run at all: no assets folder or no
  // preference store. Everything else falls back and logs.
  bool Start(const AppOptions& options);
  const std::string& DataFolder() const { return dataFolder_; }
  engine::PreferenceStore* Store() const { return store_.get(); }

 private:
  // Analytics and reminders, kept in the data folder.
  void StartDesktopServices(const std::string& analyticsKey);

  std::unique_ptr<engine::DeviceInfo> device_;
  std::unique_ptr<engine::PreferenceStore> store_;
  std::unique_ptr<engine::HttpClient> http_;
  std::unique_ptr<platform::DesktopAnalytics> analytics_;
  std::unique_ptr<platform::DesktopReminders> reminders_;
  std::unique_ptr<platform::DesktopStore> purchases_;
  // The desktop's ad mediation library and fallback video service.
  std::unique_ptr<engine::NativeBridge> ads_;
  std::unique_ptr<engine::VideoAdService> videos_;
  std::string dataFolder_;
};

// The run a reminder timer starts: shows what is due from the data folder's schedule; exit 0.
int DeliverReminders(const AppOptions& options);
// The reminders' icon for an assets folder: the game's icon installed beside it (share/icons next
// to share/glyphora), else the one in a source tree's packaging folder, else the icon theme's name.
std::string NotificationIcon(const std::string& assets);
// --store-public-key: prints the desktop store's public key (PEM) for a web server to trust.
int PrintStorePublicKey(const AppOptions& options);

}  // namespace app
