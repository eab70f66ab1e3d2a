#pragma once
// The game at a given screen, headless: the main scene built by the app's own builders (the
// loading scene's run-long services, the main scene's content services, the shell and the five
// real screens), on the real preference store in a temporary file and the simulated clock.
//
//   testsupport::ScreenTestWorld w;            // numbered packs (Packs::Numbered) written
//   w.SetProgress(4);                          // state the player brings, before Start
//   w.Start();                                 // built, home presented and settled
//   w.Tap(w.home.playButton);                  // press and release over the button
//
//   testsupport::ScreenTestWorld t(Packs::PlayLevels());
//   t.SetLevel(1);
//   t.Start(SceneType::GamePlay);              // home, then the scene manager's switch to play,
//                                              // run until the level shows (the test entry)
//   auto& rec = t.Record();                    // the hub's events from now on, by name
//   ASSERT_TRUE(t.SwipeWord("EAT"));           // pointer: press, enter each letter, release
//   t.Restart(SceneType::GamePlay);            // quit and start again on the same store
//
//   testsupport::ScreenTestWorld w(testsupport::ShippedGame{});   // the game's own content and
//   w.Launch();                                // a loopback web server; loading scene -> home
//
// A level gets on screen the way the game puts it there: the scene manager's SwitchToPlayGameScene
// (what home's play button asks for). Pointer steps are one frame each: PressOnLetter(i) puts the
// finger down on the letter in wheel slot i, MoveOverLetter(j) moves it onto slot j in one jump,
// Release() lifts it. The store starts as after an earlier run in the packs' language (a first
// run in a language would clear the progress a test sets up) on a day whose reward was taken.
// The sounds heard are in engine::SilentAudio::Played() as "AudioClip/<name>".

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The game's headers the screen tests use, so that a test names what it checks and nothing else.
#include "engine/audio/Audio.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/draw/Drawables.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/tween/Tweens.h"
#include "game/content/BackgroundControl.h"
#include "game/content/GameInfoHolder.h"
#include "game/content/LevelData.h"
#include "game/content/WordDictionary.h"
#include "game/play/LetterGridLayout.h"
#include "game/play/LetterTray.h"
#include "game/play/WordGestureReceiver.h"
#include "game/screens/ScreenServices.h"
#include "game/screens/SelectLevelViewController.h"
#include "game/services/GameConfig.h"
#include "game/shell/ApplicationController.h"
#include "game/shell/ApplicationSceneManager.h"
#include "game/shell/GameEventController.h"
#include "game/shell/SceneType.h"
#include "game/shell/ShellServices.h"
#include "game/shell/UIViewController.h"
#include "game/state/GUIDateTime.h"
#include "game/state/GameData.h"
#include "scenes/MainScene.h"
#include "tests/support/GameTestWorld.h"
#include "tests/support/LoopbackGameServer.h"

namespace game {
class GameLetterGridCell;
}

namespace testsupport {

using game::SceneType;

// The content packs a world writes. Level n is levels[n - 1] ("LETTERS-ANSWER;ANSWER"), its bonus
// words bonus[n - 1] ("LETTERS-WORD;WORD"), its special word special[n - 1] ("x-WORD", or a line
// without '-' for none). Answers are sorted by the level reader (shortest first).
struct Packs {
  std::vector<std::string> levels;
  std::vector<std::string> bonus;
  std::vector<std::string> special;
  std::string texts = "{}";   // the interface texts, a JSON object (keys without "language_")
  std::string config = "{}";  // values over the built-in configuration, a JSON object
  std::string languageCode = "us";
  unsigned seed = 7;  // the random sequence the world starts with

  // Level 1: wheel T E A, answers ATE EAT TEA, bonus words ETA and TAE, special word TEA (every
  //          letter starred).
  // Level 2: answers CAT DOG BIRD (wheel CATDOGBIR), no bonus, no special word.
  // Level 3: wheel S T A R, answers ARTS RATS STAR, bonus TSAR, special word "star" (only the first
  //          letter starred).
  // Level 4: wheel N O T E, answers NOTE TONE, no special word.
  // Levels 5-8 fill the list (the last levels of a list are never played).
  // Hint price 100, star letter 5 coins, bonus word 2 coins; interface texts first_word EAT,
  // second_word TEA, level_x "Level {0}".
  static Packs PlayLevels();

  // count levels: three wheels in turn (TEA, CAT, DOG), each with two answers and one bonus word;
  // initial coins 200, hint 100, review after level 3.
  static Packs Numbered(int count = 60);
  static std::vector<std::u16string> Answers(int n);  // of level n of Numbered
  static std::u16string BonusWord(int n);             // of level n of Numbered
};

// The game's own packs under assets/ in English, with a loopback web server for the game.
struct ShippedGame {};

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

// A shaper that marks what went through it ("<text>"), for the right-to-left rules.
struct MarkingShaper {
  MarkingShaper();
  ~MarkingShaper();
  MarkingShaper(const MarkingShaper&) = delete;
  MarkingShaper& operator=(const MarkingShaper&) = delete;
};

class ScreenTestWorld {
 public:
  explicit ScreenTestWorld(Packs packs = Packs::Numbered());
  explicit ScreenTestWorld(ShippedGame);
  ~ScreenTestWorld();
  ScreenTestWorld(const ScreenTestWorld&) = delete;
  ScreenTestWorld& operator=(const ScreenTestWorld&) = delete;

