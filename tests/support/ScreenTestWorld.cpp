/*
 * Runs the game's main scene headless for tests: it prepares content and saved preferences, brings
 * up a screen, plays it through pointer input or the event hub, and records what the hub raises.
 * Preferences go in first, because building the scene starts components that may read them; after
 * that, frames advance only when a helper steps the world. The view pointers, the tray and the
 * grid belong to the current world, so a restart means building again. Much of the game's state is
 * static, so it is reset when a world is constructed, restarted and destroyed, which keeps one
 * test's run out of the next.
 */
#include "tests/support/ScreenTestWorld.h"

#include <algorithm>
#include <filesystem>

#include "engine/audio/Audio.h"
#include "engine/content/Packed.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/draw/Drawables.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/net/Http.h"
#include "engine/res/Resources.h"
#include "engine/scene/View.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/TextShaper.h"
#include "game/content/BackgroundControl.h"
#include "game/content/GameInfoHolder.h"
#include "game/content/TextCase.h"
#include "game/content/Utf16.h"
#include "game/play/GameLetterGridCell.h"
#include "game/play/LetterGridLayout.h"
#include "game/play/LetterTray.h"
#include "game/play/WordGestureReceiver.h"
#include "game/screens/GuideViewController.h"
#include "game/screens/ScreenServices.h"
#include "game/screens/SelectLevelViewController.h"
#include "game/services/GameConfig.h"
#include "game/services/StartupTasks.h"
#include "game/shell/ApplicationController.h"
#include "game/shell/ApplicationSceneManager.h"
#include "game/shell/GameEventController.h"
#include "game/shell/ShellServices.h"
#include "game/shell/UIViewController.h"
#include "game/state/GUIDateTime.h"
#include "game/state/GameData.h"
#include "game/ui/ScaleControl.h"
#include "nlohmann/json.hpp"
#include "scenes/LoadingScene.h"

namespace testsupport {
namespace {

// Puts a newline after every entry, the last one included. An empty entry still yields a line, so
// line n keeps belonging to level n even when a level has nothing to say.
std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\n";
  return out;
}

// Building from the iterator range keeps zero bytes, where going through a C string would cut the
// packed data at the first one.
std::string Bytes(const std::vector<std::uint8_t>& v) { return std::string(v.begin(), v.end()); }

}  // namespace

// Touches process state only: nothing here writes to the preferences directly, so progress set by
// a test is still there when Restart calls this between two runs.
void ResetGameProcessState() {
  game::StartupTasks::Reset();
  game::ShellServices::Reset();
  game::ScreenServices::Reset();
  game::ScaleControl::Reset();
  game::SelectLevelViewController::selectedChapter = -1;
  game::GameConfig::TestMode = false;
  game::GameConfig::bgindex = -1;
  game::ApplicationSceneManager::inGameFlag = false;
  game::ApplicationController::AboutToQuit = false;
  engine::Input::Reset();
  engine::PointerEvents::Reset();
  engine::SilentAudio::Clear();
  engine::Time::SetTimeScale(1);
}

Packs Packs::PlayLevels() {
  Packs p;
  p.levels = {"TEA-TEA;EAT;ATE",
              "CATDOGBIR-CAT;DOG;BIRD",
              "STAR-STAR;RATS;ARTS",
              "NOTE-NOTE;TONE",
              "AB-AB",
              "AB-AB",
              "AB-AB",
              "AB-AB"};
  // The three lists are matched by position, so each has eight entries. A level without bonus
  // words still needs its row: "NOTE-" holds level 4's place with nothing after the dash.
  p.bonus = {"TEA-ETA;TAE", "CATDOGBIR-", "STAR-TSAR", "NOTE-", "AB-", "AB-", "AB-", "AB-"};
  p.special = {"TEA-TEA", "none", "STAR-star", "none", "none", "none", "none", "none"};
  p.texts = R"({"level_x": "Level {0}", "first_word": "EAT", "second_word": "TEA"})";
  p.config = R"({"hint_coins": 100, "star_coins": 5, "bonus_coins": 2})";
  p.seed = 20240307;
  return p;
}

