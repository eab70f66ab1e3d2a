/*
 * Exercises the SQLite-backed preference store through its public calls and, for checkpoints, by
 * reading the database file with SQLite directly. The semantics cases pair a write step with a
 * check step that only reads, because the same check runs again on the reopened store. Further
 * tests cover missing parent folders and paths that cannot be opened. The checkpoint tests count
 * the rows in a copy of the main file, which separates committed data still in the WAL from data
 * already moved out of it.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/SqlitePreferenceStore.h"
#include "tests/support/TempDir.h"

namespace {

using engine::PreferenceStore;
using Kind = PreferenceStore::Kind;
using namespace std::string_literals;

// A failed open is recorded here but still returned as null, so callers that go on using the store
// assert on the result themselves.
std::unique_ptr<PreferenceStore> OpenAt(const std::string& path) {
  auto store = engine::OpenSqlitePreferenceStore(path);
  EXPECT_NE(store, nullptr) << path;
  return store;
}

// The defaulted equality compares key, kind and value together, so an entry with the right text
// but the wrong kind does not match.
struct Row {
  std::string key;
  Kind kind;
  std::string value;
  bool operator==(const Row&) const = default;
};

// Keeps the order in which All returns the entries, so comparing the result with a literal list
// checks the ordering too.
std::vector<Row> Rows(PreferenceStore& store) {
  std::vector<Row> rows;
  for (auto& e : store.All()) rows.push_back({e.key, e.kind, e.value});
  return rows;
}

// gtest uses this to print rows when a comparison fails. The value is cut to 40 bytes to keep long
// texts out of the output.
std::ostream& operator<<(std::ostream& os, const Row& r) {
  return os << "{" << r.key << ", " << static_cast<int>(r.kind) << ", " << r.value.substr(0, 40) << "}";
}

// Each case writes into a fresh store, then checks it twice: on the open store and after closing
// and reopening it, so every behaviour is also a persistence check.
TEST(SqlitePreferenceStore, Semantics) {
  struct Case {
    const char* what;
    std::function<void(PreferenceStore&)> write;
    std::function<void(PreferenceStore&)> check;
  };
  // Grows until it holds at least 1 MiB (1 << 20 bytes). The running number makes each piece
  // different, so lost or swapped parts would show, and the Greek and Arabic letters add
  // multi-byte characters.
  const std::string bigText = [] {
    std::string s;
    for (int i = 0; s.size() < (1u << 20); ++i) s += "WORD" + std::to_string(i) + ";ΛΕΞΗ;كلمة\n";
    return s;
  }();
  // The key with the NUL needs the s suffix: built from a plain char pointer it would end at the
  // NUL and become "nul", the key that the same case also writes as text.
  const std::vector<std::string> oddKeys = {
      "'; DROP TABLE prefs; --",
      "\"quoted\"",
      "semi;colon",
      "back\\slash",
      "ключ",
      "مفتاح_1",
      "ğüşİı",
      "emoji 🎉",
      "nul\0inside"s,
      "",
      "%_wild*",
      "?1",
  };
  const Case cases[] = {
      {"a missing key gives the caller's default for every kind", [](PreferenceStore&) {},
       [](PreferenceStore& s) {
         EXPECT_EQ(s.GetInt("absent", 17), 17);
         EXPECT_EQ(s.GetFloat("absent", 2.5f), 2.5f);
         EXPECT_EQ(s.GetString("absent", "fallback"), "fallback");
         EXPECT_EQ(s.GetInt("absent"), 0);
         EXPECT_EQ(s.GetString("absent"), "");
         EXPECT_FALSE(s.HasKey("absent"));
         EXPECT_TRUE(s.All().empty());
       }},
      {"the last write of a key wins",
       [](PreferenceStore& s) {
         s.SetInt("player_own_coins", 100);
         s.SetInt("player_own_coins", 250);
         s.SetString("name", "first");
         s.SetString("name", "second");
         s.SetFloat("volume", 0.25f);
         s.SetFloat("volume", 0.75f);
       },
       [](PreferenceStore& s) {
         EXPECT_EQ(s.GetInt("player_own_coins"), 250);
         EXPECT_EQ(s.GetString("name"), "second");
         EXPECT_EQ(s.GetFloat("volume"), 0.75f);
         EXPECT_EQ(s.All().size(), 3u);
       }},
      {"reading with another kind than stored gives the default",
       [](PreferenceStore& s) {
         s.SetInt("i", 5);
         s.SetFloat("f", 1.5f);
         s.SetString("s", "12");
       },
       [](PreferenceStore& s) {
         // The defaults differ from the stored values, so a converted value would be noticed:
         // reading "i" as a float must give -1, not 5.
         EXPECT_EQ(s.GetFloat("i", -1), -1);
         EXPECT_EQ(s.GetString("i", "d"), "d");
         EXPECT_EQ(s.GetInt("f", 7), 7);
         EXPECT_EQ(s.GetString("f", "d"), "d");
         EXPECT_EQ(s.GetInt("s", 3), 3);  // "12" is text, not a number
         EXPECT_EQ(s.GetFloat("s", 3), 3);
         EXPECT_EQ(s.GetInt("i"), 5);
         EXPECT_EQ(s.GetFloat("f"), 1.5f);
         EXPECT_EQ(s.GetString("s"), "12");
         EXPECT_TRUE(s.HasKey("i") && s.HasKey("f") && s.HasKey("s"));
       }},
      {"writing a key with another kind replaces its kind",
       [](PreferenceStore& s) {
         s.SetInt("k", 1);
         s.SetString("k", "now text");
       },
       [](PreferenceStore& s) {
         EXPECT_EQ(s.GetInt("k", -9), -9);
         EXPECT_EQ(s.GetString("k"), "now text");
         // A single row proves that the Int entry was replaced; an old entry kept beside the new
         // one would make two.
         EXPECT_EQ(Rows(s), (std::vector<Row>{{"k", Kind::String, "now text"}}));
       }},
      {"delete removes one key; deleting an absent key is harmless",
       [](PreferenceStore& s) {
         s.SetInt("keep", 1);
         s.SetInt("drop", 2);
         s.DeleteKey("drop");
         s.DeleteKey("never_there");
       },
       [](PreferenceStore& s) {
         EXPECT_FALSE(s.HasKey("drop"));
         EXPECT_EQ(s.GetInt("drop", -1), -1);
         EXPECT_EQ(s.GetInt("keep"), 1);
       }},
      {"delete-all empties the store, which takes writes again",
       [](PreferenceStore& s) {
         for (int i = 0; i < 20; ++i) s.SetInt("k" + std::to_string(i), i);
         s.DeleteAll();
         s.SetString("after", "yes");
       },
       [](PreferenceStore& s) {
         EXPECT_FALSE(s.HasKey("k3"));
         EXPECT_EQ(Rows(s), (std::vector<Row>{{"after", Kind::String, "yes"}}));
       }},
      {"All lists every entry ordered by key bytes, values in C form",
       [](PreferenceStore& s) {
         s.SetInt("level_x", -42);
         s.SetFloat("b_ratio", 0.1f);
         s.SetFloat("B_big", 1e10f);
         s.SetString("a_text", "hello");
         s.SetInt("a", 0);
         s.SetFloat("é", 3.0f);
       },
       [](PreferenceStore& s) {
         // Bytes decide the order, not the alphabet: 'B' (0x42) comes before 'a' (0x61), "a"
         // before the longer "a_text", and "é" last because its UTF-8 form starts with 0xC3.
         EXPECT_EQ(Rows(s), (std::vector<Row>{{"B_big", Kind::Float, "1e+10"},
                                              {"a", Kind::Int, "0"},
                                              {"a_text", Kind::String, "hello"},
                                              {"b_ratio", Kind::Float, "0.1"},
                                              {"level_x", Kind::Int, "-42"},
                                              {"é", Kind::Float, "3"}}));
       }},
      {"keys with quotes, semicolons, unicode and NUL bytes are plain keys",
       [&](PreferenceStore& s) {
         // Values start at 1 because GetInt gives 0 for a missing key; a lost first key would
         // otherwise look correct.
         for (std::size_t i = 0; i < oddKeys.size(); ++i) s.SetInt(oddKeys[i], static_cast<int>(i) + 1);
         s.SetString("nul", "value\0with nul"s);
       },
       [&](PreferenceStore& s) {
         for (std::size_t i = 0; i < oddKeys.size(); ++i) {
           EXPECT_EQ(s.GetInt(oddKeys[i]), static_cast<int>(i) + 1) << oddKeys[i];
           EXPECT_TRUE(s.HasKey(oddKeys[i])) << oddKeys[i];
         }
         EXPECT_FALSE(s.HasKey("nul"s + "\0"s)) << "a NUL byte makes a different key";
         // One byte shorter than a stored key, so a lookup that matched prefixes would be caught
         // here.
         EXPECT_FALSE(s.HasKey("nul\0insid"s));
         EXPECT_EQ(s.GetString("nul"), "value\0with nul"s);
         // The extra entry is "nul" itself, which must stay separate from the key that continues
         // after its NUL byte.
         EXPECT_EQ(s.All().size(), oddKeys.size() + 1);
       }},
      {"large and empty strings keep every byte",
       [&](PreferenceStore& s) {
         s.SetString("big", bigText);
         s.SetString("empty", "");
       },
       [&](PreferenceStore& s) {
         // Compared inside EXPECT_TRUE, so a mismatch does not print two strings of a megabyte
         // each.
         EXPECT_TRUE(s.GetString("big") == bigText);
         EXPECT_TRUE(s.HasKey("empty"));
         // The default tells a stored empty string from a missing key, which would read as "not
         // this".
         EXPECT_EQ(s.GetString("empty", "not this"), "");
       }},
      {"numbers at their limits come back exactly",
       [](PreferenceStore& s) {
         s.SetInt("min", INT_MIN);
         s.SetInt("max", INT_MAX);
         s.SetFloat("fmax", std::numeric_limits<float>::max());
         s.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
         s.SetFloat("neg", -0.3f);
         s.SetFloat("inf", std::numeric_limits<float>::infinity());
         s.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
       },
       [](PreferenceStore& s) {
         EXPECT_EQ(s.GetInt("min"), INT_MIN);
         EXPECT_EQ(s.GetInt("max"), INT_MAX);
         EXPECT_EQ(s.GetFloat("fmax"), std::numeric_limits<float>::max());
         EXPECT_EQ(s.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
         EXPECT_EQ(s.GetFloat("neg"), -0.3f);
         EXPECT_EQ(s.GetFloat("inf"), std::numeric_limits<float>::infinity());
         // NaN equals nothing, itself included, hence isnan. The default of 1 makes a lost value
         // fail the test.
         EXPECT_TRUE(std::isnan(s.GetFloat("nan", 1)));
         const auto rows = Rows(s);
         ASSERT_EQ(rows.size(), 7u);
         // The indexes follow key order: fmax, inf, max, min, nan, neg, tiny, so 1, 3 and 4 are
         // inf, min and nan.
         EXPECT_EQ(rows[1], (Row{"inf", Kind::Float, "inf"}));
         EXPECT_EQ(rows[3], (Row{"min", Kind::Int, "-2147483648"}));
         EXPECT_EQ(rows[4], (Row{"nan", Kind::Float, "nan"}));
       }},
  };

  // One capture spans all the cases, so an Error line from any open, write, check or reopen fails
  // the test at the end.
  engine::Log::StartCapture();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    const std::string path = dir.File("prefs.db");
    {
      // The inner scope destroys this store before the file is opened again, so the second check
      // depends on what reached the disk.
      auto store = OpenAt(path);
      ASSERT_NE(store, nullptr);
      c.write(*store);
      c.check(*store);
    }
    auto reopened = OpenAt(path);
    ASSERT_NE(reopened, nullptr);
    c.check(*reopened);
  }
  for (const auto& line : engine::Log::StopCapture()) {
    EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  }
}

TEST(SqlitePreferenceStore, CreatesMissingParentFolders) {
  testsupport::TempDir dir;
  const std::string path = dir.File("a/b/c/prefs.db");
  {
    auto store = OpenAt(path);
    ASSERT_NE(store, nullptr);
    store->SetInt("deep", 3);
  }
  // The temporary store lives until the end of the full expression, so the database is still open
  // during the read.
  EXPECT_EQ(OpenAt(path)->GetInt("deep"), 3);
}

TEST(SqlitePreferenceStore, UnopenablePathGivesNullAndAnErrorLine) {
  testsupport::TempDir dir;
  {
    // A regular file used as a path component makes it impossible to create the parent folder,
    // even for a privileged user.
    std::FILE* f = std::fopen(dir.File("plain-file").c_str(), "w");
    std::fputs("x", f);
    std::fclose(f);
  }
  std::filesystem::create_directories(dir.File("a-folder"));
  struct Case {
    const char* what;
    std::string path;
  };
  const Case cases[] = {
      {"parent is a file", dir.File("plain-file/prefs.db")},
      {"the path is a folder", dir.File("a-folder")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Log::StartCapture();
    EXPECT_EQ(engine::OpenSqlitePreferenceStore(c.path), nullptr);
    const auto lines = engine::Log::StopCapture();
    ASSERT_FALSE(lines.empty());
    // Only the last line is checked, so other lines may come before the error.
    EXPECT_EQ(lines.back().level, engine::LogLevel::Error);
    EXPECT_NE(lines.back().text.find("PreferenceStore: cannot"), std::string::npos) << lines.back().text;
  }
  // Nothing was moved aside: an unreachable path is not damage.
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("a-folder")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("a-folder.corrupt-1")));
}

// Counts rows in the database file alone, ignoring any WAL beside it.
int RowsInMainFileOnly(const std::string& path, const testsupport::TempDir& dir) {
  const std::string copy = dir.File("copy.db");
  // copy_file without options fails if the target exists, so the copy from an earlier call has to
  // go. A leftover WAL under the copy's name could also be taken for part of the new copy.
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(copy + suffix);
  std::filesystem::copy_file(path, copy);
  sqlite3* db = nullptr;
  // Stays -1 if the open, the prepare or the step fails, for instance when the table itself has
  // not reached the main file. The caller's "fewer than 50" check holds then as well.
  int rows = -1;
  // Without SQLITE_OPEN_CREATE a missing copy is an error instead of a new, empty database.
  if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
      rows = sqlite3_column_int(stmt, 0);
    }
    // Finalizing a null statement does nothing, so a failed prepare needs no branch of its own.
    sqlite3_finalize(stmt);
  }
  // Runs after a failed open too, since SQLite usually hands back a handle that must be closed
  // even then.
  sqlite3_close(db);
  return rows;
}

TEST(SqlitePreferenceStore, SaveCheckpointsTheWalIntoTheDatabaseFile) {
  testsupport::TempDir dir;
  const std::string path = dir.File("prefs.db");
  auto store = engine::SqlitePreferenceStore::Open(path);
  ASSERT_NE(store, nullptr);
  for (int i = 0; i < 50; ++i) store->SetInt("k" + std::to_string(i), i);
  // Written and committed, but so far only in the WAL (the page limit is far away).
  EXPECT_LT(RowsInMainFileOnly(path, dir), 50);
  // The count below means something only once the checkpoint has finished, so this waits for it,
  // up to ten seconds.
  ASSERT_TRUE(store->SaveAndWait(std::chrono::seconds(10)));
  EXPECT_EQ(RowsInMainFileOnly(path, dir), 50);
}

TEST(SqlitePreferenceStore, BackgroundCheckpointsRunWithoutSave) {
  struct Case {
    const char* what;
    int walPages;
    std::chrono::milliseconds interval;
    int writes;
  };
  // Each case puts the other trigger out of reach: an interval of one hour leaves only the limit
  // of 8 pages, and a limit of 1 << 30 pages leaves only the 20 ms interval.
  const Case cases[] = {
      {"the WAL grows past the page limit", 8, std::chrono::hours(1), 200},
      {"the interval passes after a write", 1 << 30, std::chrono::milliseconds(20), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    const std::string path = dir.File("prefs.db");
    engine::SqlitePreferenceStore::Options options;
    options.checkpoints.walPages = c.walPages;
    options.checkpoints.interval = c.interval;
    auto store = engine::SqlitePreferenceStore::Open(path, options);
    ASSERT_NE(store, nullptr);
    // Starting from zero, the checkpoint awaited below must have happened after the store was
    // opened.
    EXPECT_EQ(store->CheckpointsCompleted(), 0u);
    for (int i = 0; i < c.writes; ++i) store->SetString("key" + std::to_string(i), std::string(500, 'x'));
    // Idle as well: a checkpoint in progress leaves the file half written.
    ASSERT_TRUE(store->WaitForCheckpoints(1, std::chrono::seconds(10)));
    // Not compared with the number of writes: the first checkpoint may run while the loop is still
    // writing, leaving later rows in the WAL.
    EXPECT_GT(RowsInMainFileOnly(path, dir), 0);
  }
}

}  // namespace
