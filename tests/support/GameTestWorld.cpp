/*
 * Sets up the process-wide engine state one test needs and puts it back afterwards: device, data
 * folder, asset root, preference store, wall clock and world. The content constructor writes its
 * packs to disk first, then BuildServices makes the singletons and caches plain pointers to them,
 * which ForgetServices clears before a restart. AddWheel needs the current level from those
 * services, and Pick and Swipe need both the wheel and the hub. Wall time is derived from base_
 * plus the simulated time since anchor_, so it moves only when the world steps or a test shifts
 * it.
 */
#include "tests/support/GameTestWorld.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/content/Packed.h"
#include "engine/device/Device.h"
#include "engine/draw/Drawables.h"
#include "engine/net/Http.h"
#include "engine/res/Resources.h"
#include "game/audio/CoinSoundControl.h"
#include "game/audio/SoundManager.h"
#include "game/content/BackgroundControl.h"
#include "game/content/GameInfoHolder.h"
#include "game/content/LevelData.h"
#include "game/content/TextCase.h"
#include "game/content/WordDictionary.h"
#include "game/play/MatchedWordHandler.h"
#include "game/play/WordGestureReceiver.h"
#include "game/services/GameConfig.h"
#include "game/shell/ApplicationSceneManager.h"
#include "game/shell/GUIEventHandler.h"
#include "game/shell/GameController.h"
#include "game/shell/GameEventController.h"
#include "game/state/GameData.h"
#include "scenes/LoadingScene.h"
#include "scenes/MainScene.h"

