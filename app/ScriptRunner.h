#pragma once
// The scripted headless runner: one command per line drives the real game, for tests and for
// reproducing players' reports.
//
//   wait SECONDS        run the game that long (1/60 s frames)
//   swipe WORD          drag over the wheel letters that spell WORD, in order
//   swipe-index I J K   drag over wheel slots I, J, K...
//   tap VIEW_PATH       press and release at the centre of a view ("Canvas/Home/PlayButton")
//   back                the device back key
//   pause / resume      the game goes to the background / comes back
//   hint / shuffle      the toolbar's hint and shuffle actions
//   dump                one line of JSON with the state of the game
//   screenshot FILE     a PNG of the screen (needs a renderer)
//   quit                quit the game and stop the script
// Blank lines and lines starting with # are skipped.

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

 private:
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
