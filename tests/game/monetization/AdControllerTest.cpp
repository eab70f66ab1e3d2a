// When an interstitial, the pause interstitial and the banner may show, and removing ads.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/store/PreferenceStore.h"
#include "game/state/GUIPreferences.h"
#include "tests/game/monetization/AdsWorld.h"

namespace {

using adtest::AdsWorld;
using game::AdController;
using game::SceneType;

// Keeps, in logged order, the lines that begin with the name of one of the two policy methods.
// rfind with position 0 can match only at the start of the text, so it serves as a prefix test.
// Whatever else the engine logs during a capture drops out, and a case can compare the whole
// vector, where an empty one means no refusal was logged.
std::vector<std::string> PolicyLines(const std::vector<engine::LogLine>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines)
    if (l.text.rfind("ShouldShowInterstitalAD", 0) == 0 || l.text.rfind("TryShowInterstitalAD", 0) == 0)
      out.push_back(l.text);
  return out;
}

TEST(AdController, InterstitialRulesDecideInOrderAndLogEachRefusal) {
  AdsWorld a;
  a.Start();
  auto* config = game::GameConfig::Instance();
  auto* data = a.w.data();
  const engine::DateTime t0 = engine::DateTime::FromParts(2024, 5, 1, 12, 0, 0);
  struct Case {
    const char* what;
    game::FullAdsConfig rules;  // afterLevel, timeRestrict, everyLevel, afterleveleveryone
    int unlock, level;
    int lastLevel;                       // the level of the last interstitial
    std::optional<double> secondsSince;  // since the last one; none: never shown
    bool removed;
    bool expected;
    std::vector<std::string> lines;
  };
  // The level rules count from the last interstitial: with every_level 2, level 10 after 9 is a
  // step of 1 and is refused, 11 after 9 is a step of 2 and passes. Level 20 after 19 is also a
  // step of 1, but passes because it has reached the fourth number, 20. A replay of level 3 after
  // 9 gives a negative step and passes too. In the time cases the level fields are 0, so only the
  // 60 s can decide.
  const Case cases[] = {
      {"ads removed",
       {0, 0, 0, 0},
       9,
       9,
       1,
       std::nullopt,
       true,
       false,
       {"ShouldShowInterstitalAD:DontShowADEveryAgain"}},
      {"unlocked below after_level",
       {5, 0, 0, 0},
       4,
       4,
       1,
       std::nullopt,
       false,
       false,
       {"ShouldShowInterstitalAD:afterLevel"}},
      {"a fresh installation at after_level", {5, 60, 2, 20}, 5, 5, 1, std::nullopt, false, true, {}},
      {"one level after the last",
       {0, 0, 2, 20},
       10,
       10,
       9,
       std::nullopt,
       false,
       false,
       {"ShouldShowInterstitalAD:every2"}},
      {"two levels after the last", {0, 0, 2, 20}, 11, 11, 9, std::nullopt, false, true, {}},
      {"from after_level_every_one on", {0, 0, 2, 20}, 20, 20, 19, std::nullopt, false, true, {}},
      {"59.5 s after the last", {0, 60, 0, 0}, 9, 9, 1, 59.5, false, false, {"ShouldShowInterstitalAD:time-59.5-60"}},
      {"60 s after the last", {0, 60, 0, 0}, 9, 9, 1, 60, false, true, {}},
      {"the clock set back a day", {0, 60, 0, 0}, 9, 9, 1, -86400, false, true, {}},
      {"a replay below the last interstitial's level", {0, 0, 2, 20}, 12, 3, 9, std::nullopt, false, true, {}},
  };
  // The cases share one world and its preferences, so each pass writes every value the rules read
  // before it asks.
  for (const auto& c : cases) {
    config->FullAds = c.rules;
    data->SetUnlockLevel(c.unlock);
    data->SetLastPlayingLevelOrder(c.level);
    engine::PlayerPrefs::SetInt(AdController::dontShowAdKey, c.removed ? 1 : 0);
    engine::PlayerPrefs::SetInt(AdController::lastShowInterstitalLevelKey, c.lastLevel);
    // Removes the time an earlier case stored; without this, a case with no secondsSince would not
    // mean "never shown".
    engine::PlayerPrefs::DeleteKey(AdController::lastShowInterstitalTimeKey);
    if (c.secondsSince) {
      game::GUIPreferences::SetDate(AdController::lastShowInterstitalTimeKey, t0);
      // The stored time stays at t0 and the clock moves around it: 59.5 gives a moment just inside
      // the 60 s, and -86400 puts the present a day before the stored time.
      a.w.t.SetNow(t0.AddSeconds(*c.secondsSince));
    }
    // The capture starts after the set-up, so the compared lines come from this one question.
    engine::Log::StartCapture();
    const bool answer = a.policy()->ShouldShowInterstitalAD();
    EXPECT_EQ(answer, c.expected) << c.what;
    EXPECT_EQ(PolicyLines(engine::Log::StopCapture()), c.lines) << c.what;
  }
}