namespace testsupport {

std::string PackedBytes(const std::string& text) {
  const auto bytes = engine::Packed::Pack(text);
  return std::string(bytes.begin(), bytes.end());
}

void ClearInterfaceTexts() {
  // A key may have no field, in which case the lookup gives null and the key is skipped.
  for (const auto& key : game::GameData::LanguageTextKeys())
    if (std::string* field = game::GameData::LanguageTextField(key)) field->clear();
}

void Trace::Mark(const std::string& name) {
  // Both vectors grow together, so one index gives a mark's name and its time.
  names.push_back(name);
  times.push_back(engine::Time::time());
}

// Gives the first mark of that name: with "a" marked at 1.0 and again at 2.0 the result is 1.0,
// while Count gives 2. A name that was not marked gives -1.
double Trace::TimeOf(const std::string& name) const {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return times[i];
  return -1;
}

int Trace::Count(const std::string& name) const {
  int n = 0;
  for (const auto& s : names) n += s == name;
  return n;
}

GameTestWorld::GameTestWorld(const ServicesContent& c) : GameTestWorld() {
  // The delegated constructor has finished by now, so the destructor runs even if a write below
  // throws; setting the flag first makes it undo the language override as well.
  hasContent_ = true;
  UseOwnAssets();
  game::BackgroundControl::SetLanguageOverride("us");
  WriteAsset("Data/usl", PackedBytes(c.levels));
  // A cleared flag leaves the file out altogether, which is a different case from writing an empty
  // pack.
  if (c.writeBonus) WriteAsset("Data/usb", PackedBytes(c.bonus));
  if (c.writeSpecial) WriteAsset("Data/uss", PackedBytes(c.special));
  if (c.writeLanguage) WriteAsset("Language/ust", c.language);
  WriteAsset("Data/lumora", c.config);
  // Silent clips: the silent backend plays anything it finds for half a second.
  for (const char* name : {"game_word_wrong", "game_word_right", "game_word_bonus", "game_word_already", "coin",
                           "coindone", "gamehint", "slide1", "slide2", "slide3", "slide4", "slide5"})
    WriteAsset(std::string("AudioClip/") + name + ".wav", "not a real wave file");
  ClearInterfaceTexts();
}

GameTestWorld::GameTestWorld() {
  storePath_ = dir_.File("prefs.db");
  // Read before UseOwnAssets can change the root, so the destructor can put the earlier one back.
  previousAssets_ = engine::Resources::Root();
  std::filesystem::create_directories(DataFolder());
  engine::Device::SetDataFolder(DataFolder());
  engine::Device::Install(&device_);
  OpenStore();
  world_ = std::make_unique<engine::World>();
  // A fixed starting time gives date-dependent tests the same result on each run.
  base_ = engine::DateTime::FromParts(2024, 3, 7, 10, 0, 0);
  anchor_ = 0;
  // The source captures this, so the destructor has to switch back to the system clock before the
  // object is gone.
  engine::WallClock::SetSource([this] { return Now(); });
}

GameTestWorld::~GameTestWorld() {
  // The world goes first, while the store, device and clock are still installed for anything its
  // views do as they are destroyed.
  world_.reset();
  if (hasContent_) {
    game::BackgroundControl::SetLanguageOverride("");
    ClearInterfaceTexts();
  }
  // PlayerPrefs holds a plain pointer to the store, so it is detached before the store is
  // destroyed.
  engine::PlayerPrefs::Install(nullptr);
  store_.reset();
  engine::WallClock::UseSystem();
  engine::Device::Install(nullptr);
  engine::Device::SetDataFolder("");
  engine::Resources::SetRoot(previousAssets_);
}

// store_ keeps ownership and PlayerPrefs only borrows it. Code that resets store_ must install
// null first, as Restart and the destructor do.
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

// Example: SetNow(10:00:00) at simulated second 2.0 sets anchor_ to 2.0; at second 3.5 the elapsed
// time is 1.5, giving 10:00:01.5. The cast drops any fraction of a tick.
engine::DateTime GameTestWorld::Now() const {
  const double elapsed = engine::Time::time() - anchor_;
  return engine::DateTime{base_.Ticks + static_cast<std::int64_t>(elapsed * engine::DateTime::TicksPerSecond)};
}

// Moves only the base, so simulated time already elapsed still counts: 10:00:00 plus 5 simulated
// seconds, advanced by 3600, reads 11:00:05.
void GameTestWorld::AdvanceWallClock(double seconds) { base_ = base_.AddSeconds(seconds); }

void GameTestWorld::Restart() {
  // Taken before the world is destroyed, because Now depends on simulated time; the new world then
  // continues from the same wall time.
  const engine::DateTime now = Now();
  ForgetServices();
  world_.reset();
  // Closing the store before reopening it means the next run sees only what reached the file.
  engine::PlayerPrefs::Install(nullptr);
  store_.reset();
  OpenStore();
  world_ = std::make_unique<engine::World>();
  base_ = now;
  anchor_ = engine::Time::time();
  // Only the services come back. The play view, matched handler, sound pointers and wheel stay
  // empty until the test adds them again.
  if (servicesBuilt_) {
    ClearInterfaceTexts();
    BuildServices(withHub_);
  }
}

void GameTestWorld::ForgetServices() {
  // A null play makes PlayView create a fresh view in the next world instead of returning a
  // destroyed one.
  root = play = nullptr;
  data = nullptr;
  config = nullptr;
  levels = nullptr;
  dictionary = nullptr;
  info = nullptr;
  relay = nullptr;
  hub = nullptr;
  controller = nullptr;
  matched = nullptr;
  sound = nullptr;
  coinSound = nullptr;
  wheelLetters.clear();
}

void GameTestWorld::BuildServices(bool withHub) {
  // Remembered so that Restart can repeat the same build.
  servicesBuilt_ = true;
  withHub_ = withHub;
  root = scenes::BuildRunServices(*world_);
  scenes::BuildContentServices(*world_);
  data = game::GameData::Instance();
  config = game::GameConfig::Instance();
  levels = game::LevelData::Instance();
  dictionary = game::WordDictionary::Instance();
  info = game::GameInfoHolder::Instance();
  relay = game::GUIEventHandler::Instance();
  // Without the hub both pointers stay null, so Pick and Swipe need a world built with it.
  if (withHub) {
    hub = root->AddComponent<game::GameEventController>();
    controller = root->AddComponent<game::GameController>();
  }
}

// Created on first use and left inactive, so a test can add its components before Show activates
// them.
engine::View* GameTestWorld::PlayView() {
  if (!play) {
    play = engine::View::Create("Play");
    play->SetActive(false);
  }
  return play;
}

game::MatchedWordHandler* GameTestWorld::AddMatched() {
  matched = PlayView()->AddComponent<game::MatchedWordHandler>();
  return matched;
}

void GameTestWorld::AddSound() {
  sound = game::SoundManager::Instance();
  coinSound = game::CoinSoundControl::Instance();
  engine::SilentAudio::Clear();
}

std::vector<std::string> GameTestWorld::Played() {
  std::vector<std::string> names;
  for (const auto& p : engine::SilentAudio::Played()) {
    // Keeps the part after the last slash: "AudioClip/coin" becomes "coin", and a name without a
    // slash is kept whole.
    const auto slash = p.clip.rfind('/');
    names.push_back(slash == std::string::npos ? p.clip : p.clip.substr(slash + 1));
  }
  return names;
}

std::vector<game::WordGestureReceiver*> GameTestWorld::AddWheel() {
  auto* wheel = engine::View::Create("Wheel", PlayView());
  // The list is rebuilt in wheel order, so Pick sees only the latest wheel: a level with "cats"
  // gives c, a, t, s.
  wheelLetters.clear();
  for (char16_t c : info->currentLevel()->words) {
    auto* view = engine::View::Create("Letter", wheel);
    auto* highlight = engine::View::Create("Highlight", view);
    highlight->SetActive(false);
    auto* letter = view->AddComponent<game::WordGestureReceiver>();
    letter->character = c;
    letter->wordBackground = highlight->AddComponent<engine::Image>();
    wheelLetters.push_back(letter);
  }
  return wheelLetters;
}

void GameTestWorld::Pick(const std::u16string& word) {
  // Each wheel letter can be used once per word: in "MOON" the second O takes the second O tile. A
  // character with no free tile is skipped silently.
  std::vector<bool> used(wheelLetters.size(), false);
  for (char16_t c : word)
    for (std::size_t i = 0; i < wheelLetters.size(); ++i)
      if (!used[i] && game::ToUpperUnit(wheelLetters[i]->character) == game::ToUpperUnit(c)) {
        used[i] = true;
        // Set before AddWord, so the hub receives a letter already marked as picked.
        wheelLetters[i]->didAddToList = true;
        hub->AddWord(wheelLetters[i]);
        break;
      }
}

void GameTestWorld::Swipe(const std::u16string& word) {
  Pick(word);
  hub->FingerLeftScreen();
}

std::string GameTestWorld::AssetsDir() const { return dir_.File("assets"); }

void GameTestWorld::UseOwnAssets() {
  std::filesystem::create_directories(AssetsDir());
  engine::Resources::SetRoot(AssetsDir());
}

void GameTestWorld::WriteAsset(const std::string& resourcePath, const std::string& bytes) const {
  // The path must be relative, since joining an absolute one would replace the assets folder.
  const std::filesystem::path file = std::filesystem::path(AssetsDir()) / resourcePath;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool GameTestWorld::StepWithRealTime(double simSeconds, const std::function<bool()>& pred, double realSleepMs) {
  // Rounded to whole frames: 1.5 seconds gives 90. The predicate is checked before each frame and
  // once more after the last, so even zero frames test it once.
  const int frames = static_cast<int>(std::lround(simSeconds * 60));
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
  // The deadline uses real time because simulated time stands still in this loop. Running out of
  // time is not reported, so the test has to check the outcome itself.
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  while (client->Active() > pendingAllowed && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    client->Poll();
  }
}

void SwitchTo(game::ApplicationSceneManager& m, game::SceneType screen) {
  using game::SceneType;
  switch (screen) {
    case SceneType::Home:
      m.SwitchToHomeScene();
      break;
    case SceneType::GamePlay:
      m.SwitchToPlayGameScene();
      break;
    case SceneType::GameComplete:
      m.SwitchToCompleteGameScene();
      break;
    case SceneType::LevelSelect:
      m.SwitchToSelectLevelScene();
      break;
    case SceneType::ChapterSelect:
      m.SwitchToSelectChapterScene();
      break;
    // Other screens leave the manager untouched.
    default:
      break;
  }
}

}  // namespace testsupport
