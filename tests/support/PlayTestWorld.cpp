/*
 * Builds a playable level without a window and drives it one simulated frame at a time. The
 * constructor writes the fixture's packs and seeds the preferences; Start then builds the services
 * and the play screen, hooks listeners onto the event hub and runs until the level shows. Pointer
 * helpers turn wheel slots into canvas points, feed them to engine::Input and step the world, and
 * the events this raises land in one HubRecord. The grid queries read the live grid object, so
 * they need a started world.
 */
#include "tests/support/PlayTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/audio/Audio.h"
#include "engine/content/Packed.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/View.h"
#include "engine/store/PreferenceStore.h"
#include "game/content/BackgroundControl.h"
#include "game/content/TextCase.h"
#include "game/content/Utf16.h"
#include "game/content/WordDictionary.h"
#include "game/play/GameLetterGridCell.h"
#include "game/play/LetterGridLayout.h"
#include "game/play/LetterTray.h"
#include "game/play/PlayScreenStandIn.h"
#include "game/play/WordGestureReceiver.h"
#include "game/services/GameConfig.h"
#include "game/shell/GUIEventHandler.h"
#include "game/shell/GameEventController.h"
#include "game/state/GameData.h"
#include "game/ui/ScaleControl.h"
#include "nlohmann/json.hpp"
#include "platform/sdl/ReferenceCanvas.h"
#include "scenes/PlayPrefabs.h"

namespace testsupport {
namespace {

// Puts a newline between lines and none after the last, so {"A", "B"} becomes "A\nB" and an empty
// list becomes an empty string.
std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
  return out;
}

std::string Bytes(const std::vector<std::uint8_t>& v) { return std::string(v.begin(), v.end()); }

}  // namespace

// Entry i of levels, bonus and special describes the same level, so a level inserted in one list
// needs an entry at the same place in the other two. A level without bonus words still keeps its
// "LETTERS-" line.
PlayFixture PlayFixture::Default() {
  PlayFixture f;
  f.levels = {"TEA-TEA;EAT;ATE",
              "CATDOGBIR-CAT;DOG;BIRD",
              "STAR-STAR;RATS;ARTS",
              "NOTE-NOTE;TONE",
              "AB-AB",
              "AB-AB",
              "AB-AB",
              "AB-AB"};
  f.bonus = {"TEA-ETA;TAE", "CATDOGBIR-", "STAR-TSAR", "NOTE-", "AB-", "AB-", "AB-", "AB-"};
  f.special = {"TEA-TEA", "none", "STAR-star", "none", "none", "none", "none", "none"};
  f.texts = {{"level_x", "Level {0}"}, {"first_word", "EAT"}, {"second_word", "TEA"}};
  f.config = {{"hint_coins", 100}, {"star_coins", 5}, {"bonus_coins", 2}};
  return f;
}

std::vector<std::string> HubRecord::WithoutUpdates() const {
  std::vector<std::string> out;
  for (const auto& e : events)
    if (e != "onUpdateLastAnchorPoint") out.push_back(e);
  return out;
}

bool HubRecord::Has(const std::string& name) const { return Count(name) > 0; }

// Compares the whole recorded text, argument included: "onAddWord" does not count an
// "onAddWord(E)" entry.
int HubRecord::Count(const std::string& name) const {
  return static_cast<int>(std::count(events.begin(), events.end(), name));
}

PlayTestWorld::PlayTestWorld(PlayFixture fixture) : fixture_(std::move(fixture)) {
  // A fixed seed makes the engine's random draws repeat from run to run.
  engine::Random::Seed(20240307);
  engine::SilentAudio::Clear();
  base_.UseOwnAssets();
  WriteFixture();
  // As after an earlier run in this language: a first run in a language clears the saved
  // progress, which would wipe the state a test sets up before Start.
  engine::PlayerPrefs::SetString(game::BackgroundControl::LAST_PLAY_LANGUAGE, fixture_.languageCode);
}

// Listeners hold a raw pointer to the record, and record_ is destroyed before base_. Disconnecting
// here keeps an event raised while the world is torn down from writing into a freed record.
PlayTestWorld::~PlayTestWorld() {
  engine::Input::Reset();
  Detach();
}

