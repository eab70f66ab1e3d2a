#pragma once
// A fresh headless game world with the real services, for tests: a simulated-clock engine::World,
// the real SQLite preference store on a temporary file installed as PlayerPrefs, a player data
// folder of its own, and a local wall clock that runs with the world's simulated time. With
// content, small packs are written to an assets folder of its own and BuildServices() makes the
// game's singletons with the app's own builders (the loading scene's run-long services, then the
// main scene's content services); the play components are the test's to add. A world at a given
// screen is tests/support/ScreenTestWorld.h.
//
//   testsupport::GameTestWorld t;
//   t.SetNow(engine::DateTime::FromParts(2024, 3, 7, 10, 0, 0));
//   auto* view = engine::View::Create("Data");
//   view->AddComponent<game::GameData>();
//   t.World().RunFor(1.0);
//   t.Restart();            // the game quits and starts again: same store file, new world
//
//   testsupport::GameTestWorld g{testsupport::ServicesContent{}};   // packs written
//   g.BuildServices();      // GameData, GameConfig, LevelData, WordDictionary, ..., and the hub
//   g.Step();               // Start runs: the hub wires its handlers

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "game/shell/SceneType.h"
#include "tests/support/TempDir.h"

namespace game {
class CoinSoundControl;
class GameConfig;
class GameController;
class GameData;
class GameEventController;
class GameInfoHolder;
class GUIEventHandler;
class LevelData;
class MatchedWordHandler;
class SoundManager;
class WordDictionary;
class WordGestureReceiver;
}  // namespace game

namespace game {
class ApplicationSceneManager;
}  // namespace game

namespace testsupport {

// The scene manager's own switch to screen (what the screens' buttons ask for); nothing for others.
void SwitchTo(game::ApplicationSceneManager& manager, game::SceneType screen);

// Small packs in English ("us"). Level n is line n. Wheel letters of level 1 are lower case on
// purpose.
inline const char* kLevels =
    "cats-CAT;ACT;CATS\n"
    "DOG-DOG;GOD\n"
    "BIRD-BIRD;RID\n"
    "TAB-A;AT;TAB;BAT\n"
    "SUN-SUN\n"
    "MOON-MOON\n"
    "STAR-STAR;RAT\n";
inline const char* kBonus =
    "x-SAT;TAS;SCAT\n"
    "x-\n"
    "x-DIB\n"
    "no dash here\n"
    "x-NUS\n";
inline const char* kSpecial =
    "\n"
    "x-dog\n"
    "\n"
    "x-TAB\n";
inline const char* kLanguage = R"({
  "play": "Play", "level_x": "Level {0}", "comming_soon": "Coming soon", "daily_reward": "Daily reward",
  "collect": "Collect", "brilliance": "Brilliance", "more": "{0}% more", "sale": "Sale", "remove_ads": "Remove ads",
  "collect_x": "Collect {0}", "you_need_more_coins": "You need more coins", "first_word": "CAT",
  "wrong_word_length": "Wrong length", "bonus_word_already_found": "Already found", "count": 3
})";
inline const char* kConfig = R"({
  "init_coins": 200, "hint_coins": 50, "bonus_coins": 2, "star_coins": 5, "video_reward_coins": 25,
  "chapter_reward_coins": 50, "sync_every_x": 3, "brilliance_number": [1, 2, 3]
})";

std::string PackedBytes(const std::string& text);

struct ServicesContent {
  std::string levels = kLevels;
  std::string bonus = kBonus;
  std::string special = kSpecial;
  std::string language = kLanguage;
  std::string config = kConfig;
  bool writeBonus = true, writeSpecial = true, writeLanguage = true;
};

// The interface texts are process-wide: a world starts and ends without them.
void ClearInterfaceTexts();

// Records the moments of a test in order, with the simulated time.
struct Trace {
  std::vector<std::string> names;
  std::vector<double> times;
  void Mark(const std::string& name);
  double TimeOf(const std::string& name) const;
  int Count(const std::string& name) const;
};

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
  // With the content written to an assets folder of its own (language "us").
  explicit GameTestWorld(const ServicesContent& content);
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

  // Quits and starts again: every view goes, the store is closed and reopened from its file; the
  // services are built again when they were before.
  void Restart();

  // The game's singletons, made by scenes::BuildRunServices and scenes::BuildContentServices on
  // the persistent "Services" root (root); with withHub also the play screen's hub and game
  // controller there.
  void BuildServices(bool withHub = true);

  // The play screen's view, inactive until Show.
  engine::View* PlayView();
  game::MatchedWordHandler* AddMatched();
  // The effect channel and the coin channels of the services; the record of sounds cleared.
  void AddSound();
  // The clips played since the last Clear, without their folder.
  static std::vector<std::string> Played();
  // One wheel letter per letter of the current level, on an inactive wheel view under the play view.
  std::vector<game::WordGestureReceiver*> AddWheel();
  // Picks the letters of word (matched without regard to case) as a swipe would.
  void Pick(const std::u16string& word);
  // Picks the letters and lifts the finger.
  void Swipe(const std::u16string& word);
  void Show() { PlayView()->SetActive(true); }
  void Hide() { PlayView()->SetActive(false); }
  void Step(int frames = 1) { world_->RunFrames(frames); }
  void RunFor(double seconds) { world_->RunFor(seconds); }
  // Seconds of simulated time since the world started.
  double SimTime() const { return engine::Time::time(); }

  engine::View* root = nullptr;
  engine::View* play = nullptr;
  game::GameData* data = nullptr;
  game::GameConfig* config = nullptr;
  game::LevelData* levels = nullptr;
  game::WordDictionary* dictionary = nullptr;
  game::GameInfoHolder* info = nullptr;
  game::GUIEventHandler* relay = nullptr;
  game::GameEventController* hub = nullptr;
  game::GameController* controller = nullptr;
  game::MatchedWordHandler* matched = nullptr;
  game::SoundManager* sound = nullptr;
  game::CoinSoundControl* coinSound = nullptr;
  std::vector<game::WordGestureReceiver*> wheelLetters;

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
  void ForgetServices();

  bool hasContent_ = false;
  bool servicesBuilt_ = false;
  bool withHub_ = true;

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