Packs Packs::Numbered(int count) {
  Packs p;
  // Counts from 1 because the words are chosen by level number, not by index. For n = 4 the
  // remainder is 1, so the level line is "TEA-TEA;EAT" and the bonus line "TEA-ATE".
  for (int n = 1; n <= count; ++n) {
    const auto answers = Answers(n);
    const std::string wheel = game::ToUtf8(answers[0]);
    p.levels.push_back(wheel + "-" + wheel + ";" + game::ToUtf8(answers[1]));
    p.bonus.push_back(wheel + "-" + game::ToUtf8(BonusWord(n)));
    // An empty line, without a '-', means no special word while keeping this list as long as the
    // other two.
    p.special.emplace_back();
  }
  p.texts = R"({"play": "Play", "level_x": "Level {0}", "comming_soon": "Coming Soon",
    "next": "Next", "chapter_complete": "Chapter Complete!", "collect_x": "Collect {0}",
    "congratulation": "Well done!", "brilliance": "Brilliance", "first_word": "TEA", "second_word": "EAT"})";
  p.config = R"({"init_coins": 200, "hint_coins": 100, "bonus_coins": 2, "star_coins": 5,
    "video_reward_coins": 25, "chapter_reward_coins": 50, "sync_every_x": 3, "brilliance_number": [1, 2, 3],
    "review_level": [3]})";
  return p;
}

std::vector<std::u16string> Packs::Answers(int n) {
  switch (n % 3) {
    case 1:
      return {u"TEA", u"EAT"};
    case 2:
      return {u"CAT", u"ACT"};
    default:
      return {u"DOG", u"GOD"};
  }
}

// Uses the same remainder as Answers, so the bonus word is spelled from that level's own wheel: n
// = 5 gives remainder 2, wheel CAT and bonus TAC. Changing the turn in one of the two functions
// means changing it in the other.
std::u16string Packs::BonusWord(int n) { return n % 3 == 1 ? u"ATE" : n % 3 == 2 ? u"TAC" : u"ODG"; }

std::vector<std::string> HubRecord::WithoutUpdates() const {
  std::vector<std::string> out;
  for (const auto& e : events)
    if (e != "onUpdateLastAnchorPoint") out.push_back(e);
  return out;
}

bool HubRecord::Has(const std::string& name) const { return Count(name) > 0; }

// Compares whole strings, arguments included: after "onAddWord(E)" has been recorded,
// Count("onAddWord") is still 0 and Count("onAddWord(E)") is 1.
int HubRecord::Count(const std::string& name) const {
  return static_cast<int>(std::count(events.begin(), events.end(), name));
}

// The shaper is installed through a static call, so it applies beyond any one object. Keep the
// instance alive for as long as marked text is expected; its destructor installs null again.
MarkingShaper::MarkingShaper() {
  engine::TextShaper::Install([](const std::string& s) { return "<" + s + ">"; });
}
MarkingShaper::~MarkingShaper() { engine::TextShaper::Install(nullptr); }

// packs_ is filled before the body runs, since the seed, the language and the files all come from
// it. The fixed seed makes random choices repeat from run to run. The preferences written here are
// only a starting point: the setters called before Start overwrite or delete them.
ScreenTestWorld::ScreenTestWorld(Packs packs) : packs_(std::move(packs)) {
  engine::Random::Seed(packs_->seed);
  ResetGameProcessState();
  t.UseOwnAssets();
  game::BackgroundControl::SetLanguageOverride(packs_->languageCode);
  WritePacks(packs_->languageCode);
  // As after an earlier run in this language (a first run clears the saved progress), on a day
  // whose reward was already taken.
  engine::PlayerPrefs::SetString(game::BackgroundControl::LAST_PLAY_LANGUAGE, packs_->languageCode);
  engine::PlayerPrefs::SetString(game::GUIDateTime::key_daily_bonus_collect_time, game::GUIDateTime::DayStamp(t.Now()));
  // The guides were seen in that run.
  for (const auto& key : GuideKeys()) engine::PlayerPrefs::SetInt(key, 1);
}