void PlayTestWorld::WriteFixture() {
  const std::string& code = fixture_.languageCode;
  // The suffix picks the pack: with the code "us" the levels go to Data/usl, the bonus words to
  // Data/usb and the special words to Data/uss.
  base_.WriteAsset("Data/" + code + "l", Bytes(engine::Packed::Pack(Join(fixture_.levels))));
  base_.WriteAsset("Data/" + code + "b", Bytes(engine::Packed::Pack(Join(fixture_.bonus))));
  base_.WriteAsset("Data/" + code + "s", Bytes(engine::Packed::Pack(Join(fixture_.special))));
  nlohmann::json texts = nlohmann::json::object();
  for (const auto& [key, value] : fixture_.texts) texts[key] = value;
  base_.WriteAsset("Language/" + code + "t.json", texts.dump());
  // Starts from the built-in values, so a fixture names just the keys it changes; the default one
  // sets hint_coins to 100 and leaves keys it does not mention as they were.
  nlohmann::json config = nlohmann::json::parse(game::GameConfig::BuiltInDocument());
  for (const auto& [key, value] : fixture_.config) config[key] = value;
  base_.WriteAsset("Data/lumora.json", config.dump());
  // The real sounds, so that what plays is recorded under its name.
  std::error_code ec;
  // With ec passed in, a link that cannot be made does not throw, and the test goes on without it.
  std::filesystem::create_directory_symlink(std::filesystem::path(GLYPHORA_ASSETS_DIR) / "AudioClip",
                                            std::filesystem::path(base_.AssetsDir()) / "AudioClip", ec);
}

// Any negative unlockLevel means the level itself: SetLevel(3) stores 3 and 3, SetLevel(2, 5)
// stores 2 and 5.
void PlayTestWorld::SetLevel(int level, int unlockLevel) {
  engine::PlayerPrefs::SetInt(game::GameData::lastPlayingLevelOrderKey, level);
  engine::PlayerPrefs::SetInt(game::GameData::currentUnlockLevelKey, unlockLevel < 0 ? level : unlockLevel);
}

void PlayTestWorld::SetCoins(float coins) { engine::PlayerPrefs::SetFloat(game::GameData::playerCointKey, coins); }

void PlayTestWorld::SetPref(const std::string& key, const std::string& value) {
  engine::PlayerPrefs::SetString(key, value);
}

void PlayTestWorld::Build() {
  game::ScaleControl::Reset();
  scenes::RegisterPlayPrefabs();
  scenes::BuildPlayServices();
  // Blocks until the word list is in memory, so that what a test sees does not depend on how long
  // loading takes.
  if (auto* dictionary = game::WordDictionary::Instance()) dictionary->WaitUntilLoaded();
  engine::View* canvas = engine::View::Create("Canvas");
  platform::FitReferenceCanvas(canvas, World().ScreenSize());
  play_ = scenes::BuildStandalonePlay(canvas);
}

void PlayTestWorld::Start(bool settle) {
  Build();
  // Before the screen's components start, so that the record comes first in every list and shows
  // nested events after the event that raised them.
  Attach();
  const bool shown = World().RunUntil([this] { return play_.standIn && play_.standIn->Shown(); }, 5.0);
  // ASSERT_TRUE returns from Start alone, not from the calling test. The test carries on with
  // Started() still false.
  ASSERT_TRUE(shown) << "the play screen did not show its level";
  started_ = true;
  if (settle) World().RunFor(0.6);
}

// Listeners are dropped while the old hub still exists, and play_ is cleared because it describes
// the old screen. record_ is kept, so events from before the restart stay in it until the next
// Record() call.
void PlayTestWorld::Restart(bool settle) {
  Detach();
  engine::Input::Reset();
  engine::PointerEvents::Reset();
  started_ = false;
  play_ = {};
  base_.Restart();
  Start(settle);
}

// Dereferences the instance unchecked, so call it, and the row queries built on it, only once the
// grid exists.
game::LetterGridLayout& PlayTestWorld::Grid() const { return *game::LetterGridLayout::Instance(); }
game::LetterTray& PlayTestWorld::Tray() const { return *game::LetterTray::Instance(); }

