/*
 * Plays a text script against the running game, one command a line. Run reads the lines, Execute
 * looks each up in the ScriptCommands table and calls its method, and the methods feed input to
 * the engine and then advance the world through Frames, the one place where time moves. On the
 * simulated clock Frames first lets background work finish, so that a run repeats the same way.
 * Dump reads the game's singletons without changing them, and the first failing line ends the run
 * with exit code 1.
 */
#include "app/ScriptRunner.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/device/NativeBridge.h"
#include "engine/device/Notifications.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/Drawables.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/net/Http.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "game/content/GameInfoHolder.h"
#include "game/content/TextCase.h"
#include "game/content/Utf16.h"
#include "game/content/WordDictionary.h"
#include "game/monetization/AdManager.h"
#include "game/monetization/AdOverlay.h"
#include "game/play/LetterTray.h"
#include "game/play/PickupedLetterHandler.h"
#include "game/play/WordGestureReceiver.h"
#include "game/screens/GuideViewController.h"
#include "game/shell/ApplicationSceneManager.h"
#include "game/shell/SceneType.h"
#include "game/shell/UISceneStateMachine.h"
#include "game/shell/UIViewController.h"
#include "game/state/GameData.h"
#include "platform/desktop/DesktopReminders.h"

namespace app {
namespace {

// Splits at whitespace with no quoting, so an argument cannot contain a space. A blank line gives
// an empty list, and no word in the list is empty.
std::vector<std::string> Split(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Every sound channel that sounds now: its view's path, the clip (without its folder) and
// whether it loops, in scene order.
nlohmann::json AudioChannels(const engine::World& world) {
  nlohmann::json channels = nlohmann::json::array();
  for (auto* root : world.Roots())
    for (auto* source : root->GetComponentsInChildren<engine::AudioSource>(true)) {
      bool looping = false;
      std::string clip = source->NowPlaying(&looping);
      if (clip.empty()) continue;
      // Keeps the part after the last slash, so "AudioClip/click" is reported as "click"; a name
      // without a slash stays whole.
      if (const auto slash = clip.rfind('/'); slash != std::string::npos) clip = clip.substr(slash + 1);
      channels.push_back({{"channel", source->GetView()->Path()}, {"clip", clip}, {"loop", looping}});
    }
  return channels;
}

bool ParseSeconds(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  // The whole text must be a number from 0 to 86400. strtod also reads "inf" and "nan", which
  // isfinite turns away. The upper limit keeps Wait's frame count at 5184000 or less, well inside
  // an int.
  return end && *end == 0 && std::isfinite(out) && out >= 0 && out <= 24 * 3600;
}

}  // namespace

ScriptRunner::ScriptRunner(engine::World& world, std::ostream& out, Screenshot screenshot, bool realtime)
    : world_(world), out_(out), screenshot_(std::move(screenshot)), realtime_(realtime) {}

void ScriptRunner::SettleBackgroundWork() {
  // On the simulated clock, work on other threads (the dictionary's parse, web requests) would
  // look slow next to frames that take microseconds: let it finish in real time first, so that a
  // script sees a server that answers at once, and a quick parse, the same way every run.
  // Answers are delivered here as soon as they arrive (not at the next frame's poll), so settling
  // ends the moment the work is done.
  using Clock = std::chrono::steady_clock;
  constexpr double HangingAfter = 1.5;  // real seconds without an answer
  constexpr double ParseBudget = 10.0;  // real seconds, once per run
  const auto start = Clock::now();
  double lastWait = 0;
  for (;;) {
    // Polling comes before the count, so an answer that has just arrived is delivered and no
    // longer counted as active.
    if (auto* client = engine::Http::Client()) client->Poll();
    const std::size_t active = engine::Http::Client() ? engine::Http::Client()->Active() : 0;
    // hanging_ is the number of requests already given up on. It shrinks as they end, so a new
    // request is not mistaken for an old hanging one.
    if (active < hanging_) hanging_ = active;
    auto* dictionary = game::WordDictionary::Instance();
    // Published here, before the frame, rather than whenever the worker's post is taken.
    if (dictionary && dictionary->ParseFinished() && !dictionary->TablesPublished()) dictionary->WaitUntilLoaded();
    // The parse budget is spent across all calls of the run. Once 10 seconds are used up, frames
    // go on even if the dictionary is still parsing.
    const bool parsing = dictionary && !dictionary->ParseFinished() && dictionarySettled_ < ParseBudget;
    // A busy ad service counts as work in progress too.
    const bool fetching = active > hanging_ || (engine::NativeBridge::Get() && engine::NativeBridge::Get()->Busy());
    const double waited = std::chrono::duration<double>(Clock::now() - start).count();
    // Adds only the time since the previous round, as waited counts from the start of this call.
    if (parsing) dictionarySettled_ += waited - lastWait;
    if (fetching) {
      hangingWait_ += waited - lastWait;
      if (hangingWait_ > HangingAfter) {
        // With one request silent for over 1.5 seconds, hanging_ becomes 1. The next round then
        // finds active no larger than hanging_, so that request holds up no further frames until
        // it ends.
        hanging_ = active;
        hangingWait_ = 0;
        continue;
      }
    } else {
      hangingWait_ = 0;
    }
    lastWait = waited;
    if (!parsing && !fetching) return;
    // A short sleep gives the worker threads the processor without adding much delay once they
    // finish.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

// Advances at most n frames and stops early once the game has asked to quit. On the real clock it
// sleeps about 1/60 second and lets the world measure the time; on the simulated clock each frame
// is told that exactly 1/60 second passed, however long it took.
void ScriptRunner::Frames(int n) {
  for (int i = 0; i < n && !world_.QuitRequested(); ++i) {
    if (!realtime_) SettleBackgroundWork();
    if (realtime_) {
      std::this_thread::sleep_for(std::chrono::microseconds(16667));
      world_.Frame();
    } else {
      world_.Step(1.0 / 60.0);
    }
  }
}

// Rounds to the nearest frame: 0.5 seconds is 30 frames, while 0.008 seconds is 0.48 of a frame
// and runs none.
void ScriptRunner::Wait(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }

// Gives 0 when there is no tray, so the range checks against it refuse every slot and SlotCentre
// is not reached.
int ScriptRunner::LetterCount() const {
  auto* tray = game::LetterTray::Instance();
  return tray ? static_cast<int>(tray->letterObjectRectTransforms.size()) : 0;
}

// Needs an existing tray and a slot below LetterCount; neither is checked here.
engine::Vec2 ScriptRunner::SlotCentre(int slot) const {
  auto* tray = game::LetterTray::Instance();
  return tray->letterObjectRectTransforms[static_cast<std::size_t>(slot)]->Position().xy();
}

std::u16string ScriptRunner::WheelLetters() const {
  std::u16string wheel;
  if (auto* tray = game::LetterTray::Instance())
    for (auto* v : tray->letterObjectRectTransforms)
      if (auto* r = v->GetComponent<game::WordGestureReceiver>()) wheel += game::ToUpperUnit(r->character);
  return wheel;
}

bool ScriptRunner::WheelOfCurrentLevel(std::string& error) {
  // Right after a level change the wheel may still hold the old letters for a frame or two:
  // wait (a little) until it holds the letters of the level that dump reports.
  for (int frame = 0;; ++frame) {
    auto* tray = game::LetterTray::Instance();
    auto* holder = game::GameInfoHolder::Instance();
    const game::WordLevel* level = holder ? holder->currentLevel() : nullptr;
    const bool shown = tray && tray->GetView()->ActiveInHierarchy() && LetterCount() > 0;
    if (shown && level) {
      // Both sides are put in upper case and sorted, so only the set of letters counts and not
      // their places: a wheel showing T, A, C matches a level with C, A, T. A repeated letter must
      // appear as often on both sides.
      std::u16string wheel = WheelLetters(), wanted;
      for (char16_t unit : level->words) wanted += game::ToUpperUnit(unit);
      std::sort(wheel.begin(), wheel.end());
      std::sort(wanted.begin(), wanted.end());
      if (wheel == wanted) return true;
    }
    // Gives up after 120 frames, which is two seconds of game time. The quit test is needed as
    // well, because Frames no longer advances once a quit was requested.
    if (frame >= 120 || world_.QuitRequested()) {
      if (!shown)
        error = "no wheel on the screen";
      else
        error = "the wheel does not hold the letters of level " + std::to_string(level ? level->order : 0);
      return false;
    }
    Frames(1);
  }
}

// Turns a word into wheel slots by taking, for each letter, the first matching slot that is still
// free. On a wheel L, O, T, O the word "tool" gives 2, 1, 3, 0. The wheel is checked against the
// level first, so the slots do not refer to letters about to be replaced.
bool ScriptRunner::SlotsForWord(const std::string& word, std::vector<int>& slots, std::string& error) {
  auto* tray = game::LetterTray::Instance();
  if (!WheelOfCurrentLevel(error)) return false;
  const std::u16string wanted = game::ToUpper(game::ToUtf16(word));
  // Marks the slots already taken, so a double letter in the word needs two such letters on the
  // wheel.
  std::vector<bool> used(static_cast<std::size_t>(LetterCount()), false);
  std::u16string wheel;
  for (auto* v : tray->letterObjectRectTransforms)
    if (auto* r = v->GetComponent<game::WordGestureReceiver>()) wheel += r->character;
  for (char16_t c : wanted) {
    int found = -1;
    for (int i = 0; i < LetterCount() && found < 0; ++i) {
      auto* r =
          tray->letterObjectRectTransforms[static_cast<std::size_t>(i)]->GetComponent<game::WordGestureReceiver>();
      if (r && !used[static_cast<std::size_t>(i)] && game::ToUpperUnit(r->character) == c) found = i;
    }
    if (found < 0) {
      error = "the wheel \"" + game::ToUtf8(wheel) + "\" cannot spell " + word;
      return false;
    }
    used[static_cast<std::size_t>(found)] = true;
    slots.push_back(found);
  }
  return !slots.empty();
}

// Presses on the first slot, moves to each following one and releases on the last, with a frame
// after each step so that the game sees every position. The list must not be empty, because
// front() is read without a test; both callers see to that.
bool ScriptRunner::SwipeSlots(const std::vector<int>& slots, std::string& error) {
  for (int s : slots)
    if (s < 0 || s >= LetterCount()) {
      error = "no wheel letter in slot " + std::to_string(s);
      return false;
    }
  // One frame per step, jumping from letter to letter as a quick finger does.
  engine::Vec2 at = SlotCentre(slots.front());
  engine::Input::PointerDown(at);
  Frames(1);
  for (std::size_t i = 1; i < slots.size(); ++i) {
    // The position is read again at each step, so it is current even if the frame before moved the
    // wheel.
    at = SlotCentre(slots[i]);
    engine::Input::PointerMove(at);
    Frames(1);
  }
  engine::Input::PointerUp(at);
  // Lets the game act on the release before the next command, such as a dump, looks at the result.
  Frames(2);
  return true;
}

const std::vector<ScriptCommand>& ScriptCommands() {
  using R = ScriptRunner;
  // The number is the exact count of arguments, and -1 allows any count and leaves the check to
  // the method. Execute, the help text and the Markdown table all read this list, so a new command
  // needs one entry here and its method.
  static const std::vector<ScriptCommand> commands = {
      {"wait", "SECONDS", 1, "run the game that long in 1/60 s frames", &R::CmdWait},
      {"swipe", "WORD", 1, "drag over the wheel letters that spell WORD, in order (fails if the wheel cannot)",
       &R::CmdSwipe},
      {"swipe-index", "I J K...", -1, "drag over those wheel slots", &R::CmdSwipeIndex},
      {"tap", "VIEW_PATH", 1, "press and release at the centre of the view at that path", &R::CmdTap},
      {"back", "", 0, "the device back key", &R::CmdBack},
      {"type", "TEXT", 1,
       "type TEXT on the keyboard, one character a frame, then Enter (letters not on the wheel do nothing)",
       &R::CmdType},
      {"key", "NAME", 1,
       "press a key for one frame: back (escape), backspace, enter, space, left, right, up, down, f1-f4, f11, f12",
       &R::CmdKey},
      {"pause", "", 0, "the game goes to the background", &R::CmdPause},
      {"resume", "", 0, "the game comes back from the background", &R::CmdResume},
      {"hint", "", 0, "the toolbar's hint action", &R::CmdHint},
      {"shuffle", "", 0, "the toolbar's shuffle action", &R::CmdShuffle},
      {"dump", "", 0,
       "one line of JSON: screen, level, unlock level, coins, brilliance, found answers and bonus words, the "
       "level's answers, open pop-ups and guides (`popups`, by name, top last), the word a tutorial asks for "
       "(`requested_word`), tappable buttons (the pop-ups' and the ad layer's close buttons among them), every "
       "preference, `ads`: `banner_visible`, `banner_height`, `interstitials_shown`, `videos_completed`, "
       "`videos_interrupted`, `showing` (`interstitial`, `video` or `none`), and `audio`: each sound channel "
       "sounding now (`channel` view path, `clip` name, `loop`)",
       &R::CmdDump},
      {"screenshot", "FILE", 1, "a PNG of the screen", &R::CmdScreenshot},
      {"quit", "", 0, "quit the game and stop", &R::CmdQuit},
  };
  return commands;
}

std::string ScriptCommandsHelp() {
  std::string text = "Script commands (one per line, # starts a comment):\n";
  for (const auto& c : ScriptCommands()) {
    std::string head = "  " + std::string(c.name) + (*c.arguments ? " " + std::string(c.arguments) : "");
    // Pads to the same 22 characters as AppOptions::Usage, which appends this text, so both lists
    // line up. "swipe-index I J K..." with its indent fills the column exactly.
    if (head.size() < 22) head.resize(22, ' ');
    text += head + " " + c.summary + "\n";
  }
  return text;
}

std::string ScriptCommandsMarkdown() {
  std::string text = "| command | what it does |\n|---|---|\n";
  for (const auto& c : ScriptCommands())
    text += "| `" + std::string(c.name) + (*c.arguments ? " " + std::string(c.arguments) : "") + "` | " + c.summary +
            " |\n";
  return text;
}

// Returns true for a line with nothing to do and false with error set when the command is unknown
// or has the wrong number of arguments. Beyond that the command's own method decides.
bool ScriptRunner::Execute(const std::string& line, std::string& error) {
  auto words = Split(line);
  // Only a # at the start of the first word makes a comment; later in a line it is an ordinary
  // argument. The empty test must come first, since words[0] does not exist on a blank line.
  if (words.empty() || words[0][0] == '#') return true;
  const std::string& cmd = words[0];
  for (const auto& c : ScriptCommands()) {
    if (cmd != c.name) continue;
    const std::vector<std::string> args(words.begin() + 1, words.end());
    if (c.args >= 0 && args.size() != static_cast<std::size_t>(c.args)) {
      error = cmd + " takes " + std::to_string(c.args) + " argument" + (c.args == 1 ? "" : "s");
      return false;
    }
    // The table stores pointers to member functions, so the call is made on this runner.
    return (this->*c.run)(args, error);
  }
  error = "unknown command " + cmd;
  return false;
}

bool ScriptRunner::CmdWait(const Args& args, std::string& error) {
  double s = 0;
  if (!ParseSeconds(args[0], s)) {
    error = "wait needs a number of seconds";
    return false;
  }
  Wait(s);
  return true;
}

bool ScriptRunner::CmdSwipe(const Args& args, std::string& error) {
  std::vector<int> slots;
  if (!SlotsForWord(args[0], slots, error)) return false;
  return SwipeSlots(slots, error);
}

bool ScriptRunner::CmdSwipeIndex(const Args& args, std::string& error) {
  if (args.empty()) {
    error = "swipe-index needs wheel slots";
    return false;
  }
  // Waits for the new level's letters first, so that the slot numbers and the range check below
  // apply to the wheel that will be swiped.
  if (!WheelOfCurrentLevel(error)) return false;
  std::vector<int> slots;
  slots.reserve(args.size());
  for (const auto& word : args) {
    char* end = nullptr;
    // strtoll reports overflow only through errno and does not clear it on success, so an older
    // error has to be wiped first.
    errno = 0;
    const long long v = std::strtoll(word.c_str(), &end, 10);
    if (!end || *end || errno == ERANGE) {
      error = "swipe-index takes whole numbers";
      return false;
    }
    // The range is checked before the cast, as a large number could shrink into a valid slot:
    // 4294967296 would become 0 in a 32-bit int.
    if (v < 0 || v >= LetterCount()) {
      error = "no wheel letter in slot " + word;
      return false;
    }
    slots.push_back(static_cast<int>(v));
  }
  return SwipeSlots(slots, error);
}

// Sends a real press and release at the middle of the view instead of calling its handler, so
// whatever lies on top there gets the tap. The buttons list in a dump names those that can be
// reached.
bool ScriptRunner::CmdTap(const Args& args, std::string& error) {
  engine::View* v = world_.Find(args[0]);
  if (!v || !v->ActiveInHierarchy()) {
    error = "no active view at " + args[0];
    return false;
  }
  const engine::Rect r = v->LocalRect();
  const engine::Vec2 centre = v->LocalToWorld(r.center());
  // The press and the release need a frame between them, so that the game sees the button held and
  // then let go.
  engine::Input::PointerDown(centre);
  Frames(1);
  engine::Input::PointerUp(centre);
  Frames(2);
  return true;
}

bool ScriptRunner::CmdBack(const Args&, std::string&) {
  engine::Input::PressKey(engine::Key::Back);
  Frames(1);
  return true;
}

bool ScriptRunner::CmdType(const Args& args, std::string&) {
  // One character (a UTF-8 sequence) a frame, as a typist's key presses arrive.
  const std::string& text = args[0];
  for (std::size_t i = 0; i < text.size();) {
    // Takes in the continuation bytes, whose top two bits are 10, so a character is never cut in
    // two. The two bytes C3 A9 of an accented e give n = 2, and a plain letter gives 1.
    std::size_t n = 1;
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
    engine::Input::TypeText(text.substr(i, n));
    Frames(1);
    i += n;
  }
  // Enter is always sent at the end, even if the typed letters did nothing.
  engine::Input::PressKey(engine::Key::Enter);
  Frames(2);
  return true;
}

bool ScriptRunner::CmdKey(const Args& args, std::string& error) {
  engine::Key key{};
  if (!engine::NameToKey(args[0], key)) {
    error = "no key named " + args[0];
    return false;
  }
  engine::Input::PressKey(key);
  Frames(1);
  return true;
}

// Changes focus and pause together, then runs one frame so that the game can react before the next
// command.
bool ScriptRunner::Background(bool pause) {
  world_.SetFocused(!pause);
  world_.SetPaused(pause);
  Frames(1);
  return true;
}

bool ScriptRunner::CmdPause(const Args&, std::string&) { return Background(true); }
bool ScriptRunner::CmdResume(const Args&, std::string&) { return Background(false); }

// Calls the toolbar's actions directly, so it does not depend on where the buttons are or whether
// something covers them.
bool ScriptRunner::Toolbar(bool hint, std::string& error) {
  auto* ui = game::UIViewController::Instance();
  if (!ui) {
    error = "no toolbar";
    return false;
  }
  if (hint)
    ui->TakeTheHint();
  else
    ui->ShuffleWord();
  Frames(1);
  return true;
}

bool ScriptRunner::CmdHint(const Args&, std::string& error) { return Toolbar(true, error); }
bool ScriptRunner::CmdShuffle(const Args&, std::string& error) { return Toolbar(false, error); }

bool ScriptRunner::CmdDump(const Args&, std::string&) {
  // endl flushes, so a program reading the output through a pipe gets each dump at once.
  out_ << Dump() << std::endl;
  return true;
}

bool ScriptRunner::CmdScreenshot(const Args& args, std::string& error) {
  // The callback is empty when the run has no renderer, and calling an empty std::function would
  // throw.
  if (!screenshot_) {
    error = "screenshots need a renderer";
    return false;
  }
  if (!screenshot_(args[0])) {
    error = "could not write " + args[0];
    return false;
  }
  return true;
}

bool ScriptRunner::CmdQuit(const Args&, std::string&) {
  world_.Quit();
  // Stops Run before it reads another line, while world_.Quit() tells the game itself.
  quit_ = true;
  return true;
}

// Line numbers start at 1 and count blank and comment lines, so a message points to the place in
// the script. The end of the input or a quit command gives 0.
int ScriptRunner::Run(std::istream& script) {
  std::string line;
  int number = 0;
  while (!quit_ && std::getline(script, line)) {
    ++number;
    // Removes the carriage return of a file with Windows line ends. Split would drop it as
    // whitespace anyway, but the log message below prints the whole line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string error;
    if (!Execute(line, error)) {
      engine::Log::Error("script line " + std::to_string(number) + ": " + error + " (" + line + ")");
      std::fprintf(stderr, "glyphora: script line %d: %s\n", number, error.c_str());
      return 1;
    }
  }
  return 0;
}

// Lists the paths of the buttons a finger could press now. It goes through what is drawn, keeps
// the enabled and interactable buttons, and tests the centre of each with the same kind of hit
// test that pointer input uses.
std::vector<std::string> ScriptRunner::TappableButtons() const {
  std::vector<std::string> out;
  for (const auto& item : engine::BuildDrawList(world_)) {
    auto* button = item.view->GetComponent<engine::Button>();
    if (!button || !button->interactable() || !button->isActiveAndEnabled() || !item.interactable) continue;
    const engine::Vec2 centre = item.view->LocalToWorld(item.view->LocalRect().center());
    const engine::Vec2 screen = world_.ScreenSize();
    if (centre.x < 0 || centre.y < 0 || centre.x > screen.x || centre.y > screen.y) continue;  // moved off screen
    engine::View* hit = engine::PointerEvents::Raycast(world_, centre);
    // A hit on a child, such as the button's label, still counts as the button. A hit elsewhere
    // means that something covers it, for example a pop-up, and the button is left out.
    if (hit && (hit == item.view || hit->IsChildOf(item.view))) out.push_back(item.view->Path());
  }
  return out;
}

// Collects the state of the game into one JSON object. Each singleton may be missing, as before
// the main scene is loaded; then its values are left at 0, false, empty or "none", and the keys
// read from GameData are absent.
std::string ScriptRunner::Dump() const {
  nlohmann::json j;
  j["time"] = engine::Time::time();
  std::string screen = "none";
  if (auto* asm_ = game::ApplicationSceneManager::Instance(); asm_ && asm_->PresentingSceneFSM())
    screen = game::SceneTypeName(asm_->PresentingSceneFSM()->type);
  j["screen"] = screen;
  j["scene"] = world_.ActiveSceneName();
  auto* holder = game::GameInfoHolder::Instance();
  const game::WordLevel* level = holder ? holder->currentLevel() : nullptr;
  j["level"] = level ? level->order : 0;
  if (auto* data = game::GameData::Instance()) {
    j["unlock_level"] = data->UnlockLevel();
    j["coins"] = data->CoinBalance();
    j["brilliance"] = data->BrilliancePoint();
    // As the game reads them: only answers of the current level, each once (what it skips is
    // still in the store, shown under stored_found_answers).
    const auto stored = game::GameData::stringToList(data->MatchLevelWordString());
    std::vector<std::string> found;
    for (const auto& word : stored) {
      // Without a level nothing can be checked, so each stored word passes. With answers CAT and
      // ACT and CAT, DOG, CAT in the store, found_answers holds CAT once, and stored_found_answers
      // still shows all three.
      bool answer = !level;
      if (level)
        for (const auto& item : level->puzzleItems) answer = answer || game::ToUtf8(item.puzzle) == word;
      if (answer && std::find(found.begin(), found.end(), word) == found.end()) found.push_back(word);
    }
    j["found_answers"] = found;
    j["stored_found_answers"] = stored;
    j["found_bonus_words"] = game::GameData::stringToList(data->BonusDictionaryWordString());
  }
  std::vector<std::string> answers;
  if (level)
    for (const auto& item : level->puzzleItems) answers.push_back(game::ToUtf8(item.puzzle));
  j["answers"] = answers;
  std::vector<std::string> popups;
  if (auto* ui = game::UIViewController::Instance())
    for (auto* v : ui->currentPresendingViewObjectStack)
      if (v) popups.push_back(v->Name());
  // The guides show above the pages (the free-coins page, on the guide layer, is listed once).
  if (auto* guides = game::GuideViewController::Instance(); guides && guides->guideCanvas)
    for (auto* v : guides->guideCanvas->Children())
      if (v && v->ActiveSelf() && !v->IsDestroyed() &&
          std::find(popups.begin(), popups.end(), v->Name()) == popups.end())
        popups.push_back(v->Name());
  j["popups"] = popups;
  std::string requested;
  if (auto* handler = game::PickupedLetterHandler::Instance()) requested = game::ToUtf8(handler->RequestMatchWord);
  j["requested_word"] = requested;
  j["buttons"] = TappableButtons();
  j["audio"] = AudioChannels(world_);
  nlohmann::json ads;
  auto* overlay = game::AdOverlay::Instance();
  auto* front = game::AdManager::Instance();
  ads["banner_visible"] = overlay && overlay->BannerVisible();
  ads["banner_height"] = front ? front->UIBannerAdHeight() : 0.f;
  ads["interstitials_shown"] = front ? front->interstitialsShown() : 0;
  ads["videos_completed"] = front ? front->videosCompleted() : 0;
  ads["videos_interrupted"] = front ? front->videosInterrupted() : 0;
  ads["showing"] = overlay ? overlay->Showing() : "none";
  j["ads"] = ads;
  nlohmann::json prefs = nlohmann::json::object();
  if (auto* store = engine::PlayerPrefs::Store())
    for (const auto& e : store->All()) {
      // Values are stored as text, so the kind decides whether the JSON holds a number or a
      // string.
      switch (e.kind) {
        case engine::PreferenceStore::Kind::Int:
          prefs[e.key] = std::stoll(e.value);
          break;
        case engine::PreferenceStore::Kind::Float:
          prefs[e.key] = std::stod(e.value);
          break;
        default:
          prefs[e.key] = e.value;
      }
    }
  j["prefs"] = prefs;
  // Starts as an explicit array, so that with no reminders the output is [] and not null.
  nlohmann::json reminders = nlohmann::json::array();
  for (const auto& r : engine::Notifications::Scheduled()) {
    reminders.push_back(
        {{"due", platform::DesktopReminders::LocalTimeText(r.due)}, {"title", r.title}, {"text", r.text}});
  }
  j["reminders"] = reminders;
  // An indent of -1 keeps everything on one line. Bytes that are not valid UTF-8, which a stored
  // preference could hold, are replaced, where the default handler would throw.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace app
