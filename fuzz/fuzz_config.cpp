// The configuration document: arbitrary text as the saved online copy, read by Init.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/device/Device.h"
#include "engine/res/Resources.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "fuzz/FuzzQuiet.h"
#include "game/services/GameConfig.h"

namespace {

struct Setup {
  std::string folder;
  engine::World world;
  Setup() {
    folder = (std::filesystem::temp_directory_path() / ("glyphora-fuzz-config-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(folder);
    engine::Device::SetDataFolder(folder);
    engine::Resources::SetRoot(folder);  // no packaged file: a refused copy falls back to the built-in one
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::QuietLog();
  static Setup setup;
  const std::string path = game::GameConfig::onlineFilePath();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  auto* view = engine::View::Create("Config");
  auto* config = view->AddComponent<game::GameConfig>();
  config->Init();
  if (!config->Ready()) __builtin_trap();
  // Whatever the text, prices stay usable numbers.
  for (float price : {config->InitCoins, config->HintRequiredCoins, config->BonusWordRewardCoins,
                      config->StarWordLetterRewardCoins, config->VideoRewardCoins, config->ChapterRewardCoins})
    if (!std::isfinite(price) || price < 0) __builtin_trap();
  view->Destroy();
  setup.world.Step();
  std::error_code ec;
  std::filesystem::remove(path + ".rejected", ec);
  return 0;
}
