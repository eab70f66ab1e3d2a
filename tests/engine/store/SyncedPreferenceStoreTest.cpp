/*
 * Wraps a SQLite preference store in SyncedPreferenceStore and watches the callback given to it.
 * The first test reopens the same file inside the callback and records what it finds there, so it
 * checks both the number of notices and their timing. The second fills the inner store before
 * wrapping it and checks that reads pass through silently.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/store/SyncedPreferenceStore.h"
#include "tests/support/TempDir.h"

namespace {

// Each change reaches the owner once, after it is committed: a second connection to the file
// already reads it when the owner hears of it (the browser copies the file to IndexedDB then).
TEST(SyncedPreferenceStore, EveryChangeIsCommittedBeforeTheOwnerHearsOfIt) {
  testsupport::TempDir dir;
  const std::string path = dir.File("prefs.db");
  int heard = 0;
  std::string seen;  // what a second connection read at the last notice
  std::string probeKey;
  // The callback refers to the locals above, which are declared before the store and so outlive
  // it.
  engine::SyncedPreferenceStore store(engine::OpenSqlitePreferenceStore(path), [&] {
    ++heard;
    auto other = engine::OpenSqlitePreferenceStore(path);
    ASSERT_NE(other, nullptr);
    // Reset on each notice, so a deleted key does not show the value seen last time.
    seen = "(none)";
    for (const auto& entry : other->All())
      if (entry.key == probeKey) seen = entry.value;
  });

  struct Case {
    const char* what;
    std::string key;
    std::function<void()> change;
    std::string expected;
  };
  // The order matters, since all cases share one store: DeleteKey removes the coins that SetInt
  // wrote, and Save expects the volume left by SetFloat.
  const std::vector<Case> cases = {
      {"SetString", "last_play_language", [&] { store.SetString("last_play_language", "fr"); }, "fr"},
      {"SetInt", "player_own_coins", [&] { store.SetInt("player_own_coins", 250); }, "250"},
      {"SetFloat", "music_volume", [&] { store.SetFloat("music_volume", 0.5f); }, "0.5"},
      {"DeleteKey", "player_own_coins", [&] { store.DeleteKey("player_own_coins"); }, "(none)"},
      {"Save", "music_volume", [&] { store.Save(); }, "0.5"},
      {"DeleteAll", "last_play_language", [&] { store.DeleteAll(); }, "(none)"},
  };
  for (const auto& c : cases) {
    const int before = heard;
    // Must be set before the change, because the callback reads it while the change is running.
    probeKey = c.key;
    c.change();
    // An exact step of one catches a missing notice as well as a doubled one.
    EXPECT_EQ(heard, before + 1) << c.what;
    EXPECT_EQ(seen, c.expected) << c.what;
  }
}

TEST(SyncedPreferenceStore, ReadsGoToTheStoreWithoutANotice) {
  testsupport::TempDir dir;
  auto inner = engine::OpenSqlitePreferenceStore(dir.File("prefs.db"));
  ASSERT_NE(inner, nullptr);
  inner->SetInt("player_own_coins", 40);
  inner->SetFloat("music_volume", 0.25f);
  inner->SetString("last_play_language", "de");
  int heard = 0;
  engine::SyncedPreferenceStore store(std::move(inner), [&] { ++heard; });
  EXPECT_EQ(store.GetInt("player_own_coins"), 40);
  EXPECT_EQ(store.GetFloat("music_volume"), 0.25f);
  EXPECT_EQ(store.GetString("last_play_language"), "de");
  EXPECT_EQ(store.GetInt("missing", 7), 7);
  EXPECT_TRUE(store.HasKey("music_volume"));
  EXPECT_EQ(store.All().size(), 3u);
  EXPECT_EQ(heard, 0);
}

}  // namespace
