// The game may be killed at any moment. A child process writes preferences as fast as it can and
// reports every write once the call has returned; the parent kills it at a random moment and then
// checks that the file is intact and that every reported write is there.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/SqlitePreferenceStore.h"
#include "tests/support/TempDir.h"

namespace {

constexpr std::uint32_t KeyCount = 24;

// Write number seq goes to one key of the schedule, so the parent knows what each number wrote.
std::uint32_t KeyIndexOf(std::uint32_t seq) { return seq % KeyCount; }
bool IsIntKey(std::uint32_t index) { return index % 2 == 0; }
std::string KeyName(std::uint32_t index) {
  return IsIntKey(index) ? "count_" + std::to_string(index) : "text;'\"_" + std::to_string(index);
}
std::string TextFor(std::uint32_t seq) {
  // Lengths vary so rows move between pages as they grow and shrink.
  return "v" + std::to_string(seq) + "-" + std::string(seq % 700, 'x');
}
std::uint32_t SeqOfText(const std::string& text) {
  if (text.size() < 2 || text[0] != 'v') return 0;
  return static_cast<std::uint32_t>(std::stoul(text.substr(1)));
}

[[noreturn]] void RunWriter(const std::string& path, int out, std::uint32_t firstSeq) {
  engine::SqlitePreferenceStore::Options options;
  // Checkpoint often, so that kills also land in the middle of checkpoints.
  options.checkpoints.walPages = 16;
  options.checkpoints.interval = std::chrono::milliseconds(5);
  auto store = engine::SqlitePreferenceStore::Open(path, options);
  if (!store) _exit(2);
  const std::uint32_t ready = 0;
  if (write(out, &ready, sizeof ready) != sizeof ready) _exit(3);
  for (std::uint32_t seq = firstSeq; seq < firstSeq + 1000000; ++seq) {
    const std::uint32_t index = KeyIndexOf(seq);
    if (IsIntKey(index)) {
      store->SetInt(KeyName(index), static_cast<int>(seq));
    } else {
      store->SetString(KeyName(index), TextFor(seq));
    }
    if (write(out, &seq, sizeof seq) != sizeof seq) _exit(4);  // acknowledged
  }
  _exit(0);
}

// Reads whole acknowledgement records; returns false at end of stream.
bool ReadAcks(int fd, std::vector<std::uint32_t>& acks, bool& ready) {
  std::uint32_t buf[1024];
  const ssize_t n = read(fd, buf, sizeof buf);
  if (n <= 0) return false;
  // Records are 4 bytes and pipe writes that small are atomic, so reads hold whole records.
  for (ssize_t i = 0; i < n / 4; ++i) {
    if (buf[i] == 0) {
      ready = true;
    } else {
      acks.push_back(buf[i]);
    }
  }
  return true;
}

std::string IntegrityCheck(const std::string& path) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
      result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return result;
}

TEST(SqlitePreferenceStoreCrash, EveryAcknowledgedWriteSurvivesSigkill) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delayUs(500, 8000);

  testsupport::TempDir dir;
  const std::string path = dir.File("prefs.db");
  std::map<std::uint32_t, std::uint32_t> expected;  // key index -> last acknowledged write number
  std::uint32_t nextSeq = 1;
  std::size_t totalAcks = 0;
  constexpr int Rounds = 40;

  for (int round = 0; round < Rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const std::uint32_t firstSeq = nextSeq;
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      RunWriter(path, fds[1], firstSeq);
    }
    close(fds[1]);

    std::vector<std::uint32_t> acks;
    bool ready = false;
    bool open = true;
    // Wait for the writer to be up, then let it write for a random moment.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::chrono::steady_clock::time_point killAt{};
    while (open) {
      const auto now = std::chrono::steady_clock::now();
      if (ready && killAt == std::chrono::steady_clock::time_point{}) {
        killAt = now + std::chrono::microseconds(delayUs(rng));
      }
      if (ready && now >= killAt) break;
      if (now >= giveUp) break;
      const auto until = ready ? killAt : giveUp;
      const int waitMs = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count());
      pollfd p{fds[0], POLLIN, 0};
      if (poll(&p, 1, std::max(0, std::min(waitMs, 50))) > 0) open = ReadAcks(fds[0], acks, ready);
    }
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    while (ReadAcks(fds[0], acks, ready)) {
    }
    close(fds[0]);
    ASSERT_TRUE(ready) << "the writer never started";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended on its own: " << status;

    for (std::size_t i = 0; i < acks.size(); ++i) {
      ASSERT_EQ(acks[i], firstSeq + i) << "acknowledgements arrive in order";
      expected[KeyIndexOf(acks[i])] = acks[i];
    }
    totalAcks += acks.size();
    // The one write that may have been committed but not yet reported when the kill came.
    const std::uint32_t inFlight = firstSeq + static_cast<std::uint32_t>(acks.size());
    nextSeq = inFlight + 1;

    ASSERT_EQ(IntegrityCheck(path), "ok");
    engine::Log::StartCapture();
    auto store = engine::OpenSqlitePreferenceStore(path);
    const auto lines = engine::Log::StopCapture();
    ASSERT_NE(store, nullptr);
    for (const auto& line : lines) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;

    for (std::uint32_t index = 0; index < KeyCount; ++index) {
      const std::string key = KeyName(index);
      const bool mayBeInFlight = KeyIndexOf(inFlight) == index;
      if (!store->HasKey(key)) {
        EXPECT_EQ(expected.count(index), 0u) << key << " lost its acknowledged write";
        continue;
      }
      const std::uint32_t stored =
          IsIntKey(index) ? static_cast<std::uint32_t>(store->GetInt(key, -1)) : SeqOfText(store->GetString(key));
      if (!IsIntKey(index)) {
        EXPECT_EQ(store->GetString(key), TextFor(stored)) << key;
      }
      const bool isAcked = expected.count(index) && stored == expected[index];
      const bool isInFlight = mayBeInFlight && stored == inFlight;
      EXPECT_TRUE(isAcked || isInFlight) << key << " holds write " << stored << ", acknowledged "
                                         << (expected.count(index) ? std::to_string(expected[index]) : "none");
      // The in-flight value, once found on disk, is what later rounds must keep.
      if (isInFlight) expected[index] = inFlight;
    }
    if (HasFailure()) return;
  }
  // The kills must have landed while writes were going on, not before the first one.
  EXPECT_GT(totalAcks, static_cast<std::size_t>(Rounds));
  RecordProperty("acknowledged_writes", static_cast<int>(totalAcks));
}

}  // namespace
