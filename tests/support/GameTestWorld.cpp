#include "tests/support/GameTestWorld.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "engine/device/Device.h"
#include "engine/net/Http.h"
#include "engine/res/Resources.h"

namespace testsupport {

GameTestWorld::GameTestWorld() {
  storePath_ = dir_.File("prefs.db");
  previousAssets_ = engine::Resources::Root();
  std::filesystem::create_directories(DataFolder());
  engine::Device::SetDataFolder(DataFolder());
  engine::Device::Install(&device_);
  OpenStore();
  world_ = std::make_unique<engine::World>();
  base_ = engine::DateTime::FromParts(2024, 3, 7, 10, 0, 0);
  anchor_ = 0;
  engine::WallClock::SetSource([this] { return Now(); });
}

GameTestWorld::~GameTestWorld() {
  world_.reset();
  engine::PlayerPrefs::Install(nullptr);
  store_.reset();
  engine::WallClock::UseSystem();
  engine::Device::Install(nullptr);
  engine::Device::SetDataFolder("");
  engine::Resources::SetRoot(previousAssets_);
}

void GameTestWorld::OpenStore() {
  store_ = engine::OpenSqlitePreferenceStore(storePath_);
  if (!store_) throw std::runtime_error("cannot open the preference store at " + storePath_);
  engine::PlayerPrefs::Install(store_.get());
}

std::string GameTestWorld::DataFolder() const { return dir_.File("data"); }

void GameTestWorld::SetNow(engine::DateTime t) {
  base_ = t;
  anchor_ = engine::Time::time();
}

engine::DateTime GameTestWorld::Now() const {
  const double elapsed = engine::Time::time() - anchor_;
  return engine::DateTime{base_.Ticks + static_cast<std::int64_t>(elapsed * engine::DateTime::TicksPerSecond)};
}

void GameTestWorld::AdvanceWallClock(double seconds) { base_ = base_.AddSeconds(seconds); }

void GameTestWorld::Restart() {
  const engine::DateTime now = Now();
  world_.reset();
  engine::PlayerPrefs::Install(nullptr);
  store_.reset();
  OpenStore();
  world_ = std::make_unique<engine::World>();
  base_ = now;
  anchor_ = engine::Time::time();
}

std::string GameTestWorld::AssetsDir() const { return dir_.File("assets"); }

void GameTestWorld::UseOwnAssets() {
  std::filesystem::create_directories(AssetsDir());
  engine::Resources::SetRoot(AssetsDir());
}

void GameTestWorld::WriteAsset(const std::string& resourcePath, const std::string& bytes) const {
  const std::filesystem::path file = std::filesystem::path(AssetsDir()) / resourcePath;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool GameTestWorld::StepWithRealTime(double simSeconds, const std::function<bool()>& pred, double realSleepMs) {
  const int frames = static_cast<int>(simSeconds * 60 + 0.5);
  for (int i = 0; i < frames; ++i) {
    if (pred && pred()) return true;
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(realSleepMs));
    world_->Step();
  }
  return pred ? pred() : true;
}

void GameTestWorld::StepAndSettleNetwork(std::size_t pendingAllowed, double timeoutSeconds) {
  world_->Step();
  auto* client = engine::Http::Client();
  if (!client) return;
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  while (client->Active() > pendingAllowed && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    client->Poll();
  }
}

}  // namespace testsupport
