/*
 * Runs the static PlayerPrefs calls against a real SQLite store in a temporary directory, then
 * with no store installed. Values are read back both through PlayerPrefs and from the store
 * itself, which shows that the calls reach it.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "tests/support/TempDir.h"

namespace {

using engine::PlayerPrefs;

TEST(PlayerPrefs, ForwardsToTheInstalledStore) {
  testsupport::TempDir dir;
  auto store = engine::OpenSqlitePreferenceStore(dir.File("prefs.db"));
  ASSERT_NE(store, nullptr);
  // PlayerPrefs gets a plain pointer while the test keeps hold of the store.
  PlayerPrefs::Install(store.get());
  EXPECT_EQ(PlayerPrefs::Store(), store.get());

  PlayerPrefs::SetInt("player_own_coins", 300);
  PlayerPrefs::SetFloat("music_volume", 0.5f);
  PlayerPrefs::SetString("last_play_language", "fr");
  PlayerPrefs::SetInt("gone", 1);
  PlayerPrefs::DeleteKey("gone");
  PlayerPrefs::Save();
  EXPECT_EQ(PlayerPrefs::GetInt("player_own_coins"), 300);
  EXPECT_EQ(PlayerPrefs::GetFloat("music_volume"), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetString("last_play_language"), "fr");
  EXPECT_EQ(PlayerPrefs::GetInt("gone", -1), -1);
  EXPECT_TRUE(PlayerPrefs::HasKey("player_own_coins"));
  EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
  // Coins, volume and language remain; the deleted key no longer counts.
  EXPECT_EQ(store->All().size(), 3u);
  EXPECT_EQ(store->GetInt("player_own_coins"), 300);

  PlayerPrefs::DeleteAll();
  EXPECT_TRUE(store->All().empty());

  // Without a store, reads give defaults and writes are dropped with an error line.
  PlayerPrefs::Install(nullptr);
  engine::Log::StartCapture();
  EXPECT_EQ(PlayerPrefs::GetInt("player_own_coins", 7), 7);
  EXPECT_FALSE(PlayerPrefs::HasKey("player_own_coins"));
  PlayerPrefs::SetInt("player_own_coins", 9);
  EXPECT_TRUE(engine::Log::Contains("PlayerPrefs: no preference store installed", engine::LogLevel::Error));
  engine::Log::StopCapture();
  // The store is still open, so its being empty proves the write of 9 never reached it.
  EXPECT_TRUE(store->All().empty());
}

}  // namespace
