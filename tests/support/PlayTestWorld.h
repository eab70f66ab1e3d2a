#pragma once
// A headless play screen for tests: the real scene builders (services, play screen, prefabs), the
// real SQLite preference store on a temporary file, the simulated clock, small fixture packs in a
// temporary assets folder, and scripted pointer input over the wheel.
//
//   testsupport::PlayTestWorld t;              // the default fixture (see PlayFixture::Default)
//   t.SetLevel(1);                             // state the player brings, before Start
//   t.SetCoins(300);
//   t.Start();                                 // builds everything; runs until the level shows
//   auto& rec = t.Record();                    // the hub's events from now on, by name
//   ASSERT_TRUE(t.SwipeWord("EAT"));           // press, enter each letter, release
//   t.World().RunFor(1.0);                     // the word flies into its row
//   EXPECT_EQ(t.RowText(1), "EAT");            // hidden letters show as '_'
//   t.Restart();                               // the game quits and starts again (same store)
//
// Pointer steps are one frame each: PressOnLetter(i) puts the finger down on the letter in wheel
// slot i, MoveOverLetter(j) moves it onto slot j in one jump (a real drag could graze a
// neighbour), Release() lifts it. The store starts as after an earlier run in the fixture's
// language (a first run in a language would clear the saved progress a test sets up). The sounds heard are in
// engine::SilentAudio::Played() as "AudioClip/<name>".

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/World.h"
#include "scenes/PlayScene.h"
#include "tests/support/GameTestWorld.h"

namespace game {
class GameLetterGridCell;
class LetterGridLayout;
class LetterTray;
class WordGestureReceiver;
}  // namespace game

namespace testsupport {

// The content packs a PlayTestWorld writes: level n is levels[n - 1] ("LETTERS-ANSWER;ANSWER"),
// its bonus words bonus[n - 1] ("LETTERS-WORD;WORD"), its special word special[n - 1] ("x-WORD",
// or a line without '-' for none). Answers are sorted by the level reader (shortest first).
struct PlayFixture {
  std::vector<std::string> levels;
  std::vector<std::string> bonus;
  std::vector<std::string> special;
  std::map<std::string, std::string> texts;  // interface texts (key without "language_")
  // Configuration values over the built-in document ("hint_coins": 100, ...), as JSON numbers.
  std::map<std::string, double> config;
  std::string languageCode = "us";

  // Level 1: wheel T E A, answers ATE EAT TEA, bonus words ETA and TAE, special word TEA (every
  //          letter starred).
  // Level 2: answers CAT DOG BIRD (wheel CATDOGBIR), no bonus, no special word.
  // Level 3: wheel S T A R, answers ARTS RATS STAR, bonus TSAR, special word "star" (only the first
  //          letter starred).
  // Level 4: wheel N O T E, answers NOTE TONE, no special word.
  // Levels 5-8 fill the list (the last levels of a list are never played).
  // Hint price 100, star letter 5 coins, bonus word 2 coins; interface texts first_word EAT,
  // second_word TEA, level_x "Level {0}".
  static PlayFixture Default();
};

// The hub's events in the order raised, by name: "onAddWord(E)", "onAddAnchorPoint(finger)",
// "onAddAnchorPoint(letter)", "onUpdateLastAnchorPoint", "onRemoveAnchorPoint(false)",
// "onRemoveSelectWordAtIndex(1)", "onFingerLeftScreen", "onWordReveal", ...
struct HubRecord {
  std::vector<std::string> events;
  // Requests for the level-complete scene: (simulated time of the request, delay asked for).
  std::vector<std::pair<double, float>> switches;
  // The events without the per-frame onUpdateLastAnchorPoint lines.
  std::vector<std::string> WithoutUpdates() const;
  bool Has(const std::string& name) const;
  int Count(const std::string& name) const;
  void Clear() { events.clear(), switches.clear(); }
};

class PlayTestWorld {
 public:
  explicit PlayTestWorld(PlayFixture fixture = PlayFixture::Default());
  ~PlayTestWorld();
  PlayTestWorld(const PlayTestWorld&) = delete;
  PlayTestWorld& operator=(const PlayTestWorld&) = delete;

  GameTestWorld& Base() { return base_; }
  engine::World& World() { return base_.World(); }

  // State the player brings; call before Start (or before Restart).
  void SetLevel(int level, int unlockLevel = -1);  // unlock defaults to the level itself
  void SetCoins(float coins);
  void SetPref(const std::string& key, const std::string& value);

  // Builds the services and the standalone play screen, then runs until the level's view is
  // prepared; with settle, a further 0.6 s so that the appear animations end.
  void Start(bool settle = true);
  // Quits and starts again on the same store, then Start(settle).
  void Restart(bool settle = true);
  bool Started() const { return started_; }

  scenes::StandalonePlay& Play() { return play_; }
  game::LetterGridLayout& Grid() const;
  game::LetterTray& Tray() const;

  // The hub's events (and scene-switch requests), recorded from start-up on as they are raised
  // (nested events after the event that raised them); each call clears the record and returns it.
  HubRecord& Record();

  // Pointer input, one frame per step.
  int LetterCount() const;
  game::WordGestureReceiver* LetterAt(int slot) const;
  engine::Vec2 LetterCentre(int slot) const;
  void PressOnLetter(int slot);
  void MoveOverLetter(int slot);
  void PressAt(engine::Vec2 canvasPoint);
  void MoveTo(engine::Vec2 canvasPoint);
  void Release();
  // Slots spelling word on the wheel, each slot used once; empty (and a test failure naming the
  // word) when the wheel cannot spell it.
  std::vector<int> SlotsFor(const std::string& word) const;
  // Press on the first letter, enter the others in order, release. False when it cannot be spelled.
  bool SwipeWord(const std::string& word);
  // A point of the canvas no view takes (between the grid and the wheel, at the tray's side).
  engine::Vec2 BlankPoint() const;

  // The grid.
  int WordCount() const;
  game::GameLetterGridCell* Cell(int word, int letter) const;
  // The answer with the letters not shown as '_' ("C_T"); revealed means isReveal.
  std::string RowText(int word) const;
  std::vector<std::string> GridRows() const;
  // The index of the grid row holding answer, or -1.
  int RowOf(const std::string& answer) const;

  // Seconds of simulated time since the world started.
  double Now() const;

 private:
  void WriteFixture();
  void Build();
  void Attach();
  void Detach();

  GameTestWorld base_;
  PlayFixture fixture_;
  scenes::StandalonePlay play_;
  bool started_ = false;
  engine::Vec2 finger_{};
  std::unique_ptr<HubRecord> record_;
  std::vector<std::function<void()>> detach_;
};

}  // namespace testsupport
