#pragma once
// The loading screen waits for two start-up tasks: the configuration fetch (downloaded or timed
// out) and the player-summary pull. Each reports its end here exactly once per run.

#include "engine/core/Event.h"

namespace game {

class StartupTasks {
 public:
  static void TaskFinished() {
    ++finished;
    onTaskFinished.Raise();
  }
  static int Finished() { return finished; }
  // A new run (and every test) starts from zero, with no listeners.
  static void Reset() {
    finished = 0;
    onTaskFinished.Clear();
  }

  static inline engine::Signal<StartupTasks> onTaskFinished;

 private:
  static inline int finished = 0;
};

}  // namespace game