// One list serves both the constructor, which marks the guides as seen, and GuidesPending, which
// forgets them. A key added here is therefore covered in both directions.
std::vector<std::string> ScreenTestWorld::GuideKeys() {
  using G = game::GuideViewController;
  return {G::FirstPlayKey,     G::FirstBonusWordKey, G::ShuffleHintKey,
          G::FirstStarWordKey, G::FirstSeriesKey,    G::FirstInterstitialKey};
}

void ScreenTestWorld::GuidesPending() {
  for (const auto& key : GuideKeys()) engine::PlayerPrefs::DeleteKey(key);
}

// Leaves packs_ empty, which is how the destructor knows that the resource root was changed and
// must be put back. The scenes are only registered here; Launch loads the first one. Unlike the
// other constructor, this one seeds no preferences.
ScreenTestWorld::ScreenTestWorld(ShippedGame) {
  previousAssets_ = engine::Resources::Root();
  engine::Resources::SetRoot(GLYPHORA_ASSETS_DIR);
  game::BackgroundControl::SetLanguageOverride("us");
  web = std::make_unique<LoopbackGameServer>();
  ResetGameProcessState();
  RegisterScenes();
}

ScreenTestWorld::~ScreenTestWorld() {
  // The hub's handlers hold a plain pointer to the record, so they are disconnected before any
  // member is destroyed.
  Detach();
  ResetGameProcessState();
  game::BackgroundControl::SetLanguageOverride("");
  game::BackgroundControl::is_ar_language = false;
  if (!packs_) engine::Resources::SetRoot(previousAssets_);
}

// Needs a world made from Packs, because it reads packs_. The code becomes part of each file name:
// "us" gives Data/usl, Data/usb, Data/uss and Language/ust.json.
void ScreenTestWorld::WritePacks(const std::string& code) {
  t.WriteAsset("Data/" + code + "l", Bytes(engine::Packed::Pack(Join(packs_->levels))));
  t.WriteAsset("Data/" + code + "b", Bytes(engine::Packed::Pack(Join(packs_->bonus))));
  t.WriteAsset("Data/" + code + "s", Bytes(engine::Packed::Pack(Join(packs_->special))));
  t.WriteAsset("Language/" + code + "t.json", packs_->texts);
  nlohmann::json config = nlohmann::json::parse(game::GameConfig::BuiltInDocument());
  const nlohmann::json over = nlohmann::json::parse(packs_->config);
  // Overrides replace whole top-level values and leave other keys as built in. An override of
  // "brilliance_number" with [1, 2, 3] swaps the entire array; it is not merged element by
  // element.
  for (auto it = over.begin(); it != over.end(); ++it) config[it.key()] = it.value();
  t.WriteAsset("Data/lumora.json", config.dump());
  // The real sounds, so that what plays is recorded under its name.
  std::error_code ec;
  // The error code overload does not throw on a failed link. That matters when UseArabic writes
  // the packs a second time: the link already exists by then, and the call merely reports it in
  // ec.
  std::filesystem::create_directory_symlink(std::filesystem::path(GLYPHORA_ASSETS_DIR) / "AudioClip",
                                            std::filesystem::path(t.AssetsDir()) / "AudioClip", ec);
}

void ScreenTestWorld::SetLevel(int level, int unlockLevel) {
  engine::PlayerPrefs::SetInt(game::GameData::lastPlayingLevelOrderKey, level);
  // A negative unlock level means "same as the level played": SetLevel(4) stores 4 and 4, while
  // SetLevel(2, 9) stores 2 and 9. Zero is stored as given.
  engine::PlayerPrefs::SetInt(game::GameData::currentUnlockLevelKey, unlockLevel < 0 ? level : unlockLevel);
}