// Hands back the same object each time, so a reference kept from an earlier call is emptied too.
// Listeners are added here if an earlier Attach found no hub.
HubRecord& PlayTestWorld::Record() {
  if (!record_) record_ = std::make_unique<HubRecord>();
  record_->Clear();
  if (detach_.empty()) Attach();
  return *record_;
}

void PlayTestWorld::Attach() {
  // Drops earlier listeners first; a second set would record each event twice.
  Detach();
  if (!record_) record_ = std::make_unique<HubRecord>();
  auto* hub = game::GameEventController::Instance();
  if (!hub) return;
  HubRecord* r = record_.get();
  // The name is captured by value because the listener outlives this call. Wrapping Disconnect in
  // a std::function lets connections from events with different signatures share one list.
  auto plain = [&](auto& e, const std::string& name) {
    auto id = e.Add([r, name] { r->events.push_back(name); });
    detach_.push_back([id]() mutable { id.Disconnect(); });
  };
  auto withInt = [&](auto& e, const std::string& name) {
    auto id = e.Add([r, name](std::int32_t v) { r->events.push_back(name + "(" + std::to_string(v) + ")"); });
    detach_.push_back([id]() mutable { id.Disconnect(); });
  };
  plain(hub->onWordCollectCompleted, "onWordCollectCompleted");
  withInt(hub->onPickupStarWord, "onPickupStarWord");
  plain(hub->onWordReveal, "onWordReveal");
  plain(hub->onBonusWordReveal, "onBonusWordReveal");
  plain(hub->onLevelCompleted, "onLevelCompleted");
  plain(hub->onBeforeGotoNextLevel, "onBeforeGotoNextLevel");
  plain(hub->afterAddWordAnimation, "afterAddWordAnimation");
  {
    auto id = hub->onAddWord.Add([r](game::WordGestureReceiver* letter) {
      // A null letter is recorded as "onAddWord(?)" instead of being dereferenced.
      const char16_t c = letter ? letter->character : u'?';
      r->events.push_back("onAddWord(" + game::ToUtf8(std::u16string(1, c)) + ")");
    });
    detach_.push_back([id]() mutable { id.Disconnect(); });
  }
  plain(hub->onFingerLeftScreen, "onFingerLeftScreen");
  plain(hub->onCleanAllSelectWord, "onCleanAllSelectWord");
  withInt(hub->onRemoveSelectWordAtIndex, "onRemoveSelectWordAtIndex");
  {
    auto id = hub->onAddAnchorPoint.Add([r](engine::Vec3, bool finger) {
      r->events.push_back(finger ? "onAddAnchorPoint(finger)" : "onAddAnchorPoint(letter)");
    });
    detach_.push_back([id]() mutable { id.Disconnect(); });
    auto id2 = hub->onUpdateLastAnchorPoint.Add([r](engine::Vec3) { r->events.push_back("onUpdateLastAnchorPoint"); });
    detach_.push_back([id2]() mutable { id2.Disconnect(); });
    auto id3 = hub->onRemoveAnchorPoint.Add(
        [r](bool last) { r->events.push_back(last ? "onRemoveAnchorPoint(true)" : "onRemoveAnchorPoint(false)"); });
    detach_.push_back([id3]() mutable { id3.Disconnect(); });
  }
  plain(hub->OnFailToHint, "OnFailToHint");
  plain(hub->onPlayerUseHint, "onPlayerUseHint");
  plain(hub->onOneWordToGo, "onOneWordToGo");
  auto& switches = game::GameEventController::Instance()->onSwitchToCompleteGameScene;
  // Goes to switches, not events, so Has, Count and WithoutUpdates do not see scene requests.
  auto id = switches.Add([r](float delay) { r->switches.emplace_back(engine::Time::time(), delay); });
  detach_.push_back([id]() mutable { id.Disconnect(); });
}

void PlayTestWorld::Detach() {
  // The hub's lists go with the world; only the process-wide hooks outlive it.
  for (auto& d : detach_) d();
  detach_.clear();
}

int PlayTestWorld::LetterCount() const {
  auto* tray = game::LetterTray::Instance();
  return tray ? static_cast<int>(tray->letterObjectRectTransforms.size()) : 0;
}

