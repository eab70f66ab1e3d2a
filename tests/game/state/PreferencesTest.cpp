// The typed preference front, the three switches, the usage statistics and the new-day stamp.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/View.h"
#include "engine/store/PreferenceStore.h"
#include "game/state/GUIDateTime.h"
#include "game/state/GUIPreferences.h"
#include "game/state/GUIStatisticalData.h"
#include "game/state/GameSetting.h"
#include "tests/support/GameTestWorld.h"

namespace {

using engine::DateTime;
using engine::PlayerPrefs;
using game::GUIPreferences;

// Each row is formatted and then parsed back, and the tick counts must agree, so the text loses
// nothing for whole-second times. Hour 0 prints as 12 AM, hour 12 as 12 PM and hour 21 as 9 PM.
// Minutes and seconds are padded to two digits; month, day and hour are not.
TEST(DateTextTest, MonthDayYearTwelveHourClock) {
  struct Case {
    DateTime date;
    const char* text;
  } cases[] = {
      {DateTime::FromParts(2024, 3, 7, 21, 5, 1), "3/7/2024 9:05:01 PM"},
      {DateTime::FromParts(2024, 3, 7, 0, 0, 0), "3/7/2024 12:00:00 AM"},
      {DateTime::FromParts(2024, 3, 7, 12, 0, 0), "3/7/2024 12:00:00 PM"},
      {DateTime::FromParts(2024, 11, 15, 11, 59, 59), "11/15/2024 11:59:59 AM"},
      {DateTime::FromParts(2024, 12, 31, 23, 9, 9), "12/31/2024 11:09:09 PM"},
      {DateTime::FromParts(2024, 2, 29, 1, 2, 3), "2/29/2024 1:02:03 AM"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GUIPreferences::FormatDate(c.date), c.text);
    auto parsed = GUIPreferences::ParseDate(c.text);
    ASSERT_TRUE(parsed) << c.text;
    EXPECT_EQ(parsed->Ticks, c.date.Ticks) << c.text;
  }
  // The parser takes just the exact form that the formatter writes. These inputs miss it by one
  // detail each, such as a two-digit year, month 13, 30 February, hour 13 or 0 on a twelve-hour
  // clock, a one-digit minute, a lower-case "pm" or text after the end. The result is then empty
  // instead of a nearby date.
  for (const char* bad : {"", "3/7/2024", "3/7/24 9:05:01 PM", "13/7/2024 9:05:01 PM", "2/30/2024 9:05:01 PM",
                          "3/7/2024 13:05:01 PM", "3/7/2024 0:05:01 AM", "3/7/2024 9:5:01 PM", "3/7/2024 9:05:01 pm",
                          "3/7/2024 9:05:01 PM extra", "2024-03-07T21:05:01"})
    EXPECT_FALSE(GUIPreferences::ParseDate(bad)) << bad;
}

// gtest builds a new fixture object for each test, and with it a new world.
class PreferencesTest : public ::testing::Test {
 protected:
  testsupport::GameTestWorld world;
};

TEST_F(PreferencesTest, DatesLongsAndBooleansThroughTheStore) {
  // The 750 milliseconds are there to be lost: the stored text ends at the seconds, so the date
  // read back is 21:05:01 exactly and differs from the one passed in.
  const DateTime when = DateTime::FromParts(2024, 3, 7, 21, 5, 1, 750);
  GUIPreferences::SetDate("when", when);
  EXPECT_EQ(PlayerPrefs::GetString("when"), "3/7/2024 9:05:01 PM");
  EXPECT_EQ(GUIPreferences::GetDate("when", {}).Ticks, DateTime::FromParts(2024, 3, 7, 21, 5, 1).Ticks)
      << "the same wall-clock time to the second";
  const DateTime fallback = DateTime::FromParts(2000, 1, 1);
  EXPECT_EQ(GUIPreferences::GetDate("absent", fallback), fallback);
  // An empty string gives the fallback just as an absent key does. Text that cannot be parsed also
  // gives the fallback, but logs an error that contains the key, "broken"; the stored text "not a
  // date" does not contain that word.
  PlayerPrefs::SetString("empty", "");
  EXPECT_EQ(GUIPreferences::GetDate("empty", fallback), fallback);
  PlayerPrefs::SetString("broken", "not a date");
  engine::Log::StartCapture();
  EXPECT_EQ(GUIPreferences::GetDate("broken", fallback), fallback);
  EXPECT_TRUE(engine::Log::Contains("broken", engine::LogLevel::Error));
  engine::Log::StopCapture();

  // A long is kept as decimal text in a string entry. This value is far beyond the range of a
  // 32-bit integer, so it could not pass through an int preference.
  GUIPreferences::SetLong("ticks", 638454315010000000LL);
  EXPECT_EQ(PlayerPrefs::GetString("ticks"), "638454315010000000");
  EXPECT_EQ(GUIPreferences::GetLong("ticks", 0), 638454315010000000LL);
  EXPECT_EQ(GUIPreferences::GetLong("none", -42), -42);
  // The whole text has to be a number. A parser that stopped at the first bad character would
  // return 12 here instead of the fallback 5.
  PlayerPrefs::SetString("ticks", "12x");
  EXPECT_EQ(GUIPreferences::GetLong("ticks", 5), 5);

  // The key does not exist yet, so the caller's default comes back in both cases.
  EXPECT_TRUE(GUIPreferences::GetBool("flag", true));
  EXPECT_FALSE(GUIPreferences::GetBool("flag", false));
  GUIPreferences::SetBool("flag", true);
  EXPECT_EQ(PlayerPrefs::GetInt("flag"), 1);
  // The default stands in for a missing key, not for an odd value: 2 is present but is not 1, so
  // the answer is false although the default is true.
  PlayerPrefs::SetInt("flag", 2);
  EXPECT_FALSE(GUIPreferences::GetBool("flag", true));

  // Deletion by list touches just the named keys, which is why "flag" must survive it. Clear then
  // empties the whole store.
  GUIPreferences::DeleteKeys({"when", "ticks"});
  EXPECT_FALSE(GUIPreferences::HasKey("when"));
  EXPECT_FALSE(GUIPreferences::HasKey("ticks"));
  EXPECT_TRUE(GUIPreferences::HasKey("flag"));
  GUIPreferences::Clear();
  EXPECT_TRUE(world.Store().All().empty());
}

TEST_F(PreferencesTest, SwitchesStartOnAndAnnounceChanges) {
  // Nothing has been stored for the three switches at this point, so these reads show the
  // defaults.
  auto* setting = engine::View::Create("Setting")->AddComponent<game::GameSetting>();
  EXPECT_TRUE(setting->SoundOn());
  EXPECT_TRUE(setting->MusicOn());
  EXPECT_TRUE(setting->NotificaitonOn());
  std::vector<std::pair<std::string, bool>> changes;
  // Maps the name carried by the event to the matching getter, so that the handler can read back
  // the very switch that was announced.
  const std::map<std::string, std::function<bool()>> stored = {
      {"Sound", [&] { return setting->SoundOn(); }},
      {"Music", [&] { return setting->MusicOn(); }},
      {"Notification", [&] { return setting->NotificaitonOn(); }},
  };
  setting->SettingChange.Add([&](const std::string& name, bool value) {
    // The value is stored before the change is announced.
    auto it = stored.find(name);
    // A failed ASSERT returns from this lambda and not from the test. That is enough to keep the
    // end iterator from being dereferenced on the next line.
    ASSERT_NE(it, stored.end()) << name;
    EXPECT_EQ(it->second(), value) << name;
    changes.push_back({name, value});
  });
  setting->SetSoundOn(false);
  setting->SetMusicOn(false);
  setting->SetNotificaitonOn(false);
  setting->SetMusicOn(true);
  // One announcement is expected per call, in call order. Music appears twice because it was
  // switched off and on again, and its stored value below is therefore 1 while the other two stay
  // 0.
  EXPECT_EQ(changes, (std::vector<std::pair<std::string, bool>>{
                         {"Sound", false}, {"Music", false}, {"Notification", false}, {"Music", true}}));
  EXPECT_EQ(PlayerPrefs::GetInt("quillmere_sound_setting"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("quillmere_music_setting"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("notification_setting"), 0);
  PlayerPrefs::SetInt("quillmere_sound_setting", 2);
  EXPECT_FALSE(setting->SoundOn()) << "a setting stored as 2 reads as off";
}

TEST_F(PreferencesTest, InstalledDaysAreWholeDaysSinceTheFirstLaunch) {
  // The clock has to be set before the component is added, because adding it writes the
  // first-launch time that is checked next.
  world.SetNow(DateTime::FromParts(2024, 3, 7, 23, 59, 0));
  auto* stats = engine::View::Create("Stats")->AddComponent<game::GUIStatisticalData>();
  EXPECT_EQ(PlayerPrefs::GetString("hajimemashite"), "3/7/2024 11:59:00 PM");
  EXPECT_EQ(stats->InstalledDays(), 0);
  EXPECT_FALSE(stats->didReportFirstPurchaseDay());
  EXPECT_FALSE(stats->didReportFirstPurchaseLevel());

  // The calendar day has changed but just 8 hours and 1 minute have passed, so the count must
  // still be 0.
  world.SetNow(DateTime::FromParts(2024, 3, 8, 8, 0, 0));
  world.Restart();
  // The component is created afresh after the restart, and the pointer is moved to it before any
  // further use. Its creation must find the stored first launch and leave it alone.
  stats = engine::View::Create("Stats")->AddComponent<game::GUIStatisticalData>();
  EXPECT_EQ(PlayerPrefs::GetString("hajimemashite"), "3/7/2024 11:59:00 PM") << "kept for good";
  EXPECT_EQ(stats->InstalledDays(), 0) << "less than 24 hours";
  // 32 hours and 1 minute after the first launch is one whole day; a count of calendar dates would
  // give 2. The same component sees the new time, so the value is worked out on each call.
  world.SetNow(DateTime::FromParts(2024, 3, 9, 8, 0, 0));
  EXPECT_EQ(stats->InstalledDays(), 1);

  stats->SetDidReportFirstPurchaseDay(true);
  stats->SetDidReportFirstPurchaseLevel(true);
  EXPECT_TRUE(stats->didReportFirstPurchaseDay());
  EXPECT_EQ(PlayerPrefs::GetInt("FirstPurchaseLevel"), 1);

  // With the key gone, the current time stands in for the first launch and the difference is zero,
  // not a huge number of days.
  PlayerPrefs::DeleteKey("hajimemashite");
  EXPECT_EQ(stats->InstalledDays(), 0) << "no first launch reads as now";
}

TEST_F(PreferencesTest, NewDayOncePerCalendarDay) {
  // Plays one app start. The order matters: the clock is moved first, then the world restarts,
  // then the component is added, which compares the stored stamp with today's and sets isNewDay
  // before it is read here.
  auto launch = [&](DateTime when) {
    world.SetNow(when);
    world.Restart();
    return engine::View::Create("Date")->AddComponent<game::GUIDateTime>()->isNewDay;
  };
  EXPECT_TRUE(launch(DateTime::FromParts(2024, 3, 7, 9, 0, 0))) << "first run";
  EXPECT_EQ(PlayerPrefs::GetString("another_day"), "20240307");
  EXPECT_FALSE(launch(DateTime::FromParts(2024, 3, 7, 23, 59, 59)));
  // Just two seconds have passed since the previous launch. The stamps "20240307" and "20240308"
  // differ, and that decides it, not the elapsed time.
  EXPECT_TRUE(launch(DateTime::FromParts(2024, 3, 8, 0, 0, 1))) << "after midnight";
  EXPECT_TRUE(launch(DateTime::FromParts(2024, 11, 1, 12, 0, 0)));
  EXPECT_EQ(PlayerPrefs::GetString("another_day"), "20241101");
  // Month and day are padded, so 11 January is not taken for 1 November.
  struct Case {
    DateTime date;
    const char* stamp;
  };
  // Without padding, 11 January 2024 and 1 November 2024 would both give "2024111".
  for (const Case& c :
       {Case{DateTime::FromParts(2024, 1, 11), "20240111"}, Case{DateTime::FromParts(2024, 11, 1), "20241101"},
        Case{DateTime::FromParts(2024, 11, 15), "20241115"}, Case{DateTime::FromParts(2025, 12, 31), "20251231"}})
    EXPECT_EQ(game::GUIDateTime::DayStamp(c.date), c.stamp);
  EXPECT_TRUE(launch(DateTime::FromParts(2025, 1, 11, 12, 0, 0)));
  EXPECT_FALSE(launch(DateTime::FromParts(2025, 1, 11, 18, 0, 0)));
  // A stamp stored in the old unpadded form is a different day once: at most one extra gift.
  PlayerPrefs::SetString("another_day", "2025111");
  // "2025111" does not equal "20250111", so the day counts as new. This launch also stores the
  // padded stamp, which is why the next one an hour later is not new.
  EXPECT_TRUE(launch(DateTime::FromParts(2025, 1, 11, 19, 0, 0)));
  EXPECT_FALSE(launch(DateTime::FromParts(2025, 1, 11, 20, 0, 0)));
}

}  // namespace