void ScreenTestWorld::SetProgress(int level, int unlock) {
  SetLevel(level, unlock);
  if (level > 1) engine::PlayerPrefs::SetInt("play_before", 0);
}

void ScreenTestWorld::SetCoins(float coins) { engine::PlayerPrefs::SetFloat(game::GameData::playerCointKey, coins); }

void ScreenTestWorld::SetPref(const std::string& key, const std::string& value) {
  engine::PlayerPrefs::SetString(key, value);
}

// Writes the same packs again under the other code, then moves the last-played language along with
// the override. If the two differed, the launch would count as a first run in that language and
// clear the progress the test has set.
void ScreenTestWorld::UseArabic() {
  game::BackgroundControl::SetLanguageOverride("ar");
  WritePacks("ar");
  engine::PlayerPrefs::SetString(game::BackgroundControl::LAST_PLAY_LANGUAGE, "ar");
}

void ScreenTestWorld::DailyRewardPending() {
  engine::PlayerPrefs::DeleteKey(game::GUIDateTime::key_daily_bonus_collect_time);
}

// Fills the view members from the scene just built, replacing pointers left from an earlier world.
// Launch goes through the registered scenes instead and does not set these members.
void ScreenTestWorld::Build() {
  canvas = scenes::MakeReferenceCanvas(World(), "MainCanvas");
  const scenes::MainSceneViews views = scenes::BuildMainScene(World(), canvas);
  shell = views.shell;
  home = views.home;
  play = views.play;
  playView = views.playView;
  complete = views.complete;
  levels = views.levels;
  chapters = views.chapters;
  hintPrice = views.hintPrice;
  guides = views.guides;
  settings = views.settings;
  rate = views.rate;
  // Before the screens' components start, so that the record comes first in every list and shows
  // nested events after the event that raised them.
  Attach();
}

void ScreenTestWorld::Start(SceneType screen, bool settle) {
  Build();
  // A failed ASSERT returns from this function only, and the calling test carries on. Started()
  // then stays false, which lets a caller tell that the screen was not reached.
  ASSERT_TRUE(World().RunUntil([this] { return Presented() == SceneType::Home; }, 2.0)) << "home was not presented";
  Settle();
  if (screen == SceneType::GamePlay) {
    manager()->SwitchToPlayGameScene();
    const bool shown = World().RunUntil(
        [this] {
          // Being presented is not enough. The rows and wheel letters must exist as well, because
          // the helpers that swipe and read the grid index straight into them. grid() is checked
          // before its rows are read, as it can be null.
          return Presented() == SceneType::GamePlay && play.root->ActiveInHierarchy() && grid() &&
                 !grid()->LevelPuzzle_CellDictionary.empty() && LetterCount() > 0;
        },
        5.0);
    ASSERT_TRUE(shown) << "the play screen did not show its level";
    started_ = true;
    if (settle) Settle();  // the appear animations, and the switch lock
    return;
  }
  started_ = true;
  if (screen != SceneType::Home) GoTo(screen);
}

void ScreenTestWorld::Restart(SceneType screen, bool settle) {
  // Disconnects while the old world still exists, then resets the statics before the new world is
  // started. Clearing started_ first means that a Start which fails does not look like the success
  // of the previous run.
  Detach();
  ResetGameProcessState();
  started_ = false;
  t.Restart();
  Start(screen, settle);
}

void ScreenTestWorld::RegisterScenes() {
  scenes::RegisterLoadingScene(World());
  scenes::RegisterMainScene(World());
}

void ScreenTestWorld::Launch(double maxSeconds, std::size_t pendingAllowed) {
  World().LoadSceneNow(scenes::kLoadingScene);
  launchedAt = engine::Time::time();
  // Reaching the time limit raises no test failure here. homeAt is set only when home is
  // presented, so an empty homeAt is the sign of a launch that ran out of time; started_ becomes
  // true either way.
  RunUntil([this] { return Presented() == SceneType::Home; }, maxSeconds, pendingAllowed);
  if (Presented() == SceneType::Home) homeAt = engine::Time::time();
  RunFor(1.0, pendingAllowed);
  started_ = true;
}

