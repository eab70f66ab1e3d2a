/*
 * Starts the services of the desktop game in the order they depend on each other and takes them
 * down again. Start loads the settings, settles the data folder, opens the log and the preference
 * store in it, then installs the web client, store, analytics, reminders and ads as the engine's
 * global services; GameBoot owns the objects while the engine is handed plain pointers.
 * DeliverReminders and PrintStorePublicKey are separate short runs that need only the data folder
 * and no GameBoot.
 */
#include "app/GameBoot.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/BootSettings.h"
#include "engine/core/Log.h"
#include "engine/device/AdServices.h"
#include "engine/device/Analytics.h"
#include "engine/device/Device.h"
#include "engine/device/NativeBridge.h"
#include "engine/device/Notifications.h"
#include "engine/device/Purchasing.h"
#include "engine/net/Http.h"
#include "engine/res/Resources.h"
#include "engine/store/PreferenceStore.h"
#include "game/content/BackgroundControl.h"
#include "game/play/TestMode.h"
#include "game/services/AppSettings.h"
#include "game/services/GameConfig.h"
#include "game/services/GameWebServer.h"
#include "game/state/GameData.h"
#include "platform/desktop/DbusNotifier.h"
#include "platform/desktop/DesktopAdMediation.h"
#include "platform/desktop/DesktopAnalytics.h"
#include "platform/desktop/DesktopDevice.h"
#include "platform/desktop/DesktopFallbackVideo.h"
#include "platform/desktop/DesktopReminders.h"
#include "platform/desktop/DesktopStore.h"
#include "platform/net/CurlHttpClient.h"

namespace app {
namespace {
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}
}  // namespace

// The constructor and destructor are defined here because the header only declares the owned
// types, and unique_ptr needs the full type to delete one.
GameBoot::GameBoot() = default;

// Each service is uninstalled before its object is destroyed, so the engine never holds a pointer
// to a deleted one. Purchases, analytics, ads and videos go while the web client, preferences and
// device are still installed, and the log closes last. After a failed Start some pointers are
// empty, and resetting those does nothing.
GameBoot::~GameBoot() {
  engine::Purchasing::Install(nullptr);
  purchases_.reset();
  engine::Analytics::Install(nullptr);
  engine::Notifications::Install(nullptr);
  analytics_.reset();
  engine::NativeBridge::Install(nullptr);
  engine::VideoAdService::Install(nullptr);
  ads_.reset();
  videos_.reset();
  engine::Http::Install(nullptr);
  engine::PlayerPrefs::Install(nullptr);
  engine::Device::Install(nullptr);
  engine::Log::CloseFile();
}

bool GameBoot::Start(const AppOptions& options) {
  if (!LoadBootSettings(options)) return false;
  const auto& settings = game::AppSettings::Current();
  std::error_code ec;
  device_ = std::make_unique<platform::DesktopDevice>();
  engine::Device::Install(device_.get());
  // The first non-empty source wins: --data-dir, GLYPHORA_DATA_DIR, the desktop's folder, then
  // .glyphora in the working directory. DataFolderOf repeats this order.
  dataFolder_ = !options.dataDir.empty() ? options.dataDir : Env("GLYPHORA_DATA_DIR");
  if (dataFolder_.empty()) dataFolder_ = device_->DataFolder();
  if (dataFolder_.empty()) dataFolder_ = ".glyphora";
  // A folder that already exists is not an error here. The log and the databases below are all
  // opened inside it, so a failure ends the start.
  std::filesystem::create_directories(dataFolder_, ec);
  if (ec) {
    std::fprintf(stderr, "glyphora: cannot make the data folder %s: %s\n", dataFolder_.c_str(), ec.message().c_str());
    return false;
  }
  engine::Device::SetDataFolder(dataFolder_);
  engine::Log::OpenFile(dataFolder_ + "/glyphora.log");

  store_ = engine::OpenSqlitePreferenceStore(dataFolder_ + "/preferences.db");
  if (!store_) {
    std::fprintf(stderr, "glyphora: cannot open the preference store in %s\n", dataFolder_.c_str());
    return false;
  }
  engine::PlayerPrefs::Install(store_.get());

  http_ = std::make_unique<platform::CurlHttpClient>();
  engine::Http::Install(http_.get());
  if (!options.caFile.empty()) engine::Http::SetDefaultCaFile(options.caFile);

  ApplyBootSettings();  // before the services: analytics uploads to the web server it names
  StartDesktopServices(settings.analyticsKey);
  const auto adBehaviour = platform::DesktopAdBehaviour::FromJson(settings.adsBehaviour, settings.testMode);
  // Ads and fallback videos share one behaviour value, so the settings and test mode act on both
  // alike.
  ads_ = std::make_unique<platform::DesktopAdMediation>(adBehaviour);
  engine::NativeBridge::Install(ads_.get());
  videos_ = std::make_unique<platform::DesktopFallbackVideo>(adBehaviour);
  engine::VideoAdService::Install(videos_.get());  // the developer panel: only from --test-mode or the setting
  return true;
}

