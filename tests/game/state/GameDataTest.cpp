// The player's lasting state: defaults, level bounds, coins, combos, comma lists, the half-price
// period, days of use and the player id.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <limits>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/content/Packed.h"
#include "engine/core/Log.h"
#include "engine/scene/View.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/SqlitePreferenceStore.h"
#include "game/content/LevelData.h"
#include "game/services/FacebookModel.h"
#include "game/services/GameConfig.h"
#include "game/state/GameData.h"
#include "tests/support/GameTestWorld.h"

namespace {

using engine::DateTime;
using engine::PlayerPrefs;
using game::GameData;

// These tests drive GameData through its instance methods and its class-wide ones, then check the
// result in PlayerPrefs, the key-value state both forms share. Build writes a level pack, attaches
// level data, configuration and GameData to one view, and must run before a test touches the
// component pointers. Several tests write raw values under the same keys first, to see how
// GameData reads, repairs or replaces them. Others restart the world, after which the stored
// values remain but components have to be created again. Tests about periods and days set the
// world's clock, so their numbers come out exact. The comma list and language text tests need no
// fixture, as they use only class-wide members.
class GameDataTest : public ::testing::Test {
 protected:
  // Components as the main scene has them: levels (from a fixture pack), configuration, state.
  void Build(int levelCount, std::vector<int> brilliance = {1, 2, 3}) {
    world.UseOwnAssets();
    std::string text;
    // One line per level, so the line count is the upper bound for level numbers: Build(12) makes
    // 12 acceptable and 13 not.
    for (int i = 0; i < levelCount; ++i) text += "tea-TEA;EAT;ATE\n";
    auto bytes = engine::Packed::Pack(text);
    // The range constructor copies by length, so a zero byte inside the packed data does not cut
    // the asset short.
    world.WriteAsset("Data/usl", std::string(bytes.begin(), bytes.end()));
    auto* root = engine::View::Create("Data");
    root->AddComponent<game::LevelData>();
    config = root->AddComponent<game::GameConfig>();
    // The configuration is filled in before GameData is attached, so its values are in place
    // whenever GameData first looks at them.
    config->BrillianceNumbers = std::move(brilliance);
    config->HintRequiredCoins = 50;
    data = root->AddComponent<GameData>();
  }