void ScreenTestWorld::RestartForLaunch() {
  Detach();
  ResetGameProcessState();
  started_ = false;
  t.Restart();
  RegisterScenes();
  // Forgets the previous launch's time, which would otherwise pass for a success if the next
  // launch never reached home. launchedAt needs no reset because Launch overwrites it.
  homeAt.reset();
}

bool ScreenTestWorld::RunUntil(const std::function<bool()>& pred, double simSeconds, std::size_t pendingAllowed) {
  // Converts seconds to whole frames at 60 per second, rounding down: 0.5 gives 30 and 0.99 gives
  // 59. The predicate is tested before each step and once more at the end, so a condition already
  // met costs no frame and one met by the last frame still counts.
  const int frames = static_cast<int>(simSeconds * 60);
  for (int i = 0; i < frames && !pred(); ++i) t.StepAndSettleNetwork(pendingAllowed, 2);
  return pred();
}

void ScreenTestWorld::RunFor(double simSeconds, std::size_t pendingAllowed) {
  RunUntil([] { return false; }, simSeconds, pendingAllowed);
}

// These look the instance up on each call instead of caching it, so they follow a restart. They
// can return null, which Presented turns into Undefined and CurrentLevel into 0.
game::ApplicationSceneManager* ScreenTestWorld::manager() const { return game::ApplicationSceneManager::Instance(); }
game::UIViewController* ScreenTestWorld::Toolbar() const { return game::UIViewController::Instance(); }
game::GameData* ScreenTestWorld::data() const { return game::GameData::Instance(); }
game::GameInfoHolder* ScreenTestWorld::holder() const { return game::GameInfoHolder::Instance(); }
game::LetterGridLayout* ScreenTestWorld::grid() const { return game::LetterGridLayout::Instance(); }
SceneType ScreenTestWorld::Presented() const { return manager() ? manager()->PresentingScene() : SceneType::Undefined; }
int ScreenTestWorld::CurrentLevel() const {
  return holder() && holder()->currentLevel() ? holder()->currentLevel()->order : 0;
}
// Reads the preference store, not the running game, so it can be called before Build. A missing
// key counts as level 1.
int ScreenTestWorld::UnlockLevel() const {
  return engine::PlayerPrefs::GetInt(game::GameData::currentUnlockLevelKey, 1);
}
int ScreenTestWorld::PlayingLevel() const {
  return engine::PlayerPrefs::GetInt(game::GameData::lastPlayingLevelOrderKey, 1);
}

void ScreenTestWorld::GoTo(SceneType screen) {
  auto* m = manager();
  ASSERT_NE(m, nullptr);
  SwitchTo(*m, screen);
  Settle();
}

void ScreenTestWorld::Tap(engine::View* v) {
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(v->ActiveInHierarchy()) << v->Path() << " is not shown";
  // Input carries a point and not the view, so a view lying over this centre can take the press
  // instead. The press gets a frame of its own before the release, which is followed by two more.
  const engine::Vec2 centre = v->LocalToWorld(v->LocalRect().center());
  engine::Input::PointerDown(centre);
  World().Step();
  engine::Input::PointerUp(centre);
  World().Step();
  World().Step();
}

void ScreenTestWorld::Tap(engine::Button* b) {
  ASSERT_NE(b, nullptr);
  Tap(b->GetView());
}

void ScreenTestWorld::PressBack() {
  engine::Input::PressKey(engine::Key::Back);
  World().Step();
}

void ScreenTestWorld::PlayFromHome() {
  Tap(home.playButton);
  ASSERT_TRUE(World().RunUntil([this] { return Presented() == SceneType::GamePlay; }, 2.0));
  Settle();
}

