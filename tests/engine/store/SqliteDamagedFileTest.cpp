// A damaged preference file must not stop the game: it is moved aside, kept for inspection, and
// a fresh store takes over.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A real store with enough rows to span many pages, closed so everything is in the main file.
void MakeStore(const std::string& path) {
  auto store = engine::OpenSqlitePreferenceStore(path);
  ASSERT_NE(store, nullptr);
  for (int i = 0; i < 400; ++i) store->SetString("word_" + std::to_string(i), std::string(100, 'a' + i % 26));
}

TEST(SqlitePreferenceStoreDamage, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> damage;
  };
  const Case cases[] = {
      {"not a database at all",
       [](const std::string& path) {
         std::string junk;
         for (int i = 0; i < 500; ++i) junk += "this is not a database ";
         WriteFile(path, junk);
       }},
      {"a b-tree page overwritten",
       [](const std::string& path) {
         MakeStore(path);
         std::string bytes = ReadFile(path);
         ASSERT_GT(bytes.size(), 3 * 4096u);
         for (std::size_t i = 4096; i < std::size_t{2} * 4096; ++i) bytes[i] = static_cast<char>(0x5A);
         WriteFile(path, bytes);
       }},
      {"cut off half way",
       [](const std::string& path) {
         MakeStore(path);
         const std::string bytes = ReadFile(path);
         WriteFile(path, bytes.substr(0, bytes.size() / 2));
       }},
      {"a valid database that is not a preference store",
       [](const std::string& path) {
         // Someone else's database at our path: kept as it is, never written into.
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
         ASSERT_EQ(
             sqlite3_exec(db, "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES(1, 2);", nullptr, nullptr, nullptr),
             SQLITE_OK);
         sqlite3_close(db);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    const std::string path = dir.File("prefs.db");
    c.damage(path);
    const std::string damagedBytes = ReadFile(path);

    engine::Log::StartCapture();
    auto store = engine::OpenSqlitePreferenceStore(path);
    const auto lines = engine::Log::StopCapture();
    ASSERT_NE(store, nullptr);

    // Only rows read back from the damaged file, exactly as they were written, are carried over.
    for (const auto& entry : store->All()) {
      ASSERT_EQ(entry.key.rfind("word_", 0), 0u) << entry.key;
      const int i = std::stoi(entry.key.substr(5));
      EXPECT_EQ(entry.value, std::string(100, static_cast<char>('a' + i % 26))) << entry.key;
    }
    store->SetInt("player_own_coins", 200);
    EXPECT_EQ(store->GetInt("player_own_coins"), 200);

    const std::string aside = path + ".corrupt-1";
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_TRUE(ReadFile(aside) == damagedBytes) << "the damaged file is kept byte for byte";
    bool logged = false;
    for (const auto& line : lines) {
      if (line.level == engine::LogLevel::Error && line.text.find("is damaged") != std::string::npos &&
          line.text.find(aside) != std::string::npos)
        logged = true;
    }
    EXPECT_TRUE(logged);
  }
}

TEST(SqlitePreferenceStoreDamage, KeysOutsideTheDamagedPageAreCarriedOver) {
  testsupport::TempDir dir;
  const std::string path = dir.File("prefs.db");
  {
    auto store = engine::OpenSqlitePreferenceStore(path);
    ASSERT_NE(store, nullptr);
    // Keys sorting before and after the many word rows, as the player's progress would.
    store->SetInt("current_unlock_level", 42);
    store->SetFloat("player_own_coins", 317.5f);
    store->SetFloat("lost_coins", std::numeric_limits<float>::quiet_NaN());
    for (int i = 0; i < 400; ++i) store->SetString("word_" + std::to_string(i), std::string(100, 'a' + i % 26));
    store->SetString("zz_last_key", "still here");
  }
  // Break the leaf page that holds word_300 (0x0A: an index b-tree leaf; interior pages hold
  // copies of some keys too).
  std::string bytes = ReadFile(path);
  std::size_t page = 0;
  for (std::size_t at = bytes.find("word_300"); at != std::string::npos; at = bytes.find("word_300", at + 1))
    if (bytes[at / 4096 * 4096] == 0x0A) page = at / 4096 * 4096;
  ASSERT_GT(page, 4096u);
  for (std::size_t i = page; i < page + 4096; ++i) bytes[i] = static_cast<char>(0x5A);
  WriteFile(path, bytes);

  engine::Log::StartCapture();
  auto store = engine::OpenSqlitePreferenceStore(path);
  const auto lines = engine::Log::StopCapture();
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(fs::exists(path + ".corrupt-1"));
  EXPECT_EQ(store->GetInt("current_unlock_level"), 42);
  EXPECT_EQ(store->GetFloat("player_own_coins"), 317.5f);
  EXPECT_TRUE(std::isnan(store->GetFloat("lost_coins", 1))) << "kinds and NULLs survive";
  EXPECT_EQ(store->GetString("zz_last_key"), "still here");
  EXPECT_EQ(store->GetString("word_1"), std::string(100, 'b'));
  EXPECT_FALSE(store->HasKey("word_300")) << "its page is gone";
  const auto all = store->All();
  EXPECT_GT(all.size(), 300u);
  EXPECT_LT(all.size(), 404u);
  bool logged = false;
  for (const auto& line : lines)
    if (line.level == engine::LogLevel::Error && line.text.find("readable keys over") != std::string::npos &&
        line.text.find(std::to_string(all.size())) != std::string::npos)
      logged = true;
  EXPECT_TRUE(logged) << "the log says how many keys were kept and that some were lost";
}

TEST(SqlitePreferenceStoreDamage, WalGoesWithTheDamagedFileAndNamesCountUp) {
  testsupport::TempDir dir;
  const std::string path = dir.File("prefs.db");
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    WriteFile(path, std::string(8192, 'Z'));
    // A WAL left beside the damaged file belongs to it; replayed into a fresh database it would
    // bring back pages of the old one.
    WriteFile(path + "-wal", "old wal " + std::to_string(round));
    WriteFile(path + "-shm", "old index");
    auto store = engine::OpenSqlitePreferenceStore(path);
    ASSERT_NE(store, nullptr);
    const std::string aside = path + ".corrupt-" + std::to_string(round);
    EXPECT_TRUE(fs::exists(aside));
    EXPECT_EQ(ReadFile(aside + "-wal"), "old wal " + std::to_string(round));
    store->SetString("fresh", "yes");
    store.reset();
    EXPECT_EQ(engine::OpenSqlitePreferenceStore(path)->GetString("fresh"), "yes");
  }
  EXPECT_FALSE(fs::exists(path + ".corrupt-3"));
}

}  // namespace
