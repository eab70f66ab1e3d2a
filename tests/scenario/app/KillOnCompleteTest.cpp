// The game as a process, driven through its scripted runner and killed outright on the
// level-complete screen, as a phone kills a game in the background: the chapter reward it had
// earned is there at the next start, once.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/TempDir.h"

namespace {

// One run of the game executable: script lines in on its standard input, dump lines out.
class GameProcess {
 public:
  // Starts the game with its standard input and output on two pipes. If a pipe or the fork fails,
  // pid_ is not positive and Running() tells the test so.
  explicit GameProcess(const std::string& dataDir) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      // The child drops the parent's ends. Holding the writing end of its own input would keep it
      // from ever seeing that input end.
      close(in[1]);
      close(out[0]);
      // SDL's dummy drivers let the game run on a machine without a screen or sound card.
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      setenv("SDL_VIDEODRIVER", "dummy", 1);
      // "--script -" makes the game take its script from the pipe, and the data folder is what
      // successive runs share. The cast gives the variadic call a real null pointer to end its
      // list.
      execl(GLYPHORA_EXECUTABLE, GLYPHORA_EXECUTABLE, "--headless", "--script", "-", "--data-dir", dataDir.c_str(),
            "--language", "us", static_cast<char*>(nullptr));
      // Reached if execl fails. _exit skips the exit handlers and buffered output that the child
      // copied from the test process.
      _exit(127);
    }
    // The parent drops the child's ends; with out[1] still open here, read would not report the
    // end of output when the game dies.
    close(in[0]);
    close(out[1]);
    toGame_ = in[1];
    fromGame_ = out[0];
  }
  // A test that stops early on a failed assertion leaves the game running; it is killed and reaped
  // here so that no process outlives the test.
  ~GameProcess() {
    if (pid_ > 0 && !reaped_) Kill();
    if (toGame_ >= 0) close(toGame_);
    if (fromGame_ >= 0) close(fromGame_);
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  // Tells that the fork worked and Reap has not run yet. It does not ask the system whether the
  // process is still alive.
  bool Running() const { return pid_ > 0 && !reaped_; }

  // A failed ASSERT leaves this function and not the test, so a caller carries on after it.
  void Send(const std::string& line) {
    const std::string text = line + "\n";
    ASSERT_EQ(write(toGame_, text.data(), text.size()), static_cast<ssize_t>(text.size())) << line;
  }

  // Asks for a dump and reads it (at most 60 s of real time).
  nlohmann::json Dump() {
    Send("dump");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
      // Lines already buffered are used up before more is read. One read may bring several lines
      // or part of one, and the rest stays in buffer_ for the next call.
      const auto end = buffer_.find('\n');
      if (end != std::string::npos) {
        std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        // Lines that do not begin with a brace are other output and are skipped. Parsing without
        // exceptions gives a discarded value for broken text, which WaitFor checks for.
        if (!line.empty() && line.front() == '{') return nlohmann::json::parse(line, nullptr, false);
        continue;
      }
      pollfd p{fromGame_, POLLIN, 0};
      // Waits in slices of one second so that the deadline is looked at again even when the game
      // is silent.
      if (poll(&p, 1, 1000) <= 0) continue;
      char chunk[4096];
      const ssize_t n = read(fromGame_, chunk, sizeof chunk);
      if (n <= 0) break;
      buffer_.append(chunk, static_cast<std::size_t>(n));
    }
    ADD_FAILURE() << "no dump from the game";
    return nlohmann::json::object();
  }

  // Waits in half seconds of game time until pred holds on the dump.
  nlohmann::json WaitFor(const std::function<bool(const nlohmann::json&)>& pred, double limit, const char* what) {
    // Counts the game time asked for, not the clock: a limit of 10 gives at most 21 dumps, at 0,
    // 0.5 and so on up to 10.
    for (double waited = 0; waited <= limit; waited += 0.5) {
      auto d = Dump();
      if (d.is_discarded() || d.empty()) break;
      if (pred(d)) return d;
      Send("wait 0.5");
    }
    ADD_FAILURE() << "timed out waiting for " << what;
    return nlohmann::json::object();
  }

  // SIGKILL cannot be caught, so the game gets no chance to save on the way out. Waiting for its
  // end lets the next run open the data folder alone.
  void Kill() {
    kill(pid_, SIGKILL);
    Reap();
  }
  // Gives the raw wait status: 0 means a normal exit with code 0, while an end by a signal is not
  // 0.
  int Quit() {
    Send("quit");
    return Reap();
  }

 private:
  int Reap() {
    int status = 0;
    waitpid(pid_, &status, 0);
    reaped_ = true;
    return status;
  }

  pid_t pid_ = -1;
  // Once reaped, the process number may be given to another process, so the destructor must not
  // signal it again.
  bool reaped_ = false;
  int toGame_ = -1, fromGame_ = -1;
  std::string buffer_;
};