// The char16_t overload skips pointer input and calls the hub directly; SwipeWord("EAT") takes the
// pointer route, SwipeWord(u"EAT") this one. Letters must match in exact case. Each receiver is
// used once, so a doubled letter needs two on the wheel.
bool ScreenTestWorld::SwipeWord(const std::u16string& word) {
  auto* hub = game::GameEventController::Instance();
  if (!hub || !play.letters) return false;
  auto letters = play.letters->GetComponentsInChildren<game::WordGestureReceiver>();
  std::vector<bool> used(letters.size(), false);
  for (char16_t c : word) {
    bool found = false;
    for (std::size_t i = 0; i < letters.size() && !found; ++i)
      if (!used[i] && letters[i]->character == c) {
        used[i] = found = true;
        // Set by hand because the letter's own pointer handling does not run on this path.
        letters[i]->didAddToList = true;
        hub->AddWord(letters[i]);
      }
    // Stops midway: for "TEX" on the wheel TEA, T and E have already been added and the finger is
    // not lifted.
    if (!found) return false;
  }
  hub->FingerLeftScreen();
  return true;
}

void ScreenTestWorld::CompleteLevelWithHints() {
  ASSERT_EQ(Presented(), SceneType::GamePlay);
  // Each reveal uncovers one answer not found yet; past the last one it does nothing.
  const std::size_t answers = grid()->LevelPuzzle_CellDictionary.size();
  for (std::size_t i = 0; i < answers; ++i) {
    grid()->RandomRevealOneWord();
    World().Step();
  }
  ASSERT_TRUE(World().RunUntil([this] { return Presented() == SceneType::GameComplete; }, 3.0));
}

void ScreenTestWorld::WaitForPart(int i) {
  ASSERT_TRUE(World().RunUntil([this, i] { return complete.parts[i]->ActiveInHierarchy(); }, 3.0))
      << "part " << i << " of the level-complete screen did not show";
}

engine::Button* ScreenTestWorld::HintButton() const {
  return shell.hintButton ? shell.hintButton->GetComponent<engine::Button>() : nullptr;
}

engine::Button* ScreenTestWorld::ShuffleButton() const {
  // Found by its path below the bottom bar, so renaming a view on that path makes this return
  // null. Tap reports a null button as a test failure.
  engine::View* v = shell.bottomBar ? shell.bottomBar->Find("ShuffleButton/Mover/Button") : nullptr;
  return v ? v->GetComponent<engine::Button>() : nullptr;
}

// These dereference the instance without a check, so they are for use once the play screen is up.
// Before that, use grid(), which may be null.
game::LetterGridLayout& ScreenTestWorld::Grid() const { return *game::LetterGridLayout::Instance(); }
game::LetterTray& ScreenTestWorld::Tray() const { return *game::LetterTray::Instance(); }

// The record object is created once and then only cleared, so a returned reference stays valid
// across restarts. The next call empties it, however, so copy the events first if two stretches
// are to be compared.
HubRecord& ScreenTestWorld::Record() {
  if (!record_) record_ = std::make_unique<HubRecord>();
  record_->Clear();
  // No connections means that no build has attached the record, as after Launch; recording then
  // begins with this call.
  if (connections_.Size() == 0) Attach();
  return *record_;
}

