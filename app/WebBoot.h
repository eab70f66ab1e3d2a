#pragma once
// The browser page's start-up, the counterpart of GameBoot: the same settings, then the browser's
// services (platform/web): its device answers, the data folder kept in IndexedDB with the
// preference store written back after every change, the fetch-based HTTP client, reminders
// through the Notifications API and a store that says purchases are not available.

#include <memory>

#include "app/AppOptions.h"

namespace engine {
class DeviceInfo;
class PreferenceStore;
class HttpClient;
class NotificationService;
class PurchasingService;
}  // namespace engine

namespace app {

class WebBoot {
 public:
  WebBoot();
  ~WebBoot();
  WebBoot(const WebBoot&) = delete;
  WebBoot& operator=(const WebBoot&) = delete;

  // Call once the data folder is loaded (platform::WebDataFolder::Current() is not Loading).
  // False (logged) only when the game cannot run: no assets or no preference store.
  bool Start(const AppOptions& options);

 private:
  std::unique_ptr<engine::DeviceInfo> device_;
  std::unique_ptr<engine::PreferenceStore> store_;
  std::unique_ptr<engine::HttpClient> http_;
  std::unique_ptr<engine::NotificationService> reminders_;
  std::unique_ptr<engine::PurchasingService> purchases_;
};

}  // namespace app