  testsupport::GameTestWorld world;
  // Both pointers are null until Build runs and do not own what they point to. After
  // world.Restart() they refer to the earlier run, so a test calls Build again or keeps to the
  // class-wide methods.
  game::GameConfig* config = nullptr;
  GameData* data = nullptr;
};

TEST_F(GameDataTest, NewInstallationDefaults) {
  Build(3);
  EXPECT_EQ(data->CoinBalance(), 200.f);
  EXPECT_EQ(data->UnlockLevel(), 1);
  EXPECT_EQ(data->LastPlayingLevelOrder(), 1);
  EXPECT_TRUE(data->NeverPlayBefore());
  EXPECT_EQ(data->BrilliancePoint(), 0);
  EXPECT_EQ(data->PlayingGameCombos(), 0);
  EXPECT_EQ(data->PlayingGameBrilliancePoint(), 0);
  EXPECT_FALSE(data->isRated());
  EXPECT_EQ(data->MatchLevelWordString(), "");
  EXPECT_EQ(data->UnMatchLevelWordString(), "");
  EXPECT_EQ(data->BonusDictionaryWordString(), "");
  EXPECT_EQ(data->IAPCount(), 0);
  EXPECT_EQ(data->RealIAPCount(), 0);
  EXPECT_EQ(data->HintTimes(), 0);
  EXPECT_EQ(data->CountryCode(), "");
  EXPECT_EQ(data->HintCostMultiply(), 1.f);
  // The base price of 50 from Build times the multiplier of 1.
  EXPECT_EQ(GameData::priceForHint(), 50.f);
  EXPECT_EQ(GameData::TryGetCoinBalance(), 200);
  EXPECT_EQ(GameData::GetGameOpenCount(), 0);
  // Reading never writes: a fresh store stays empty.
  EXPECT_TRUE(world.Store().All().empty());
}

TEST_F(GameDataTest, LevelNumbersOutsideTheListAreIgnored) {
  Build(12);
  int events = 0;
  data->onUnlockLevelChange.Add([&] { ++events; });
  // 1 and 12 are the inclusive ends of the range; 0, -1 and 13 lie just outside or below it.
  struct Case {
    int value;
    bool accepted;
  } cases[] = {{0, false}, {-1, false}, {13, false}, {12, true}, {1, true}, {5, true}};
  for (const auto& c : cases) {
    // Either setter moves both keys together. From 3 and 3, setting 5 through one of them gives 5
    // and 5 with one event, and setting 1 lowers both. A rejected value leaves 3 and 3 and raises
    // nothing.
    for (bool unlock : {true, false}) {
      // Both keys are put back to 3 for each round, so a value accepted in the round before cannot
      // pass for the result of this one.
      PlayerPrefs::SetInt("current_unlock_level", 3);
      PlayerPrefs::SetInt("last_playing_order", 3);
      events = 0;
      if (unlock)
        data->SetUnlockLevel(c.value);
      else
        data->SetLastPlayingLevelOrder(c.value);
      const int expected = c.accepted ? c.value : 3;
      EXPECT_EQ(PlayerPrefs::GetInt("current_unlock_level"), expected) << c.value;
      EXPECT_EQ(PlayerPrefs::GetInt("last_playing_order"), expected) << c.value;
      EXPECT_EQ(events, c.accepted ? 1 : 0) << c.value;
    }
  }
  // The class-wide form has no bounds.
  GameData::TrySetLastPlayingLevelOrder(40);
  EXPECT_EQ(GameData::TryGetLastPlayingLevelOrder(), 40);
  // The unlock level was 5 after the last case; the class-wide setter took it along to 40, far
  // past the 12 levels of the list.
  EXPECT_EQ(data->UnlockLevel(), 40);
}

TEST_F(GameDataTest, NeverPlayBeforeNeedsTheFlagAndLevelOne) {
  Build(5);
  EXPECT_TRUE(data->NeverPlayBefore());
  // The flag still has its default here, so the level alone turns the answer to false. The next
  // step goes back to level 1 and clears the flag, which tests the other condition by itself.
  data->SetLastPlayingLevelOrder(2);
  EXPECT_FALSE(data->NeverPlayBefore());
  data->SetLastPlayingLevelOrder(1);
  data->SetNeverPlayBefore(false);
  EXPECT_FALSE(data->NeverPlayBefore());
  PlayerPrefs::SetInt("play_before", 2);  // only exactly 1 is true
  EXPECT_FALSE(data->NeverPlayBefore());
}

TEST_F(GameDataTest, CoinsTruncateTowardZeroInTheClassWideForm) {
  Build(1);
  struct Case {
    float stored;
    int read;
  } cases[] = {{12.7f, 12}, {-3.5f, 0}, {0.99f, 0}, {200, 200}};  // a negative balance reads as 0
  for (const auto& c : cases) {
    PlayerPrefs::SetFloat("player_own_coins", c.stored);
    EXPECT_EQ(GameData::TryGetCoinBalance(), c.read) << c.stored;
  }
  // Written as a whole number and read back as a float through the instance, since both use the
  // same key.
  GameData::TrySetCoinBalance(77);
  EXPECT_EQ(data->CoinBalance(), 77.f);
}

TEST_F(GameDataTest, AStoredBalanceThatIsNotANumberOrBelowZeroIsRepaired) {
  Build(1);
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    std::optional<float> goodBefore;  // a balance read in good shape earlier in the run
    float stored;
    float repaired;
  } cases[] = {
      {"lost (stored as NULL), nothing known", std::nullopt, std::numeric_limits<float>::quiet_NaN(), 200},
      {"lost, a good balance known", 120.f, std::numeric_limits<float>::quiet_NaN(), 120},
      {"endless, nothing known", std::nullopt, inf, 200},
      {"endless, a good balance known", 35.f, inf, 35},
      {"negative", 80.f, -500, 0},
      {"endless below zero", std::nullopt, -inf, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A restart forgets the good balance remembered from the case before. Without it "endless,
    // nothing known" would come back as the 120 of the previous row instead of the default 200.
    world.Restart();
    Build(1);
    if (c.goodBefore) {
      PlayerPrefs::SetFloat("player_own_coins", *c.goodBefore);
      // The value was written past GameData, so this read is what makes it the known good balance.
      EXPECT_EQ(data->CoinBalance(), *c.goodBefore);
    }
    PlayerPrefs::SetFloat("player_own_coins", c.stored);
    // The capture starts after the bad value is in place and ends after one read, so the single
    // line expected below belongs to that read.
    engine::Log::StartCapture();
    // The first read already returns the repaired amount. NaN and plus infinity fall back to the
    // last good balance, or to 200 if there is none; anything below zero becomes 0, even when 80
    // was known.
    EXPECT_EQ(GameData::TryGetCoinBalance(), static_cast<int>(c.repaired));
    auto lines = engine::Log::StopCapture();
    EXPECT_EQ(PlayerPrefs::GetFloat("player_own_coins"), c.repaired) << "the repair is stored";
    EXPECT_EQ(data->CoinBalance(), c.repaired);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("coin balance"), std::string::npos) << lines[0].text;
  }
  // A price or reward that is not a number never reaches the store.
  PlayerPrefs::SetFloat("player_own_coins", 40);
  data->GetCoin(inf);
  data->SpendCoin(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(data->CoinBalance(), 40.f);
}

TEST_F(GameDataTest, StoredLevelsOutsideTheListAreRepairedOnRestore) {
  // 12 levels: 10 is the "all done" level reached by finishing the last playable one (9).
  struct Case {
    const char* what;
    std::optional<std::int64_t> level, unlock;  // stored as written by someone else; nullopt: absent
    int repairedLevel, repairedUnlock;
    bool logged;
  } cases[] = {
      {"in range", 4, 6, 4, 6, false},
      {"zero", 0, 0, 1, 1, true},
      {"negative", -7, 3, 1, 3, true},
      {"far past the list", 999999, 999999, 10, 10, true},
      {"beyond a 32-bit number", 20000000000LL, 20000000000LL, 10, 10, true},
      {"unlock behind the level", 5, 2, 5, 5, true},
      {"the last level of the list", 12, 12, 12, 12, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    world.Restart();
    Build(12);
    // The cast gives access to the database path, which the raw writes below need. With another
    // kind of store it yields null and the test stops at the next line.
    auto* store = dynamic_cast<engine::SqlitePreferenceStore*>(PlayerPrefs::Store());
    ASSERT_NE(store, nullptr);
    auto writeRaw = [&](const char* key, std::int64_t v) {
      // Straight into the file, as a damaged or edited store would hold it.
      sqlite3* db = nullptr;
      // A failed ASSERT inside a lambda leaves only the lambda; the test body goes on after the
      // call.
      ASSERT_EQ(sqlite3_open(store->Path().c_str(), &db), SQLITE_OK);
      // The keys outlive the restart between cases, so the statement has to replace a row that may
      // already be there.
      const std::string sql = "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES('" + std::string(key) + "', 1, " +
                              std::to_string(v) + ")";
      EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
      // This second connection is closed before the repair reads the values through the store's
      // own.
      sqlite3_close(db);
    };
    writeRaw("last_playing_order", *c.level);
    writeRaw("current_unlock_level", *c.unlock);
    engine::Log::StartCapture();
    // The level is brought into range and the unlock level is then at least as high: 5 with 2
    // becomes 5 with 5, while -7 with 3 becomes 1 with 3. A number past the list becomes 10, not
    // 12, yet a stored 12 is in range and stays.
    GameData::RepairStoredLevels(12);
    auto lines = engine::Log::StopCapture();
    // Cut to 32 bits, 20000000000 would turn into -1474836480 and be repaired to 1. The expected
    // 10 shows that the full stored number is judged.
    EXPECT_EQ(PlayerPrefs::GetInt("last_playing_order"), c.repairedLevel);
    EXPECT_EQ(PlayerPrefs::GetInt("current_unlock_level"), c.repairedUnlock);
    // A repair leaves a trace in the log; values already in order leave none.
    EXPECT_EQ(!lines.empty(), c.logged);
  }
}

TEST_F(GameDataTest, CoinChangesRaiseTheEventAndCountASync) {
  Build(1);
  // The model sits on a view of its own, and its counter shows that each coin change reaches it
  // without the test connecting the two.
  auto* model = engine::View::Create("Sync")->AddComponent<game::FacebookModel>();
  int events = 0;
  data->onCoinBalanceChange.Add([&] { ++events; });
  // From the default 200 this gives 225, the next call 164.5, and spending 500 would go below zero
  // and stops at 0.
  data->GetCoin(25);
  data->SpendCoin(60.5f);  // no check against the balance
  data->SpendCoin(500);
  EXPECT_FLOAT_EQ(data->CoinBalance(), 0) << "spending past the balance stops at 0";
  // The spend that was cut off at 0 counts as a change too, for the event and for the sync.
  EXPECT_EQ(events, 3);
  EXPECT_EQ(model->sync_times, 3);
}

TEST_F(GameDataTest, CombosEarnTheTableAndTheLastEntryAfterIt) {
  Build(1, {1, 2, 3});
  std::vector<int> earned;
  for (int combo = 1; combo <= 5; ++combo) {
    // The points add up over the level, so the award of one combo is the difference before and
    // after the call.
    const int before = data->PlayingGameBrilliancePoint();
    data->SetPlayingGameCombos(combo);
    earned.push_back(data->PlayingGameBrilliancePoint() - before);
  }
  // Combo n earns entry n - 1 of the table, and combos 4 and 5 repeat the last entry, 3. Together
  // that is 12 points.
  EXPECT_EQ(earned, (std::vector<int>{1, 2, 3, 3, 3}));
  data->SetPlayingGameCombos(0);
  data->SetPlayingGameCombos(-2);
  EXPECT_EQ(data->PlayingGameBrilliancePoint(), 12) << "zero and below award nothing";
  // The combo count itself is stored as given, even below zero; only the award is skipped.
  EXPECT_EQ(data->PlayingGameCombos(), -2);

  // Banking adds the level's points once and clears both counters.
  int brillianceEvents = 0;
  data->onBrilliancePointChange.Add([&] { ++brillianceEvents; });
  // 5 points go straight to the lasting total, then the 12 of the level are banked on top, which
  // makes 17 and one event for each call.
  data->UpdateBrilliancePoint(5);
  data->UpdateBrilliancePointAfterPlayingANewLevel();
  EXPECT_EQ(data->BrilliancePoint(), 17);
  EXPECT_EQ(data->PlayingGameCombos(), 0);
  EXPECT_EQ(data->PlayingGameBrilliancePoint(), 0);
  EXPECT_EQ(brillianceEvents, 2);
  EXPECT_EQ(GameData::TryGetBrilliancePoint(), 17);
}

TEST_F(GameDataTest, AnEmptyBrillianceTableAwardsNothing) {
  Build(1, {});
  // With no entries there is no last one to fall back on, so the award is 0 while the combo count
  // is still stored.
  data->SetPlayingGameCombos(3);
  EXPECT_EQ(data->PlayingGameBrilliancePoint(), 0);
  EXPECT_EQ(data->PlayingGameCombos(), 3);
}

TEST(CommaListTest, JoinAndSplitWithoutEscaping) {
  using List = std::vector<std::string>;
  // Empty text splits into no items, whereas a lone comma splits into two empty ones, and a
  // trailing comma adds an empty item at the end. As nothing is escaped, an item that contained a
  // comma would come back as two.
  EXPECT_EQ(GameData::arrayToString(List{}), "");
  EXPECT_EQ(GameData::arrayToString(List{"TEA"}), "TEA");
  EXPECT_EQ(GameData::arrayToString(List{"a", "b"}), "a,b");
  EXPECT_EQ(GameData::arrayToString(List{"", ""}), ",");
  struct Case {
    std::string text;
    List items;
  } cases[] = {
      {"", {}}, {"TEA", {"TEA"}}, {"a,,b", {"a", "", "b"}}, {",", {"", ""}}, {"AT,TEA,", {"AT", "TEA", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(GameData::stringToList(c.text), c.items) << c.text;
  // The 16-bit split yields UTF-16 words, where É is a single unit; the join below turns them back
  // into a narrow string.
  EXPECT_EQ(GameData::stringToList16(u"ÉTÉ,TÉ"), (std::vector<std::u16string>{u"ÉTÉ", u"TÉ"}));
  EXPECT_EQ(GameData::arrayToString(std::vector<std::u16string>{u"ÉTÉ", u"TÉ"}), "ÉTÉ,TÉ");
}

TEST_F(GameDataTest, ResetsDeleteOnlyTheirKeys) {
  Build(1);
  for (const char* key :
       {"matched_level_word", "save_hint_word", "hint_word_index", "bonus_Dictionary_Word", "unmatched_level_word"})
    PlayerPrefs::SetString(key, "X");
  // The hint keys go together with the matched words. The bonus words have their own reset, and
  // neither reset touches the unmatched words.
  data->ResetMatchedWord();
  EXPECT_FALSE(PlayerPrefs::HasKey("matched_level_word"));
  EXPECT_FALSE(PlayerPrefs::HasKey("save_hint_word"));
  EXPECT_FALSE(PlayerPrefs::HasKey("hint_word_index"));
  EXPECT_TRUE(PlayerPrefs::HasKey("bonus_Dictionary_Word"));
  data->ResetDictionaryBonus();
  EXPECT_FALSE(PlayerPrefs::HasKey("bonus_Dictionary_Word"));
  EXPECT_TRUE(PlayerPrefs::HasKey("unmatched_level_word"));
}

TEST_F(GameDataTest, CountersAndFlags) {
  Build(1);
  data->OnHintSuccess();
  data->OnHintSuccess();
  EXPECT_EQ(data->HintTimes(), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("player_Hint_time"), 2);
  data->RateCompleted();
  EXPECT_TRUE(data->isRated());
  // These calls add to the stored count, so 2 and then 1 read as 3.
  GameData::AddFulladCnt(2);
  GameData::AddFulladCnt(1);
  GameData::AddVideoadCnt(4);
  EXPECT_EQ(GameData::GetFulladCnt(), 3);
  EXPECT_EQ(GameData::GetVideoadCnt(), 4);
  GameData::AddGameOpenCount();
  GameData::AddGameOpenCount();
  EXPECT_EQ(GameData::GetGameOpenCount(), 2);
  // One count is set through the instance and read class-wide, the other the opposite way round,
  // to show that both forms share the stored value.
  data->SetIAPCount(2);
  GameData::TrySetRealIAPCount(1);
  EXPECT_EQ(GameData::TryGetIAPCount(), 2);
  EXPECT_EQ(data->RealIAPCount(), 1);
  PlayerPrefs::SetString("countryCode", "fr");
  EXPECT_EQ(data->CountryCode(), "fr");
  // Counters survive a restart.
  world.Restart();
  // Only class-wide calls are made here, because data belongs to the run that has ended.
  EXPECT_EQ(GameData::GetFulladCnt(), 3);
  EXPECT_EQ(GameData::GetGameOpenCount(), 2);
}

TEST_F(GameDataTest, HalfPricePeriodCountsDownAndEndsAfterARestart) {
  // The clock is fixed before the period starts, since the time left is worked out from the stored
  // start.
  world.SetNow(DateTime::FromParts(2024, 3, 7, 10, 0, 0));
  Build(1);
  std::vector<int> multiplierEvents;
  std::int64_t lastMinutes = -1, lastSeconds = -1;
  // The multiplier is kept times ten as a whole number, so 0.5 is recorded as 5.
  data->onHintCostMultiplyChange.Add(
      [&] { multiplierEvents.push_back(static_cast<int>(data->HintCostMultiply() * 10)); });
  data->onCountDownUpdateAction.Add([&](std::int64_t m, std::int64_t s) { lastMinutes = m, lastSeconds = s; });
  world.World().RunFor(1.1);  // past the start-up check, which finds no period
  data->StartHalfPriceCountdown(1800);
  EXPECT_EQ(data->HintCostMultiply(), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetInt("cound_down_time"), 1800);
  EXPECT_TRUE(PlayerPrefs::HasKey("count_down_for_half_price"));

  world.World().RunFor(0.15);
  EXPECT_EQ(lastMinutes, 30);  // the first tick, 0.1 s in: no whole second has passed
  EXPECT_EQ(lastSeconds, 0);
  world.World().RunFor(20 * 60);
  // 1200 whole seconds of the 1800 have passed, which leaves 600, or 10:00.
  EXPECT_EQ(lastMinutes, 10);
  EXPECT_EQ(lastSeconds, 0);
  EXPECT_EQ(data->HintCostMultiply(), 0.5f);

  // The game closes at 10:20 and starts again at 10:40: the period has run out meanwhile.
  world.AdvanceWallClock(20 * 60);
  world.Restart();
  auto* root = engine::View::Create("Data");
  // Only GameData is attached: the length and start of the period come from the store, not from
  // the configuration.
  auto* again = root->AddComponent<GameData>();
  std::vector<float> seen;
  // The handler is attached before the world runs, so it also catches the event raised when the
  // period resumes.
  again->onHintCostMultiplyChange.Add([&] { seen.push_back(again->HintCostMultiply()); });
  world.World().RunFor(1.05);
  EXPECT_EQ(seen, (std::vector<float>{0.5f})) << "resumed at half price first";
  world.World().RunFor(0.1);
  EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.f})) << "ended at the first tick";
  // Both keys are removed at the end, so a later start finds no period to resume.
  EXPECT_FALSE(PlayerPrefs::HasKey("count_down_for_half_price"));
  EXPECT_FALSE(PlayerPrefs::HasKey("cound_down_time"));
  // The first component saw only the start of the period; the events after the restart went to the
  // new one.
  EXPECT_EQ(multiplierEvents, (std::vector<int>{5}));
}

TEST_F(GameDataTest, ASecondPeriodKeepsTheFirstStart) {
  world.SetNow(DateTime::FromParts(2024, 3, 7, 10, 0, 0));
  Build(1);
  // One frame of a sixtieth of a second passes first, which is why the expected start below lies
  // that much after 10:00.
  world.World().Step();
  data->StartHalfPriceCountdown(600);
  const std::string start = PlayerPrefs::GetString("count_down_for_half_price");
  EXPECT_EQ(start,
            std::to_string(DateTime::FromParts(2024, 3, 7, 10, 0, 0).Ticks + engine::DateTime::TicksPerSecond / 60));
  // Half of the 600 seconds pass, so the first period is still running when the second begins.
  world.World().RunFor(300);
  std::int64_t minutes = -1;
  data->onCountDownUpdateAction.Add([&](std::int64_t m, std::int64_t) { minutes = m; });
  data->StartHalfPriceCountdown(3600);  // a new length, measured from the first start
  world.World().RunFor(0.2);
  EXPECT_EQ(PlayerPrefs::GetString("count_down_for_half_price"), start);
  // 3600 - 300 leaves 3300 seconds, or 55 minutes. Measured from the second call it would still be
  // 60.
  EXPECT_EQ(minutes, 55);  // 300 whole seconds of the 3600 are gone
  // A stored start that is not a tick count is replaced by now.
  PlayerPrefs::SetString("count_down_for_half_price", "yesterday");
  data->StartHalfPriceCountdown(60);
  EXPECT_NE(PlayerPrefs::GetString("count_down_for_half_price"), "yesterday");
  // The world does not run between the call and this check, so the current time is still the one
  // that was stored.
  EXPECT_EQ(PlayerPrefs::GetString("count_down_for_half_price"), std::to_string(world.Now().Ticks));
}

TEST_F(GameDataTest, DaysOfUseCountDayNumbersOnly) {
  Build(1);
  world.SetNow(DateTime::FromParts(2025, 3, 5, 9, 0, 0));
  // The first call already counts as day one.
  EXPECT_EQ(GameData::GetUserDays(), 1);
  world.SetNow(DateTime::FromParts(2025, 3, 5, 23, 0, 0));
  EXPECT_EQ(GameData::GetUserDays(), 1);
  // One minute past midnight is a new day, although less than 24 hours have passed since the first
  // use.
  world.SetNow(DateTime::FromParts(2025, 3, 6, 0, 1, 0));
  EXPECT_EQ(GameData::GetUserDays(), 2);
  // Only the day of the year is kept: 5 March of two non-leap years, with no use between them,
  // look like the same day.
  world.SetNow(DateTime::FromParts(2025, 3, 5, 9, 0, 0));
  // Going back from 6 to 5 March counts as well: a day number that differs from the stored one
  // adds a day, whether it is higher or lower.
  EXPECT_EQ(GameData::GetUserDays(), 3);
  world.SetNow(DateTime::FromParts(2026, 3, 5, 9, 0, 0));
  EXPECT_EQ(GameData::GetUserDays(), 3);
  // 5 March is day 31 + 28 + 5 = 64 in a year without a leap day.
  EXPECT_EQ(PlayerPrefs::GetInt("Common_LastDay"), 64);
}

TEST_F(GameDataTest, PlayerIdIsAStoredGuestUuid) {
  Build(1);
  const std::string id = GameData::GetDeviceId();
  // The fixed 4 and the [89ab] are the version and variant marks of a random UUID.
  EXPECT_TRUE(
      std::regex_match(id, std::regex("Guest_[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
      << id;
  // 6 characters of prefix and 36 of UUID.
  EXPECT_EQ(id.size(), 42u);
  EXPECT_EQ(GameData::GetDeviceId(), id);
  EXPECT_EQ(PlayerPrefs::GetString("CommonUtils_deviceId"), id);

  // A stored id has to be longer than 10 characters to be kept; a shorter one is replaced by a new
  // id.
  PlayerPrefs::SetString("CommonUtils_deviceId", "Guest_1234");  // exactly 10 characters
  const std::string replaced = GameData::GetDeviceId();
  EXPECT_NE(replaced, "Guest_1234");
  EXPECT_NE(replaced, id) << "a random id each time one is made";
  PlayerPrefs::SetString("CommonUtils_deviceId", "Guest_12345");  // 11 characters are kept
  EXPECT_EQ(GameData::GetDeviceId(), "Guest_12345");
}

TEST_F(GameDataTest, PlayerIdFromASerialIsRepeatable) {
  Build(1);
  // The serial is set before the first request, as an id already stored would be returned
  // unchanged.
  world.Device().serial = "R58M123ABCD";
  const std::string first = GameData::GetDeviceId();
  // Without deleting the key, the second call would return the stored id and say nothing about how
  // it is derived.
  PlayerPrefs::DeleteKey("CommonUtils_deviceId");
  EXPECT_EQ(GameData::GetDeviceId(), first);
  // The version and variant places accept any hex digit here, unlike in the pattern for a random
  // id.
  EXPECT_TRUE(
      std::regex_match(first, std::regex("Guest_[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
  // A serial that differs in its last character only still has to give another id.
  world.Device().serial = "R58M123ABCE";
  PlayerPrefs::DeleteKey("CommonUtils_deviceId");
  EXPECT_NE(GameData::GetDeviceId(), first);
}

TEST(LanguageTextTest, EveryKeyHasItsField) {
  // A set of addresses keeps each field once, so two keys that led to the same field would make it
  // smaller than the key list.
  std::set<std::string*> fields;
  for (const auto& key : GameData::LanguageTextKeys()) {
    std::string* field = GameData::LanguageTextField(key);
    // Stops at the first unknown key, before a null pointer could be counted as a field.
    ASSERT_NE(field, nullptr) << key;
    fields.insert(field);
  }
  EXPECT_EQ(fields.size(), GameData::LanguageTextKeys().size()) << "one field per key";
  EXPECT_EQ(GameData::LanguageTextField("you_need_more_coins"), &GameData::language_need_more_coins);
  EXPECT_EQ(GameData::LanguageTextField("level_x"), &GameData::language_level_x);
  // A key is looked up by its own text, not by the field's name: this is the field name without
  // its prefix, and it finds nothing.
  EXPECT_EQ(GameData::LanguageTextField("need_more_coins"), nullptr);
  EXPECT_EQ(GameData::LanguageTextField("unknown"), nullptr);
}

}  // namespace