game::WordGestureReceiver* PlayTestWorld::LetterAt(int slot) const {
  auto* tray = game::LetterTray::Instance();
  if (!tray || slot < 0 || slot >= LetterCount()) return nullptr;
  return tray->letterObjectRectTransforms[static_cast<std::size_t>(slot)]->GetComponent<game::WordGestureReceiver>();
}

// For a slot without a letter it records a test failure and returns a default point; PressOnLetter
// and MoveOverLetter still send their pointer step there.
engine::Vec2 PlayTestWorld::LetterCentre(int slot) const {
  auto* letter = LetterAt(slot);
  if (!letter) {
    ADD_FAILURE() << "no wheel letter in slot " << slot;
    return {};
  }
  return letter->GetView()->Position().xy();
}

void PlayTestWorld::PressOnLetter(int slot) { PressAt(LetterCentre(slot)); }
void PlayTestWorld::MoveOverLetter(int slot) { MoveTo(LetterCentre(slot)); }

void PlayTestWorld::PressAt(engine::Vec2 canvasPoint) {
  // Remembered because Release lifts the finger at the last point pressed or moved to.
  finger_ = canvasPoint;
  engine::Input::PointerDown(canvasPoint);
  World().Step();
}

void PlayTestWorld::MoveTo(engine::Vec2 canvasPoint) {
  finger_ = canvasPoint;
  engine::Input::PointerMove(canvasPoint);
  World().Step();
}

void PlayTestWorld::Release() {
  engine::Input::PointerUp(finger_);
  World().Step();
}

// Takes the first unused slot for each letter, ignoring case. On a wheel reading T E A, "EAT"
// gives 1, 2, 0; on T E E, "TEE" gives 0, 1, 2 because a used slot is skipped.
std::vector<int> PlayTestWorld::SlotsFor(const std::string& word) const {
  const std::u16string wanted = game::ToUpper(game::ToUtf16(word));
  std::vector<int> slots;
  std::vector<bool> used(static_cast<std::size_t>(LetterCount()), false);
  for (char16_t c : wanted) {
    int found = -1;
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

bool PlayTestWorld::SwipeWord(const std::string& word) {
  const auto slots = SlotsFor(word);
  // An empty word also ends here, returning false without a test failure.
  if (slots.empty()) return false;
  PressOnLetter(slots.front());
  for (std::size_t i = 1; i < slots.size(); ++i) MoveOverLetter(slots[i]);
  Release();
  return true;
}

engine::Vec2 PlayTestWorld::BlankPoint() const {
  // Left of the tray and above the bonus button, below the picked-word display.
  const engine::Vec2 p{90, 600};
  // Checks the fixed point against the live views, so a layout change that covers it shows up as a
  // failure. The cast is needed because World() is not const.
  if (engine::PointerEvents::Raycast(const_cast<PlayTestWorld*>(this)->World(), p))
    ADD_FAILURE() << "the blank point of the play screen is covered by a view";
  return p;
}

int PlayTestWorld::WordCount() const { return static_cast<int>(Grid().LevelPuzzle_CellDictionary.size()); }

game::GameLetterGridCell* PlayTestWorld::Cell(int word, int letter) const { return Grid().CellAt({word, letter}); }

std::string PlayTestWorld::RowText(int word) const {
  const auto& rows = Grid().LevelPuzzle_CellDictionary;
  // A bad index yields text such as "<no row 7>", which shows up in a failed comparison instead of
  // reading past the rows.
  if (word < 0 || word >= static_cast<int>(rows.size())) return "<no row " + std::to_string(word) + ">";
  std::u16string out;
  for (const auto* cell : rows[static_cast<std::size_t>(word)].cells) out += cell->isReveal ? cell->Letter : u"_";
  return game::ToUtf8(out);
}

std::vector<std::string> PlayTestWorld::GridRows() const {
  std::vector<std::string> out;
  for (int i = 0; i < WordCount(); ++i) out.push_back(RowText(i));
  return out;
}

// Matches case exactly, unlike SlotsFor, and returns the first row if an answer occurs twice.
int PlayTestWorld::RowOf(const std::string& answer) const {
  const std::u16string word = game::ToUtf16(answer);
  const auto& rows = Grid().LevelPuzzle_CellDictionary;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].word == word) return static_cast<int>(i);
  return -1;
}

double PlayTestWorld::Now() const { return engine::Time::time(); }

}  // namespace testsupport
