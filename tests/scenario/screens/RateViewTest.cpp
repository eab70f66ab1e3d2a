// The rating view on the real shell: offered after a configured level until the player rates,
// stars shake when submitted empty, four stars close it and report, five also open the store page.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/device/Analytics.h"
#include "engine/device/UrlOpener.h"
#include "game/screens/RateView.h"
#include "game/services/AppSettings.h"
#include "game/shell/GUIEventHandler.h"
#include "tests/support/ScreenTestWorld.h"

namespace {

using testsupport::SceneType;
using testsupport::ScreenTestWorld;

// Two fakes stand in for the outside world: a URL handler that collects addresses into a local
// list, and an analytics service that collects event names. Both are installed process-wide, so
// each test puts the URL handler back to null at its end and the analytics fake removes itself on
// destruction. The first test reaches the page by finishing levels, the second by raising the
// display event directly; both then tap stars and submit, and read the collected lists.
bool RateOpen(ScreenTestWorld& w) { return w.rate.page->ActiveInHierarchy(); }

// The analytics events sent, by name.
class SentEvents final : public engine::AnalyticsService {
 public:
  SentEvents() { engine::Analytics::Install(this); }
  // The global slot points at this object, so it is cleared before the object dies; copying is
  // deleted because a copy's destructor would clear the slot too.
  ~SentEvents() override { engine::Analytics::Install(nullptr); }
  SentEvents(const SentEvents&) = delete;
  SentEvents& operator=(const SentEvents&) = delete;
  void Send(const std::string& name, const engine::AnalyticsParams&, engine::AnalyticsQueued queued) override {
    names.push_back(name);
    // The callback may be empty; when present it is told at once that the event was queued.
    if (queued) queued(true);
  }
  bool Has(const std::string& name) const { return std::find(names.begin(), names.end(), name) != names.end(); }
  std::vector<std::string> names;
};

TEST(RateView, OfferedAfterTheReviewLevelUntilRatedWithFourStarsReported) {
  std::vector<std::string> opened;
  // The handler keeps a reference to the local list, so it must be uninstalled before the list
  // goes out of scope.
  engine::UrlOpener::Install([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  ScreenTestWorld w;  // review after level 3
  w.SetProgress(2);
  w.Start(SceneType::GamePlay);
  w.CompleteLevelWithHints();
  w.WaitForPart(3);
  w.Tap(w.complete.nextButton);
  // Waits out a prompt that might come late, so the check below does not pass merely by looking
  // too early.
  w.RunFor(3);
  EXPECT_FALSE(RateOpen(w)) << "level 2 is not a review level";

  w.SetProgress(3);
  w.Restart(SceneType::GamePlay);
  w.CompleteLevelWithHints();
  w.WaitForPart(3);
  w.Tap(w.complete.nextButton);
  ASSERT_TRUE(w.RunUntil([&] { return RateOpen(w); }, 5)) << "level 3 asks for a rating";
  EXPECT_EQ(w.Toolbar()->currentPresendingViewObjectStack.back(), w.rate.page);

  // Submit with no star: the stars shake for 0.5 s; a second tap does not restart the shake.
  w.Tap(w.rate.submitButton);
  EXPECT_TRUE(w.rate.view->Shaking());
  w.World().RunFor(0.3);
  w.Tap(w.rate.submitButton);
  // 0.3 + 0.25 = 0.55 s after the first tap: past its 0.5 s shake, but a shake restarted at 0.3 s
  // would run until 0.8 s.
  w.World().RunFor(0.25);
  EXPECT_FALSE(w.rate.view->Shaking()) << "ends 0.5 s after the first tap";
  EXPECT_TRUE(RateOpen(w));

  SentEvents events;
  // Stars are indexed from zero, so index 3 is the fourth.
  w.Tap(w.rate.stars[3]);
  w.Tap(w.rate.submitButton);
  EXPECT_FALSE(RateOpen(w));
  EXPECT_TRUE(events.Has("RateStar4"));
  EXPECT_FALSE(events.Has("RateStar5"));
  EXPECT_TRUE(opened.empty()) << "four stars do not open the store";
  EXPECT_EQ(engine::PlayerPrefs::GetInt("did_rate_flag"), 1);

  // Rated: the review level does not ask again.
  w.SetProgress(3);
  w.Restart(SceneType::GamePlay);
  w.CompleteLevelWithHints();
  w.WaitForPart(3);
  w.Tap(w.complete.nextButton);
  w.RunFor(3);
  EXPECT_FALSE(RateOpen(w));
  engine::UrlOpener::Install(nullptr);
}

TEST(RateView, FiveStarsOpenTheStorePage) {
  std::vector<std::string> opened;
  engine::UrlOpener::Install([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  // The settings object is shared by the whole process, so the address is put back at the end.
  const std::string saved = game::AppSettings::Current().storeUrl;
  game::AppSettings::Current().storeUrl = "https://store.test/glyphora";
  ScreenTestWorld w;
  w.Start();
  game::GUIEventHandler::Instance()->DisplayRateView();
  w.World().RunFor(0.2);
  ASSERT_TRUE(RateOpen(w));
  SentEvents events;
  w.Tap(w.rate.stars[4]);
  w.Tap(w.rate.submitButton);
  // Comparing the whole list also proves the page was opened exactly once.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://store.test/glyphora"}));
  EXPECT_TRUE(events.Has("RateStar5"));
  EXPECT_FALSE(RateOpen(w));
  EXPECT_TRUE(w.Toolbar()->currentPresendingViewObjectStack.empty());
  game::AppSettings::Current().storeUrl = saved;
  engine::UrlOpener::Install(nullptr);
}

}  // namespace
