#pragma once
// The scripted headless runner: one command per line drives the real game, for tests and for
// reproducing players' reports. The commands are the table ScriptCommands(), which also writes
// the --help text and the README's list. Blank lines and lines starting with # are skipped.

#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class World;
}

namespace app {

class ScriptRunner;

struct ScriptCommand {
  const char* name;       // "swipe-index"
  const char* arguments;  // how they are written in the help, "" for none
  int args;               // how many arguments it takes; -1: one or more
  const char* summary;    // what it does, for the help and the README
  bool (ScriptRunner::*run)(const std::vector<std::string>& args, std::string& error);
};

// Every command, in the order the help lists them.
const std::vector<ScriptCommand>& ScriptCommands();
// The commands as --help lists them, and as the README's table.
std::string ScriptCommandsHelp();
std::string ScriptCommandsMarkdown();

class ScriptRunner {
 public:
  using Screenshot = std::function<bool(const std::string& path)>;
  // realtime: frames follow the wall clock (the world must run on a real clock then).
  ScriptRunner(engine::World& world, std::ostream& out, Screenshot screenshot = nullptr, bool realtime = false);

  // Runs every line; 0 when the script ran, 1 with a message naming the line on a bad one.
  int Run(std::istream& script);
  // One command; false with error set when it cannot run.
  bool Execute(const std::string& line, std::string& error);
  bool QuitRequested() const { return quit_; }

  // The state of the game as one line of JSON.
  std::string Dump() const;
  // Views with an active, interactable button that the pointer reaches at their centre.
  std::vector<std::string> TappableButtons() const;

  // The commands of the table.
  using Args = std::vector<std::string>;
  bool CmdWait(const Args& args, std::string& error);
  bool CmdSwipe(const Args& args, std::string& error);
  bool CmdSwipeIndex(const Args& args, std::string& error);
  bool CmdTap(const Args& args, std::string& error);
  bool CmdBack(const Args& args, std::string& error);
  bool CmdType(const Args& args, std::string& error);
  bool CmdKey(const Args& args, std::string& error);
  bool CmdPause(const Args& args, std::string& error);
  bool CmdResume(const Args& args, std::string& error);
  bool CmdHint(const Args& args, std::string& error);
  bool CmdShuffle(const Args& args, std::string& error);
  bool CmdDump(const Args& args, std::string& error);
  bool CmdScreenshot(const Args& args, std::string& error);
  bool CmdQuit(const Args& args, std::string& error);

 private:
  bool Background(bool pause);
  bool Toolbar(bool hint, std::string& error);
  void Frames(int n);
  void SettleBackgroundWork();
  void Wait(double seconds);
  bool SwipeSlots(const std::vector<int>& slots, std::string& error);
  bool SlotsForWord(const std::string& word, std::vector<int>& slots, std::string& error);
  // The wheel's letters, upper-cased, slot by slot.
  std::u16string WheelLetters() const;
  // Steps frames (up to 2 s) until the wheel shows the current level's letters; false with error if not.
  bool WheelOfCurrentLevel(std::string& error);
  engine::Vec2 SlotCentre(int slot) const;
  int LetterCount() const;

  engine::World& world_;
  std::ostream& out_;
  Screenshot screenshot_;
  bool realtime_;
  bool quit_ = false;
  double dictionarySettled_ = 0;  // real seconds spent waiting for the dictionary
  // Transfers waited on for longer than the budget without an answer: taken as hanging (a dead
  // server), and no longer waited for, so that the game's own time-out decides on the simulated clock.
  std::size_t hanging_ = 0;
  double hangingWait_ = 0;
};

}  // namespace app