// Starts with Detach so that a second call does not record each event twice. Without a hub it
// connects nothing, and Record tries again the next time it is called.
void ScreenTestWorld::Attach() {
  Detach();
  if (!record_) record_ = std::make_unique<HubRecord>();
  auto* hub = game::GameEventController::Instance();
  if (!hub) return;
  HubRecord* r = record_.get();
  auto plain = [&](auto& e, const std::string& name) {
    // The handler copies the name and the record pointer because it outlives this helper's
    // parameters. Capturing the name by reference would leave it dangling when the event is
    // raised.
    connections_.Keep(e.Add([r, name] { r->events.push_back(name); }));
  };
  auto withInt = [&](auto& e, const std::string& name) {
    connections_.Keep(e.Add([r, name](std::int32_t v) { r->events.push_back(name + "(" + std::to_string(v) + ")"); }));
  };
  plain(hub->onWordCollectCompleted, "onWordCollectCompleted");
  withInt(hub->onPickupStarWord, "onPickupStarWord");
  plain(hub->onWordReveal, "onWordReveal");
  plain(hub->onBonusWordReveal, "onBonusWordReveal");
  plain(hub->onLevelCompleted, "onLevelCompleted");
  plain(hub->onBeforeGotoNextLevel, "onBeforeGotoNextLevel");
  plain(hub->afterAddWordAnimation, "afterAddWordAnimation");
  connections_.Keep(hub->onAddWord.Add([r](game::WordGestureReceiver* letter) {
    const char16_t c = letter ? letter->character : u'?';
    // A null letter is written as "onAddWord(?)" instead of being dereferenced.
    r->events.push_back("onAddWord(" + game::ToUtf8(std::u16string(1, c)) + ")");
  }));
  plain(hub->onFingerLeftScreen, "onFingerLeftScreen");
  plain(hub->onCleanAllSelectWord, "onCleanAllSelectWord");
  withInt(hub->onRemoveSelectWordAtIndex, "onRemoveSelectWordAtIndex");
  connections_.Keep(hub->onAddAnchorPoint.Add([r](engine::Vec3, bool finger) {
    r->events.push_back(finger ? "onAddAnchorPoint(finger)" : "onAddAnchorPoint(letter)");
  }));
  connections_.Keep(
      hub->onUpdateLastAnchorPoint.Add([r](engine::Vec3) { r->events.push_back("onUpdateLastAnchorPoint"); }));
  connections_.Keep(hub->onRemoveAnchorPoint.Add(
      [r](bool last) { r->events.push_back(last ? "onRemoveAnchorPoint(true)" : "onRemoveAnchorPoint(false)"); }));
  plain(hub->OnFailToHint, "OnFailToHint");
  plain(hub->onPlayerUseHint, "onPlayerUseHint");
  plain(hub->onOneWordToGo, "onOneWordToGo");
  // Kept in its own list, not among the named events, because tests need the numbers. A request at
  // 3.0 with a delay of 0.5 is stored as the pair (3.0, 0.5).
  connections_.Keep(hub->onSwitchToCompleteGameScene.Add(
      [r](float delay) { r->switches.emplace_back(engine::Time::time(), delay); }));
}

// A connection to an event that went with its world does nothing.
void ScreenTestWorld::Detach() { connections_.DisconnectAll(); }

int ScreenTestWorld::LetterCount() const {
  auto* tray = game::LetterTray::Instance();
  return tray ? static_cast<int>(tray->letterObjectRectTransforms.size()) : 0;
}

game::WordGestureReceiver* ScreenTestWorld::LetterAt(int slot) const {
  auto* tray = game::LetterTray::Instance();
  if (!tray || slot < 0 || slot >= LetterCount()) return nullptr;
  return tray->letterObjectRectTransforms[static_cast<std::size_t>(slot)]->GetComponent<game::WordGestureReceiver>();
}

// Returns a value, so it cannot use a fatal ASSERT. A bad slot is reported and the default point
// comes back, which means a press or move built on it still takes place.
engine::Vec2 ScreenTestWorld::LetterCentre(int slot) const {
  auto* letter = LetterAt(slot);
  if (!letter) {
    ADD_FAILURE() << "no wheel letter in slot " << slot;
    return {};
  }
  return letter->GetView()->Position().xy();
}

void ScreenTestWorld::PressOnLetter(int slot) { PressAt(LetterCentre(slot)); }
void ScreenTestWorld::MoveOverLetter(int slot) { MoveTo(LetterCentre(slot)); }

void ScreenTestWorld::PressAt(engine::Vec2 canvasPoint) {
  // Remembered because lifting the finger also needs a point: Release uses the last place pressed
  // or moved to.
  finger_ = canvasPoint;
  engine::Input::PointerDown(canvasPoint);
  World().Step();
}

