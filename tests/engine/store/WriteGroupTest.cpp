// Writes grouped with PlayerPrefs::WriteGroup are durable together or not at all: another
// connection sees none of them until the outermost group ends, and a process killed in the middle
// of a group leaves the store as it was before the group.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/SqlitePreferenceStore.h"
#include "tests/support/TempDir.h"

namespace {

TEST(WriteGroup, NothingIsCommittedUntilTheOutermostGroupEnds) {
  testsupport::TempDir dir;
  const std::string path = dir.File("prefs.db");
  auto store = engine::OpenSqlitePreferenceStore(path);
  auto reader = engine::OpenSqlitePreferenceStore(path);
  ASSERT_NE(store, nullptr);
  ASSERT_NE(reader, nullptr);
  engine::PlayerPrefs::Install(store.get());
  {
    engine::PlayerPrefs::WriteGroup outer;
    engine::PlayerPrefs::SetInt("found", 1);
    {
      engine::PlayerPrefs::WriteGroup inner;
      engine::PlayerPrefs::SetFloat("coins", 220);
    }
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("coins"), 220) << "the writer reads its own writes";
    EXPECT_FALSE(reader->HasKey("found")) << "an inner group's end commits nothing";
    EXPECT_FALSE(reader->HasKey("coins"));
  }
  EXPECT_EQ(reader->GetInt("found"), 1);
  EXPECT_EQ(reader->GetFloat("coins"), 220);
  // After the group every write commits on its own again.
  engine::PlayerPrefs::SetInt("later", 3);
  EXPECT_EQ(reader->GetInt("later"), 3);
  engine::PlayerPrefs::Install(nullptr);
}

TEST(WriteGroup, AnEndWithoutABeginIsLoggedAndHarmless) {
  testsupport::TempDir dir;
  auto store = engine::OpenSqlitePreferenceStore(dir.File("prefs.db"));
  ASSERT_NE(store, nullptr);
  engine::Log::StartCapture();
  store->EndGroup();
  const auto lines = engine::Log::StopCapture();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
  store->SetInt("k", 1);
  EXPECT_EQ(store->GetInt("k"), 1);
}

// A child writes the same number into two keys in one group, over and over; the parent kills it
// at random moments. The two keys must never disagree.
TEST(WriteGroup, AKillInsideAGroupKeepsNeitherWrite) {
  testsupport::TempDir dir;
  const std::string path = dir.File("prefs.db");
  std::mt19937 rng(std::random_device{}());
  std::uniform_int_distribution<int> delayUs(1000, 15000);
  int sawBoth = 0;
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      auto store = engine::OpenSqlitePreferenceStore(path);
      if (!store) _exit(2);
      engine::PlayerPrefs::Install(store.get());
      for (int n = engine::PlayerPrefs::GetInt("word") + 1;; ++n) {
        engine::PlayerPrefs::WriteGroup together;
        engine::PlayerPrefs::SetInt("word", n);
        engine::PlayerPrefs::SetString("filler", std::string(2000, static_cast<char>('a' + n % 26)));
        engine::PlayerPrefs::SetInt("coins", n);
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own: " << status;
    auto store = engine::OpenSqlitePreferenceStore(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->HasKey("word"), store->HasKey("coins"));
    EXPECT_EQ(store->GetInt("word", -1), store->GetInt("coins", -1));
    if (store->HasKey("word")) ++sawBoth;
  }
  EXPECT_GT(sawBoth, 0) << "the kills all came before the first group ended";
}

}  // namespace
