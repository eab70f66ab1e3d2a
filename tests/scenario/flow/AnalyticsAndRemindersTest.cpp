// Analytics and come-back reminders on the whole game: the launch snapshot of a new installation,
// one "HintUse" per hint, the first-purchase reports once per installation (and again when the
// first could not be kept), and the reminders scheduled on leaving (times, texts, words, the
// switches and the end of the content) and cancelled on the way back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Analytics.h"
#include "engine/device/Notifications.h"
#include "game/content/BackgroundControl.h"
#include "game/content/LevelData.h"
#include "game/play/LetterGridLayout.h"
#include "game/screens/HomeViewManager.h"
#include "game/services/AccessAndroidNotification.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/GameConfig.h"
#include "game/shell/GameEventController.h"
#include "game/state/GUIStatisticalData.h"
#include "game/state/GameData.h"
#include "game/state/GameSetting.h"
#include "tests/support/ScreenTestWorld.h"

namespace {

using engine::AnalyticsParams;
using FlowWorld = testsupport::ScreenTestWorld;
using game::GameData;

struct Sent {
  std::string name;
  AnalyticsParams params;
  // Name and parameters must all match, so comparing two lists of these also checks the order of
  // sending.
  bool operator==(const Sent&) const = default;
  // GoogleTest finds this by argument lookup and prints readable events when a comparison fails.
  friend void PrintTo(const Sent& s, std::ostream* os) {
    *os << s.name;
    for (const auto& [k, v] : s.params) *os << " " << k << "=" << v;
  }
};

class RecordingAnalytics final : public engine::AnalyticsService {
 public:
  // The service registers itself for the whole process. Tests declare it before the world, so it
  // is there for the launch and, being destroyed last, outlives the game that sends to it.
  RecordingAnalytics() { engine::Analytics::Install(this); }
  ~RecordingAnalytics() override { engine::Analytics::Install(nullptr); }
  void Send(const std::string& name, const AnalyticsParams& params, engine::AnalyticsQueued queued) override {
    sent.push_back({name, params});
    // The answer comes at once, inside Send. With keep false the event is still recorded above but
    // reported as not stored, so Count includes refused events too.
    if (queued) queued(keep);
  }
  int Count(const std::string& name) const {
    return static_cast<int>(std::count_if(sent.begin(), sent.end(), [&](const Sent& s) { return s.name == name; }));
  }
  std::vector<Sent> sent;
  bool keep = true;
};

class RecordingNotifications final : public engine::NotificationService {
 public:
  RecordingNotifications() { engine::Notifications::Install(this); }
  ~RecordingNotifications() override { engine::Notifications::Install(nullptr); }
  bool Schedule(const engine::LocalNotification& n) override {
    // The delay becomes a due time on the game's clock at the moment of scheduling, which lets the
    // tests check calendar days and hours.
    scheduled.push_back({engine::DateTime::Now().AddSeconds(n.delaySeconds), n.title, n.text});
    delays.push_back(n.delaySeconds);
    return true;
  }
  void CancelAll() override {
    scheduled.clear();
    delays.clear();
    ++cancels;
  }
  std::vector<engine::ScheduledNotification> Scheduled() const override { return scheduled; }
  std::vector<engine::ScheduledNotification> scheduled;
  std::vector<double> delays;
  int cancels = 0;
};

engine::View* PlayButton(FlowWorld& w) {
  // The search takes in inactive objects, so the button is found even while the home screen is
  // hidden.
  auto* manager = w.World().Find("MainCanvas")->GetComponentInChildren<game::HomeViewManager>(true);
  return manager && manager->playBtn ? manager->playBtn->GetView() : nullptr;
}

TEST(Analytics, ANewInstallationReportsItsCountersOnceASecondAfterStart) {
  RecordingAnalytics analytics;
  FlowWorld w{testsupport::ShippedGame{}};
  w.Launch();
  // The order is part of the check, and the hint test below relies on HintTimes being second.
  const std::vector<Sent> expected = {{"PurchaseTimes", {{"times", "0"}}},
                                      {"HintTimes", {{"times", "0"}}},
                                      {"Levels", {{"level", "1"}}},
                                      {"Days", {{"days", "0"}}},
                                      {"Coins", {{"coin", "200"}}}};
  EXPECT_EQ(analytics.sent, expected);
  w.RunFor(5);
  EXPECT_EQ(analytics.sent.size(), expected.size()) << "the snapshot goes once a run";
}

TEST(Analytics, EveryHintIsReportedAndTheNextRunCountsThem) {
  RecordingAnalytics analytics;
  FlowWorld w{testsupport::ShippedGame{}};
  w.Launch();
  w.RunFor(1.0);
  w.Tap(PlayButton(w));
  ASSERT_EQ(w.Presented(), game::SceneType::GamePlay);
  w.RunFor(1.0);
  GameData::Instance()->SetCoinBalance(1000);
  game::LetterGridLayout::Instance()->RandomRevealOneLetter();
  w.RunFor(0.1);
  game::LetterGridLayout::Instance()->RandomRevealOneLetter();
  w.RunFor(0.1);
  EXPECT_EQ(analytics.Count("HintUse"), 2);
  w.RestartForLaunch();
  // Drops the first run's events, so that index 1 below belongs to the second run's snapshot.
  analytics.sent.clear();
  w.Launch();
  ASSERT_GE(analytics.sent.size(), 2u);
  EXPECT_EQ(analytics.sent[1], (Sent{"HintTimes", {{"times", "2"}}}));
}

TEST(Analytics, FirstPurchaseReportsGoOncePerInstallationAndOnlyOnceKept) {
  RecordingAnalytics analytics;
  FlowWorld w{testsupport::ShippedGame{}};
  w.Launch();
  auto* manager = game::AnalyticsManager::Instance();
  ASSERT_NE(manager, nullptr);
  // Not kept (the queue could not write it): the flag stays clear so the next purchase reports it.
  analytics.keep = false;
  // Both reports are refused here, yet each is recorded once.
  manager->LogFirstPurchaseDay(3);
  manager->LogFirstPurchaseLevel(12);
  EXPECT_FALSE(game::GUIStatisticalData::Instance()->didReportFirstPurchaseDay());
  analytics.keep = true;
  manager->LogFirstPurchaseDay(4);
  manager->LogFirstPurchaseLevel(13);
  manager->LogFirstPurchaseDay(5);
  manager->LogFirstPurchaseLevel(14);
  // Of the days 3, 4 and 5, the first is sent but refused, the second is sent and kept, and the
  // third is not sent: two events. Levels 12, 13 and 14 go the same way.
  EXPECT_EQ(analytics.Count("FirstPurchaseDay"), 2);
  EXPECT_EQ(analytics.Count("FirstPurchaseLevel"), 2);
  w.RestartForLaunch();
  w.Launch();
  // The count stays at 2 only if the flag was saved with the installation, since the restart began
  // a new run.
  game::AnalyticsManager::Instance()->LogFirstPurchaseDay(9);
  EXPECT_EQ(analytics.Count("FirstPurchaseDay"), 2) << "once per installation, across runs";
  game::AnalyticsManager::ReportRateStar(3);
  EXPECT_EQ(analytics.sent.back().name, "RateStar3");
}

TEST(Analytics, NumbersUseTheDefaultFormat) {
  // 12.7f widened to double is about 12.6999998, so the text has to be rounded to come out as
  // 12.7. 1234567 has seven digits and must not be shortened or turned into an exponent.
  const std::vector<std::pair<double, std::string>> cases = {{200, "200"}, {12.5, "12.5"}, {12.7f, "12.7"},
                                                             {0, "0"},     {-3, "-3"},     {1234567, "1234567"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(game::AnalyticsManager::NumberText(value), text) << value;
}

class Reminders : public ::testing::Test {
 protected:
  Reminders() {
    engine::Log::StartCapture();
    // The clock is set before the launch because the launch hour is taken from it: 20:30 gives 20.
    w.t.SetNow(engine::DateTime::FromParts(2026, 3, 10, 20, 30, 0));
    w.Launch();
  }
  // Leaves the game (it goes to the background) and comes back.
  void Leave() { w.World().SetPaused(true); }
  void Return() { w.World().SetPaused(false); }
  GameData& Data() { return *GameData::Instance(); }
  int LevelCount() const { return static_cast<int>(game::LevelData::Instance()->allLevelsData.size()); }

  // Must stay above the world: members are built in this order, and the constructor body launches
  // the game with the recorder already in place.
  RecordingNotifications notifications;
  FlowWorld w{testsupport::ShippedGame{}};
};

TEST_F(Reminders, LeavingSchedulesThreeDaysAtOneHourAndComingBackCancelsThem) {
  Data().SetUnMatchLevelWordString("EAT");
  ASSERT_EQ(game::GameConfig::LaunchHour, 20);
  std::map<int, int> hours;
  // The hour can differ from one leaving to the next, so one round cannot show both. If the two
  // are equally likely, 24 rounds miss one about once in eight million runs.
  for (int round = 0; round < 24; ++round) {
    Leave();
    ASSERT_EQ(notifications.scheduled.size(), 3u);
    // The next three days at one time of day: 19:00 or the launch hour, on the hour.
    const engine::DateTime left = engine::DateTime::Now();
    for (int day = 0; day < 3; ++day) {
      const auto& r = notifications.scheduled[static_cast<std::size_t>(day)];
      EXPECT_EQ(r.title, "Glyphora");
      // The due time is built from a delay in fractional seconds and may fall a hair short of the
      // hour. Adding half a second before the division rounds 18:59:59.9999 to 19:00:00, where
      // plain truncation would give 18:59:59.
      const std::int64_t seconds =
          (r.due.Ticks + engine::DateTime::TicksPerSecond / 2) / engine::DateTime::TicksPerSecond;
      const engine::DateTime due = engine::DateTime::FromTicks(seconds * engine::DateTime::TicksPerSecond);
      // Leaving on 10 March gives 11, 12 and 13 March; nothing is due on the day of leaving
      // itself.
      EXPECT_EQ(due.Date(), left.Date().AddDays(day + 1));
      EXPECT_EQ(due.Minute(), 0);
      EXPECT_EQ(due.Second(), 0);
      EXPECT_EQ(due.Hour(), notifications.scheduled[0].due.AddSeconds(0.5).Hour());
      // One tally a round is enough, as the line above holds all three reminders to the same hour.
      if (day == 0) ++hours[due.Hour()];
    }
    Return();
    EXPECT_TRUE(notifications.scheduled.empty());
  }
  EXPECT_TRUE(engine::Log::Contains("NOTIFY:REGISTER"));
  EXPECT_TRUE(engine::Log::Contains("NOTIFY:CANCELALL"));
  // The size is checked before the lookups below, because reading a missing hour from the map
  // would add it.
  EXPECT_EQ(hours.size(), 2u) << "19:00 and the launch hour both come up";
  EXPECT_GT(hours[19], 0);
  EXPECT_GT(hours[20], 0);
}

TEST_F(Reminders, TheTextsNameAWordLeftAndTakeItAsText) {
  // The texts are static and outlive this test, so they are saved here and put back at the end.
  const std::string two = GameData::language_notification2, three = GameData::language_notification3;
  // The percent signs would be read as conversions if the text were ever used as a printf format;
  // only {0} may be replaced.
  GameData::language_notification2 = "Find {0} (100% fun, %s stays)";
  GameData::language_notification3 = "Still {0} to go";
  // With a single word left, it does not matter which one the game picks.
  Data().SetUnMatchLevelWordString("TEA");
  Leave();
  ASSERT_EQ(notifications.scheduled.size(), 3u);
  EXPECT_EQ(notifications.scheduled[0].text, GameData::language_notification1);
  EXPECT_EQ(notifications.scheduled[1].text, "Find TEA (100% fun, %s stays)");
  EXPECT_EQ(notifications.scheduled[2].text, "Still TEA to go");
  Return();
  // Every word found: only the invitation.
  Data().SetUnMatchLevelWordString("");
  Leave();
  EXPECT_EQ(notifications.scheduled.size(), 1u);
  Return();
  GameData::language_notification2 = two;
  GameData::language_notification3 = three;
}

TEST_F(Reminders, ALevelJustOpenedNamesOneOfItsWords) {
  w.RunFor(1.0);
  w.Tap(PlayButton(w));
  ASSERT_EQ(w.Presented(), game::SceneType::GamePlay);
  w.RunFor(1.0);
  Leave();
  ASSERT_EQ(notifications.scheduled.size(), 3u) << "no word found yet: every answer is still to find";
  // The game's own list of unfound words is the reference, so the test holds whichever word each
  // reminder picks.
  const auto answers = GameData::stringToList(Data().UnMatchLevelWordString());
  ASSERT_FALSE(answers.empty());
  // Starts at 1 because the first reminder is the plain invitation, which names no word.
  for (std::size_t i = 1; i < 3; ++i) {
    bool named = false;
    for (const auto& a : answers) named = named || notifications.scheduled[i].text.find(a) != std::string::npos;
    EXPECT_TRUE(named) << notifications.scheduled[i].text;
  }
  Return();
}

TEST_F(Reminders, NoneWhenSwitchedOffOrNearTheEndOfTheContent) {
  Data().SetUnMatchLevelWordString("EAT");
  game::GameSetting::Instance()->SetNotificaitonOn(false);
  engine::Log::StartCapture();
  Leave();
  EXPECT_TRUE(notifications.scheduled.empty());
  EXPECT_FALSE(engine::Log::Contains("NOTIFY:REGISTER")) << "logged only when reminders are scheduled";
  Return();
  // Switched on again so that the level alone decides the cases below.
  game::GameSetting::Instance()->SetNotificaitonOn(true);

  // The two orders sit on either side of the limit: with 100 levels, 95 schedules nothing and 94
  // schedules all three.
  Data().SetLastPlayingLevelOrder(LevelCount() - 5);
  Leave();
  EXPECT_TRUE(notifications.scheduled.empty()) << "one of the last five levels";
  EXPECT_FALSE(engine::Log::Contains("NOTIFY:REGISTER"));
  Return();
  Data().SetLastPlayingLevelOrder(LevelCount() - 6);
  Leave();
  EXPECT_EQ(notifications.scheduled.size(), 3u);
  Return();
}

}  // namespace