TEST(AdController, AnInterstitialAfterTheConfiguredLevelRecordsItsTimeAndLevel) {
  testsupport::Packs packs = testsupport::Packs::Numbered();
  packs.config =
      R"({"full_ads": {"after_level": 3, "time_restrict": 90, "every_level": 2, "after_level_every_one": 30}})";
  AdsWorld a(packs);
  // Progress 3 equals after_level 3, the lowest level at which the rule lets an interstitial
  // through; the same 3 is expected below as the recorded level.
  a.w.SetProgress(3);
  a.Start(SceneType::GamePlay);
  a.Run(2);  // the first interstitial has loaded
  ASSERT_TRUE(a.front()->isInterstitialADReady());
  // Set just before the show, so the recorded time can be compared as exact text and the later
  // check can place itself 10 s after it.
  a.w.t.SetNow(engine::DateTime::FromParts(2024, 5, 1, 12, 0, 0));

  engine::Log::StartCapture();
  a.policy()->TryShowInterstitalAD();
  a.Run(0.1);
  // The exact pair shows that the attempt got past the rules and found an ad ready, with no
  // refusal line in between.
  EXPECT_EQ(PolicyLines(engine::Log::StopCapture()),
            (std::vector<std::string>{"TryShowInterstitalAD:before", "TryShowInterstitalAD:ready"}));
  EXPECT_EQ(a.Showing(), "interstitial");
  EXPECT_EQ(engine::PlayerPrefs::GetInt(AdController::lastShowInterstitalLevelKey, 0), 3);
  EXPECT_EQ(engine::PlayerPrefs::GetString(AdController::lastShowInterstitalTimeKey, ""), "5/1/2024 12:00:00 PM")
      << "the date form of the preference store";
  EXPECT_EQ(engine::PlayerPrefs::GetInt("report_fullad_cnt", 0), 1);

  // Right after it, the time rule refuses; the pause interstitial ignores every rule but removal.
  a.overlay()->CloseInterstitial();
  a.Run(0.2);
  // Only 10 s of the 90 in time_restrict have passed since the recorded show.
  a.w.t.SetNow(engine::DateTime::FromParts(2024, 5, 1, 12, 0, 10));
  EXPECT_FALSE(a.policy()->ShouldShowInterstitalAD());
  a.Run(2);  // the library loads the next one by itself
  a.policy()->TryShowPauseAD();
  a.Run(0.1);
  EXPECT_EQ(a.Showing(), "interstitial") << "the pause interstitial";
  a.overlay()->CloseInterstitial();
  // Gives the next interstitial time to load, so that "none" below is due to the removal and not
  // to an empty library.
  a.Run(2);
  a.policy()->SetDontShowADEveryAgain(true);
  a.policy()->TryShowPauseAD();
  a.policy()->TryShowInterstitalAD();
  a.Run(0.1);
  EXPECT_EQ(a.Showing(), "none") << "no interstitial once ads are removed";
  // The two are the one after the level and the pause one; the two attempts after the removal add
  // nothing.
  EXPECT_EQ(a.front()->interstitialsShown(), 2);
}