// Returns the whole path of the first button with this ending, ready for a "tap" line, or an empty
// string. The length is compared first because the subtraction would wrap around for a path
// shorter than the suffix.
std::string ButtonEndingWith(const nlohmann::json& d, const std::string& suffix) {
  if (!d.contains("buttons")) return "";
  for (const auto& b : d["buttons"]) {
    std::string path = b.get<std::string>();
    if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
      return path;
  }
  return "";
}

bool HomeWithPlay(const nlohmann::json& d) {
  return d["screen"] == "Home" && !ButtonEndingWith(d, "PlayButton").empty();
}

TEST(KillOnComplete, TheChapterRewardOfAGameKilledBeforeCollectIsPaidOnceAtTheNextStart) {
  testsupport::TempDir dir{"glyphora-kill"};
  const std::string data = dir.Path().string();
  // Kept outside the blocks: the first run sets them and the two later runs are measured against
  // them.
  double coinsAtKill = 0, reward = 0;
  {
    GameProcess game(data);
    ASSERT_TRUE(game.Running());
    auto home = game.WaitFor(HomeWithPlay, 30, "home");
    game.Send("tap " + ButtonEndingWith(home, "PlayButton"));
    for (int n = 1; n <= 5; ++n) {
      auto play = game.WaitFor([](auto& d) { return d["screen"] == "GamePlay"; }, 10, "the play screen");
      ASSERT_EQ(play["level"], n);
      game.Send("wait 1");
      // A new player: level 1's tutorial asks for its words first, and notes are put away.
      for (int guard = 0; guard < 4; ++guard) {
        auto now = game.WaitFor([](auto&) { return true; }, 1, "a dump");
        // A note is put away before the requested word is looked at; each round handles one of the
        // two and then takes a new dump.
        if (const std::string gotIt = ButtonEndingWith(now, "GotIt"); !gotIt.empty()) {
          game.Send("tap " + gotIt);
          game.Send("wait 0.5");
          continue;
        }
        const std::string word = now["requested_word"];
        if (word.empty()) break;
        game.Send("swipe " + word);
        game.Send("wait 0.8");
      }
      // Read after the tutorial, so the words it had the player swipe are skipped below, although
      // play["answers"] dates from before it.
      const auto found = game.WaitFor([](auto&) { return true; }, 1, "a dump")["found_answers"];
      for (const auto& answer : play["answers"]) {
        if (std::find(found.begin(), found.end(), answer) != found.end()) continue;
        game.Send("swipe " + answer.get<std::string>());
        game.Send("wait 0.8");
      }
      auto done = game.WaitFor(
          [](auto& d) { return d["screen"] == "GameComplete" && !ButtonEndingWith(d, "NextButton").empty(); }, 20,
          "the level-complete screen's button");
      ASSERT_EQ(done["unlock_level"], n + 1);
      if (n < 5) {
        game.Send("tap " + ButtonEndingWith(done, "NextButton"));
        continue;
      }
      // Level 5 ends the first chapter: the button offers the reward. Killed before the tap.
      ASSERT_TRUE(done["prefs"].contains("pending_chapter_coins")) << done.dump();
      reward = done["prefs"]["pending_chapter_coins"].get<double>();
      // The balance without the reward, which at this point is still just noted as pending in the
      // preferences.
      coinsAtKill = done["coins"].get<double>();
    }
    EXPECT_GT(reward, 0);
    game.Kill();
  }
  {
    GameProcess game(data);
    auto home = game.WaitFor(HomeWithPlay, 30, "home after the kill");
    // Gives the start time to pay the pending reward before the balance is read.
    game.Send("wait 2");
    auto d = game.Dump();
    EXPECT_DOUBLE_EQ(d["coins"].get<double>(), coinsAtKill + reward);
    // The note must go together with the payment; if it stayed, the third start would pay again.
    EXPECT_FALSE(d["prefs"].contains("pending_chapter_coins"));
    EXPECT_EQ(d["unlock_level"], 6);
    EXPECT_EQ(game.Quit(), 0);
  }
  {
    // Nothing is played in this run, so any further rise in coins could come only from a second
    // payment.
    GameProcess game(data);
    game.WaitFor(HomeWithPlay, 30, "home at the third start");
    game.Send("wait 2");
    EXPECT_DOUBLE_EQ(game.Dump()["coins"].get<double>(), coinsAtKill + reward) << "paid once";
    game.Quit();
  }
}

}  // namespace
