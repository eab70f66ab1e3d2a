#pragma once
// A fresh headless game world for tests: a simulated-clock engine::World, the real SQLite
// preference store on a temporary file installed as PlayerPrefs, a player data folder of its own,
// and a local wall clock that runs with the world's simulated time.
//
//   testsupport::GameTestWorld t;
//   t.SetNow(engine::DateTime::FromParts(2024, 3, 7, 10, 0, 0));
//   auto* view = engine::View::Create("Data");
//   view->AddComponent<game::GameData>();
//   t.World().RunFor(1.0);
//   t.Restart();            // the game quits and starts again: same store file, new world

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "tests/support/TempDir.h"

namespace testsupport {

// A device whose answers the test sets (English, no network country by default).
class FakeDevice final : public engine::DeviceInfo {
 public:
  std::string systemLanguage = "English";
  std::string localeCode = "en";
  std::string country;
  std::string model = "Test Phone";
  std::string os = "TestOS 1";
  std::string version = "1.0.0";
  std::vector<std::string> build = {"board", "brand", "arm64", "device", "maker", "model", "product"};
  std::string serial;
  int countryQueries = 0;

  std::string SystemLanguage() override { return systemLanguage; }
  std::string LocaleLanguageCode() override { return localeCode; }
  std::string NetworkCountryIso() override {
    ++countryQueries;
    return country;
  }
  std::string Model() override { return model; }
  std::string OperatingSystem() override { return os; }
  std::string AppVersion() override { return version; }
  std::vector<std::string> BuildStrings() override { return build; }
  std::string BuildSerial() override { return serial; }
  std::string DataFolder() override { return ""; }  // the world sets its own
};

class GameTestWorld {
 public:
  GameTestWorld();
  ~GameTestWorld();
  GameTestWorld(const GameTestWorld&) = delete;
  GameTestWorld& operator=(const GameTestWorld&) = delete;

  engine::World& World() { return *world_; }
  // Installed as the device while this world lives.
  FakeDevice& Device() { return device_; }
  engine::PreferenceStore& Store() { return *store_; }
  const TempDir& Dir() const { return dir_; }
  // The player data folder (engine::Device::DataFolder() while this world lives).
  std::string DataFolder() const;

  // Local wall time: fixed at t now, then running with the world's simulated time.
  void SetNow(engine::DateTime t);
  engine::DateTime Now() const;
  // Time that passes while the game is not running (before a Restart).
  void AdvanceWallClock(double seconds);

  // Quits and starts again: every view goes, the store is closed and reopened from its file.
  void Restart();

  // Assets of the test's own, below the temporary folder (Resources' root while this world
  // lives). Writes a file at a resource path such as "Data/usl".
  std::string AssetsDir() const;
  void UseOwnAssets();
  void WriteAsset(const std::string& resourcePath, const std::string& bytes) const;

  // Runs frames of 1/60 s, sleeping a little real time in each so that network transfers on
  // other threads move on; stops early when pred holds. Returns pred() (true without one).
  bool StepWithRealTime(double simSeconds, const std::function<bool()>& pred = nullptr, double realSleepMs = 2);
  // Runs one frame, then lets real time pass (polling the HTTP client, as a frame does) until at
  // most pendingAllowed transfers are in flight (those a test server holds on purpose) or
  // timeoutSeconds of real time passed: a server that answers at once answers within one frame.
  void StepAndSettleNetwork(std::size_t pendingAllowed = 0, double timeoutSeconds = 5);

 private:
  void OpenStore();

  TempDir dir_{"glyphora-game"};
  FakeDevice device_;
  std::string storePath_;
  std::string previousAssets_;
  std::unique_ptr<engine::PreferenceStore> store_;
  std::unique_ptr<engine::World> world_;
  engine::DateTime base_{};
  double anchor_ = 0;
};

}  // namespace testsupport