TEST(AdController, TheBannerShowsFromTheUnlockLevelOncePerRunAndNeverAfterRemoval) {
  testsupport::Packs packs = testsupport::Packs::Numbered();
  packs.config = R"({"banner_ads": {"after_level": 3}})";
  AdsWorld a(packs);
  a.w.SetProgress(3);
  a.Start(SceneType::GamePlay);
  // At unlock level 3 with after_level 3 the banner is still refused, so this limit must be
  // exceeded, whereas an interstitial is already allowed at its own after_level. The zero load
  // calls below show that the refusal comes before the library is asked.
  a.Run(5);  // past the first try, 3 s after the start
  EXPECT_FALSE(a.policy()->ShouldShowBannerAD()) << "unlocked level 3";
  EXPECT_FALSE(a.policy()->didShowBannerAd);
  EXPECT_EQ(a.CallCount("com.utility.ad.view.AdViewClient.load"), 0);

  // Level 4 is the first above the limit, and within these 2 s the banner is asked for, loaded and
  // shown.
  a.w.data()->SetUnlockLevel(4);
  a.Run(2);
  EXPECT_TRUE(a.policy()->didShowBannerAd);
  EXPECT_TRUE(a.overlay()->BannerVisible()) << "loaded from the first network";
  EXPECT_FLOAT_EQ(a.overlay()->banner->SizeDelta().y, a.front()->UIBannerAdHeight());
  // Two further unlocks would each qualify by level; the count must stay at 1 because a banner has
  // already been shown in this run.
  a.w.data()->SetUnlockLevel(5);
  a.w.data()->SetUnlockLevel(6);
  a.Run(2);
  EXPECT_EQ(a.CallCount("com.utility.ad.view.AdViewClient.load"), 1) << "asked for once per run";

  a.policy()->SetDontShowADEveryAgain(true);
  // A few frames for the removal notice to reach the listener that counts it.
  a.Run(0.1);
  EXPECT_EQ(a.removedNotices, 1);
  EXPECT_FALSE(a.overlay()->BannerVisible()) << "hidden at once";
  EXPECT_FALSE(a.policy()->ShouldShowBannerAD());
  // Passing false does not bring ads back: the stored key is still 1 at the end, and neither the
  // return from a pause nor a new unlock level loads or shows a banner.
  a.policy()->SetDontShowADEveryAgain(false);
  a.w.World().SetPaused(true);
  a.w.World().SetPaused(false);  // the return to the game puts a shown banner back
  a.w.data()->SetUnlockLevel(7);
  a.Run(3);
  EXPECT_FALSE(a.overlay()->BannerVisible()) << "never back";
  EXPECT_EQ(a.CallCount("com.utility.ad.view.AdViewClient.load"), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(AdController::dontShowAdKey, 0), 1);
}

TEST(AdController, AFailedBannerIsAskedForAgainLaterInTheRun) {
  testsupport::Packs packs = testsupport::Packs::Numbered();
  packs.config = R"({"banner_ads": {"after_level": 1}})";
  platform::DesktopAdBehaviour nothing = adtest::Normal();
  // With both fill rates at 0 no network can deliver, so each load ends in a failure.
  nothing.first.fillRate = 0;
  nothing.second.fillRate = 0;
  AdsWorld a(packs, nothing);
  a.w.SetProgress(3);
  a.Start(SceneType::GamePlay);
  a.Run(6);  // asked for at 3 s; both networks answer without an ad
  EXPECT_EQ(a.CallCount("com.utility.ad.view.AdViewClient.load"), 1);
  EXPECT_FALSE(a.policy()->didShowBannerAd) << "the failure is not a shown banner";
  EXPECT_FALSE(a.overlay()->BannerVisible());
  // The first request failed before the 6 s were up, so a full retry delay from here is enough for
  // the second one, and the count of exactly 2 shows that there was no quicker repeat.
  a.Run(AdController::kBannerRetryDelay);
  EXPECT_EQ(a.CallCount("com.utility.ad.view.AdViewClient.load"), 2) << "tried again later";
}

}  // namespace