void ScreenTestWorld::MoveTo(engine::Vec2 canvasPoint) {
  finger_ = canvasPoint;
  engine::Input::PointerMove(canvasPoint);
  World().Step();
}

void ScreenTestWorld::Release() {
  engine::Input::PointerUp(finger_);
  World().Step();
}

std::vector<int> ScreenTestWorld::SlotsFor(const std::string& word) const {
  const std::u16string wanted = game::ToUpper(game::ToUtf16(word));
  std::vector<int> slots;
  std::vector<bool> used(static_cast<std::size_t>(LetterCount()), false);
  for (char16_t c : wanted) {
    int found = -1;
    // Takes the lowest unused slot for each letter, comparing in upper case. With T, E, A in slots
    // 0 to 2, both "EAT" and "eat" give 1, 2, 0; a word with two Ts fails on the second one.
    for (int i = 0; i < LetterCount() && found < 0; ++i)
      if (!used[static_cast<std::size_t>(i)] && game::ToUpperUnit(LetterAt(i)->character) == c) found = i;
    if (found < 0) {
      std::string wheel;
      for (int i = 0; i < LetterCount(); ++i) wheel += game::ToUtf8(std::u16string(1, LetterAt(i)->character));
      ADD_FAILURE() << "the wheel \"" << wheel << "\" cannot spell " << word;
      return {};
    }
    used[static_cast<std::size_t>(found)] = true;
    slots.push_back(found);
  }
  return slots;
}

bool ScreenTestWorld::SwipeWord(const std::string& word) {
  // The whole word is resolved before the first press, so one that cannot be spelled sends no
  // input at all. An empty word also gives no slots and returns false.
  const auto slots = SlotsFor(word);
  if (slots.empty()) return false;
  PressOnLetter(slots.front());
  for (std::size_t i = 1; i < slots.size(); ++i) MoveOverLetter(slots[i]);
  Release();
  return true;
}

engine::Vec2 ScreenTestWorld::BlankPoint() const {
  // Left of the tray and above the bonus button, below the picked-word display.
  const engine::Vec2 p{90, 600};
  // The cast is there because World() is not const; the raycast is only a query. A covered point
  // is reported, but the point is still returned.
  if (engine::PointerEvents::Raycast(const_cast<ScreenTestWorld*>(this)->World(), p))
    ADD_FAILURE() << "the blank point of the play screen is covered by a view";
  return p;
}

int ScreenTestWorld::WordCount() const { return static_cast<int>(Grid().LevelPuzzle_CellDictionary.size()); }

game::GameLetterGridCell* ScreenTestWorld::Cell(int word, int letter) const { return Grid().CellAt({word, letter}); }

std::string ScreenTestWorld::RowText(int word) const {
  const auto& rows = Grid().LevelPuzzle_CellDictionary;
  // Gives a readable text instead of failing, so that a comparison in a test shows the problem:
  // RowText(9) on a three-row grid yields "<no row 9>".
  if (word < 0 || word >= static_cast<int>(rows.size())) return "<no row " + std::to_string(word) + ">";
  std::u16string out;
  for (const auto* cell : rows[static_cast<std::size_t>(word)].cells) out += cell->isReveal ? cell->Letter : u"_";
  return game::ToUtf8(out);
}

std::vector<std::string> ScreenTestWorld::GridRows() const {
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(WordCount()));
  for (int i = 0; i < WordCount(); ++i) out.push_back(RowText(i));
  return out;
}

// Looks at the row's answer whether or not its letters are revealed. The match is exact, with no
// upper-casing as in SlotsFor, and the first row wins if two hold the same word.
int ScreenTestWorld::RowOf(const std::string& answer) const {
  const std::u16string word = game::ToUtf16(answer);
  const auto& rows = Grid().LevelPuzzle_CellDictionary;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].word == word) return static_cast<int>(i);
  return -1;
}

double ScreenTestWorld::Now() const { return engine::Time::time(); }

}  // namespace testsupport