  GameTestWorld& Base() { return t; }
  engine::World& World() { return t.World(); }

  // State the player brings; call before Start (or before Restart).
  // The level to play and the unlock level; SetProgress also marks the game as played before
  // when the level is past the first.
  void SetLevel(int level, int unlockLevel = -1);
  void SetProgress(int level, int unlock = -1);
  void SetCoins(float coins);
  void SetPref(const std::string& key, const std::string& value);
  // Arabic content: the packs under "ar" and the device language set to it.
  void UseArabic();
  // Today's daily reward not taken yet: the launch pop-up is on its way.
  void DailyRewardPending();
  // The tutorial guides not seen yet (the world starts as after a run that saw them): the level 1
  // tutorial, the first bonus word, the shuffle-and-hint and the first challenge word notes, the
  // first finished chapter's note and the remove-ads offer.
  void GuidesPending();
  static std::vector<std::string> GuideKeys();

  // The main scene built by scenes::BuildMainScene; the first frame has not run yet.
  void Build();
  // Built, then at the screen: home presented and settled; GamePlay goes on through the scene
  // manager's switch to play and runs until the level is on screen (then, with settle, 0.6 s
  // more so that the appear animations end).
  void Start(SceneType screen = SceneType::Home, bool settle = true);
  // Quits and starts again on the same store (state set before stays), then Start.
  void Restart(SceneType screen = SceneType::Home, bool settle = true);
  bool Started() const { return started_; }

  // The first scene as the app loads it (loading screen, "Scene/main"), run until home is
  // presented and has faded in. pendingAllowed: transfers the server holds on purpose.
  void Launch(double maxSeconds = 10, std::size_t pendingAllowed = 0);
  // The game quits; the loading and main scenes are registered again for the next Launch.
  void RestartForLaunch();
  // Frames with the network let settle after each (a loopback server answers within one frame).
  bool RunUntil(const std::function<bool()>& pred, double simSeconds, std::size_t pendingAllowed = 0);
  void RunFor(double simSeconds, std::size_t pendingAllowed = 0);

  game::ApplicationSceneManager* manager() const;
  game::ApplicationSceneManager* Manager() const { return manager(); }
  game::UIViewController* Toolbar() const;
  game::GameData* data() const;
  game::GameInfoHolder* holder() const;
  game::LetterGridLayout* grid() const;
  SceneType Presented() const;
  int CurrentLevel() const;
  int UnlockLevel() const;
  int PlayingLevel() const;

  // Past the fades, the switch lock and the back-key pause.
  void Settle(double seconds = 0.9) { World().RunFor(seconds); }
  // Switches through the scene manager and waits until the switch has settled.
  void GoTo(SceneType screen);

  // Presses and releases over the middle of the view, as the scripted runner does.
  void Tap(engine::View* v);
  void Tap(engine::Button* b);
  void PressBack();

  // Home's play button, then until the play screen shows its level.
  void PlayFromHome();
  // A swipe of word over the wheel's letters, through the hub (letters picked as a finger would).
  bool SwipeWord(const std::u16string& word);
  // Finds the level's answers with hints and runs until the level-complete screen is presented.
  void CompleteLevelWithHints();
  // Runs until part i (0 to 3) of the level-complete screen shows.
  void WaitForPart(int i);

  // The toolbar's hint and shuffle buttons.
  engine::Button* HintButton() const;
  engine::Button* ShuffleButton() const;
  game::LetterGridLayout& Grid() const;
  game::LetterTray& Tray() const;

  // The hub's events (and scene-switch requests), recorded from the build on as they are raised
  // (nested events after the event that raised them); each call clears the record and returns it.
  HubRecord& Record();

  // Pointer input over the wheel, one frame per step.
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

  // With ShippedGame: the loopback web server and when the launch began and home showed.
  void SetConfigAnswer(Response r) { web->SetConfigAnswer(std::move(r)); }
  std::unique_ptr<LoopbackGameServer> web;
  std::optional<double> launchedAt, homeAt;

  GameTestWorld t;
  engine::View* canvas = nullptr;
  scenes::ShellViews shell;
  scenes::HomeScreenViews home;
  scenes::PlayScreenViews play;
  scenes::PlayViewParts playView;
  scenes::CompleteScreenViews complete;
  scenes::LevelSelectViews levels;
  scenes::ChapterSelectViews chapters;
  scenes::HintPriceViews hintPrice;
  scenes::GuideViews guides;
  scenes::SettingPageViews settings;
  scenes::RatePageViews rate;

 private:
  void WritePacks(const std::string& code);
  void Attach();
  void Detach();
  void RegisterScenes();

  std::optional<Packs> packs_;
  std::string previousAssets_;
  bool started_ = false;
  engine::Vec2 finger_{};
  std::unique_ptr<HubRecord> record_;
  engine::Connections connections_;
};

// Process-wide state of the game that a fresh run starts without (service registries, flags,
// scale, input, time scale, the silent audio's record). Every game world calls it when it starts
// and ends.
void ResetGameProcessState();

}  // namespace testsupport
