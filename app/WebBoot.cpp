#include "app/WebBoot.h"

#include "app/BootSettings.h"
#include "engine/core/Log.h"
#include "engine/device/Analytics.h"
#include "engine/device/Device.h"
#include "engine/device/NativeBridge.h"
#include "engine/device/Notifications.h"
#include "engine/device/Purchasing.h"
#include "engine/net/Http.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/SyncedPreferenceStore.h"
#include "platform/web/WebDataFolder.h"
#include "platform/web/WebDevice.h"
#include "platform/web/WebHttpClient.h"
#include "platform/web/WebNotifications.h"
#include "platform/web/WebPurchasing.h"

namespace app {

WebBoot::WebBoot() = default;

WebBoot::~WebBoot() {
  engine::Purchasing::Install(nullptr);
  engine::Notifications::Install(nullptr);
  engine::Http::Install(nullptr);
  engine::PlayerPrefs::Install(nullptr);
  engine::Device::Install(nullptr);
}

bool WebBoot::Start(const AppOptions& options) {
  if (!LoadBootSettings(options)) return false;
  device_ = std::make_unique<platform::WebDevice>(AppOptions::Version());
  engine::Device::Install(device_.get());
  const std::string folder = platform::WebDataFolder::kPath;
  engine::Device::SetDataFolder(folder);
  if (platform::WebDataFolder::Current() == platform::WebDataFolder::State::Failed)
    engine::Log::Error("page: this browser keeps no data for the page (" + platform::WebDataFolder::FailureText() +
                       "); progress lasts until the tab closes");

  auto sqlite = engine::OpenSqlitePreferenceStore(folder + "/preferences.db");
  if (!sqlite) {
    engine::Log::Error("page: the preference store cannot be opened in " + folder);
    return false;
  }
  // Every committed change goes on to IndexedDB, so a closed tab keeps it.
  store_ = std::make_unique<engine::SyncedPreferenceStore>(std::move(sqlite), [] { platform::WebDataFolder::Sync(); });
  engine::PlayerPrefs::Install(store_.get());

  http_ = std::make_unique<platform::WebHttpClient>();
  engine::Http::Install(http_.get());

  ApplyBootSettings();
  purchases_ = std::make_unique<platform::WebPurchasing>();
  engine::Purchasing::Install(purchases_.get());
  reminders_ = std::make_unique<platform::WebNotifications>();
  engine::Notifications::Install(reminders_.get());
  // The desktop's ad services run threads of their own and its analytics queue uploads from one;
  // the page has neither: no ads are shown and no analytics are sent.
  engine::Log::Info("page: no ads and no analytics in the browser");
  return true;
}

}  // namespace app