namespace {
// Must choose the same folder as GameBoot::Start, or the printed key and the delivered reminders
// would belong to another player folder. It asks a temporary device and creates nothing.
std::string DataFolderOf(const AppOptions& options) {
  std::string folder = !options.dataDir.empty() ? options.dataDir : Env("GLYPHORA_DATA_DIR");
  if (folder.empty()) folder = platform::DesktopDevice().DataFolder();
  if (folder.empty()) folder = ".glyphora";
  return folder;
}

}  // namespace

std::string NotificationIcon(const std::string& assets) {
  std::error_code ec;
  // A relative "assets" has an empty parent path, so it is made absolute first. For
  // /usr/share/glyphora the search then starts in /usr/share.
  std::filesystem::path root = std::filesystem::absolute(assets, ec).lexically_normal();
  if (root.filename().empty()) root = root.parent_path();  // "assets/"
  for (const auto& candidate : {root.parent_path() / "icons/hicolor/256x256/apps/glyphora.png",
                                root.parent_path() / "packaging/icons/256x256/glyphora.png"}) {
    if (std::filesystem::exists(candidate, ec)) return candidate.string();
  }
  return "glyphora";
}

// Delivers through a callback, so DesktopReminders picks what is due and the notifier only shows
// it. The exit code is 0 even when nothing was shown.
int DeliverReminders(const AppOptions& options) {
  const std::string folder = DataFolderOf(options);
  engine::Log::OpenFile(folder + "/glyphora.log");
  platform::DbusNotifier notifier({}, NotificationIcon(options.assets));
  const int shown = platform::DesktopReminders::DeliverDue(
      folder, [&](const std::string& title, const std::string& text) { return notifier.Show(title, text); });
  engine::Log::Info("reminders: " + std::to_string(shown) + " shown");
  engine::Log::CloseFile();
  return 0;
}

int PrintStorePublicKey(const AppOptions& options) {
  const std::string pem =
      platform::DesktopStore::PublicKeyPem(platform::DesktopStore::FolderBeside(DataFolderOf(options)));
  // The message goes to stderr and only the key to stdout, so the output can be sent straight to a
  // file.
  if (pem.empty()) {
    std::fprintf(stderr, "glyphora: the store's key cannot be made or read\n");
    return 1;
  }
  std::fputs(pem.c_str(), stdout);
  return 0;
}

void GameBoot::StartDesktopServices(const std::string& analyticsKey) {
  const auto& settings = game::AppSettings::Current();
  platform::DesktopStoreConfig store;
  // PrintStorePublicKey derives the folder the same way, so both work with the same store key.
  store.folder = platform::DesktopStore::FolderBeside(dataFolder_);
  store.packageName = settings.applicationId;
  for (const auto& [k, v] : settings.storePrices) store.prices[k] = v;
  store.unavailable.insert(settings.storeUnavailable.begin(), settings.storeUnavailable.end());
  purchases_ = std::make_unique<platform::DesktopStore>(store);
  engine::Purchasing::Install(purchases_.get());

  platform::DesktopAnalyticsConfig analytics;
  analytics.queuePath = dataFolder_ + "/analytics.db";
  analytics.uploadUrl = game::GameWebServer::AnalyticsUrl();
  analytics.key = analyticsKey;
  // The identity is read each time the callback runs, so a later change of language is picked up.
  analytics_ = std::make_unique<platform::DesktopAnalytics>(analytics, [] {
    return platform::AnalyticsIdentity{game::GameData::GetDeviceId(), game::BackgroundControl::GetLanguageCode(),
                                       engine::Device::AppVersion()};
  });
  // If the queue cannot be opened, the object is kept but not installed, and the game goes on
  // without it.
  if (analytics_->Open()) engine::Analytics::Install(analytics_.get());

  std::error_code ec;
  std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
  if (ec) self = "glyphora";
  // Both paths are made absolute because the timer starts the program later, perhaps in another
  // working directory.
  const std::string folder = std::filesystem::absolute(dataFolder_, ec).string();
  const std::string assets = std::filesystem::absolute(engine::Resources::Root(), ec).string();
  // This is the command line a timer runs. AppOptions::Parse reads it back, and DeliverReminders
  // then finds the same data folder and icon.
  reminders_ = std::make_unique<platform::DesktopReminders>(
      folder, std::vector<std::string>{self, "--deliver-reminders", "--data-dir", folder, "--assets", assets},
      std::make_unique<platform::SystemdUserTimers>());
  engine::Notifications::Install(reminders_.get());
}

}  // namespace app
