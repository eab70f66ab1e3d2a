// The whole game through the scripted runner, on the real content: a new player goes from the
// loading screen to home and plays level after level by swiping.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/AppOptions.h"
#include "app/GameScenes.h"
#include "app/ScriptRunner.h"
#include "engine/core/Time.h"
#include "engine/device/AdServices.h"
#include "engine/device/NativeBridge.h"
#include "engine/res/Resources.h"
#include "engine/store/PreferenceStore.h"
#include "game/content/BackgroundControl.h"
#include "game/services/AppSettings.h"
#include "game/services/GameConfig.h"
#include "game/state/GUIDateTime.h"
#include "platform/desktop/DesktopAdMediation.h"
#include "platform/desktop/DesktopFallbackVideo.h"
#include "tests/support/GameTestWorld.h"

namespace {

// Runs the game inside the test process: Launch starts it in the test world, Run feeds one script
// line to the runner, and Dump gives the state as JSON. Waiting moves the game on through script
// lines too, so the tests look at the game between lines and not while it runs.
class RunnerTest : public ::testing::Test {
 protected:
  // The players of these tests took the day's gift box already, unless giftDue.
  void Launch(const std::string& language, bool giftDue = false) {
    // Today's stamp is written before the game starts, so the gift page does not open over home
    // and take the taps of tests that are about something else.
    if (!giftDue)
      engine::PlayerPrefs::SetString(game::GUIDateTime::key_daily_bonus_collect_time,
                                     game::GUIDateTime::DayStamp(engine::DateTime::Now()));
    // The asset root and the language are set before StartGame, so the first scene already loads
    // with them. The runner is made last, on the started world, and replaces that of an earlier
    // Launch.
    engine::Resources::SetRoot(GLYPHORA_ASSETS_DIR);
    game::BackgroundControl::SetLanguageOverride(language);
    app::RegisterGameScenes(t.World());
    app::StartGame(t.World());
    runner = std::make_unique<app::ScriptRunner>(t.World(), out);
  }
  // The override is shared by the whole process, so it is cleared for the tests that follow.
  void TearDown() override { game::BackgroundControl::SetLanguageOverride(""); }

  // The assertion ends this function and not the test; the failure is recorded with the line and
  // the runner's own message.
  void Run(const std::string& line) {
    std::string error;
    ASSERT_TRUE(runner->Execute(line, error)) << line << ": " << error;
  }
  nlohmann::json Dump() { return nlohmann::json::parse(runner->Dump()); }
  // Waits (in half seconds, up to limit) until pred holds on the dump.
  nlohmann::json WaitFor(const std::function<bool(const nlohmann::json&)>& pred, double limit, const char* what) {
    // waited adds up game time. On a timeout the state is dumped once more, so the caller still
    // gets a full object to read from.
    for (double waited = 0; waited <= limit; waited += 0.5) {
      auto d = Dump();
      if (pred(d)) return d;
      Run("wait 0.5");
    }
    ADD_FAILURE() << "timed out waiting for " << what << ": " << runner->Dump();
    return Dump();
  }
  // Static, so that the lambdas given to WaitFor can call it without capturing the fixture.
  static std::string ButtonEndingWith(const nlohmann::json& d, const std::string& suffix) {
    for (const auto& b : d["buttons"]) {
      std::string path = b.get<std::string>();
      if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
        return path;
    }
    return "";
  }

  // From home (or the level-complete screen) through `levels` levels, swiping every answer.
  // A new player is taught: the words the tutorial asks for first, and the notes put away.
  void PlayTutorialAndNotes() {
    // Each round handles one thing and looks again. Level 1 takes one round for each of its two
    // words, and the next round finds nothing requested and returns. The bound keeps a tutorial
    // that does not move on from looping for ever.
    for (int guard = 0; guard < 4; ++guard) {
      auto d = Dump();
      // After a review level the rating view asks; this player closes it.
      const std::string closeRating = ButtonEndingWith(d, "RatePage/Card/CloseButton");
      if (!closeRating.empty()) {
        Run("tap " + closeRating);
        Run("wait 0.5");
        continue;
      }
      // Notes come before words: a note has to be tapped away, so it is dealt with before any
      // swipe is tried.
      const std::string gotIt = ButtonEndingWith(d, "GotIt");
      if (!gotIt.empty()) {
        Run("tap " + gotIt);
        Run("wait 0.5");
        continue;
      }
      const std::string word = d["requested_word"];
      if (word.empty()) return;
      Run("swipe " + word);
      Run("wait 0.8");
    }
  }

  // Starts at home and ends with the tap on Next, without waiting for the screen that follows.
  // With 0 levels it just taps Play. Its assertions leave this function alone, so a test goes on
  // after a failure in here.
  void PlayLevels(int levels) {
    auto home = WaitFor([](auto& d) { return d["screen"] == "Home" && !ButtonEndingWith(d, "PlayButton").empty(); }, 30,
                        "home");
    Run("tap " + ButtonEndingWith(home, "PlayButton"));
    for (int n = 1; n <= levels; ++n) {
      auto play = WaitFor([](auto& d) { return d["screen"] == "GamePlay"; }, 10, "the play screen");
      ASSERT_EQ(play["level"], n);
      Run("wait 1");
      PlayTutorialAndNotes();
      // A copy, taken after the tutorial. play still holds the answers from before it, and the
      // loop skips those the tutorial has already had swiped.
      const auto found = Dump()["found_answers"];
      for (const auto& answer : play["answers"]) {
        if (std::find(found.begin(), found.end(), answer) != found.end()) continue;  // taught by the tutorial
        Run("swipe " + answer.get<std::string>());
        Run("wait 0.8");
      }
      auto done =
          WaitFor([](auto& d) { return d["screen"] == "GameComplete" && !ButtonEndingWith(d, "NextButton").empty(); },
                  20, "the level-complete screen's next button");
      // Finishing level n opens n + 1 by the time this screen's button can be tapped, before the
      // tap on Next.
      ASSERT_EQ(done["unlock_level"], n + 1);
      ASSERT_TRUE(done["found_answers"].empty()) << "the finished level's saved progress is cleared";
      Run("tap " + ButtonEndingWith(done, "NextButton"));
    }
  }

  // Members are destroyed in reverse order, so the runner goes before the stream and the world it
  // was built on.
  testsupport::GameTestWorld t;
  std::ostringstream out;
  std::unique_ptr<app::ScriptRunner> runner;
};

TEST_F(RunnerTest, ANewPlayerPlaysLevelsOneToTwelveInEnglish) {
  Launch("us");
  PlayLevels(12);
  // PlayLevels ended with the tap on Next after level 12, so the play screen that comes up is
  // level 13.
  auto d = WaitFor([](auto& j) { return j["screen"] == "GamePlay"; }, 10, "level 13");
  EXPECT_EQ(d["level"], 13);
  EXPECT_EQ(d["unlock_level"], 13);
  EXPECT_GT(d["brilliance"].get<int>(), 0) << "combos are banked on the level-complete screen";
  EXPECT_GT(d["coins"].get<double>(), 200.0) << "a chapter's reward was paid";
}

TEST_F(RunnerTest, TheSameInFrenchAndProgressSurvivesARestart) {
  Launch("fr");
  PlayLevels(3);
  auto d = WaitFor([](auto& j) { return j["screen"] == "GamePlay"; }, 10, "level 4");
  ASSERT_EQ(d["level"], 4);
  Run("wait 1");  // the screen has appeared and shows the new level's wheel
  // One answer of level 4 is found and the level left unfinished, which gives the restart some
  // partial progress to keep.
  Run("swipe " + d["answers"][0].get<std::string>());
  Run("wait 1");
  // Read after the swipe, so whatever that answer changed is part of the balance that must come
  // back.
  const auto coins = Dump()["coins"];
  t.Restart();
  Launch("fr");
  auto home = WaitFor([](auto& j) { return j["screen"] == "Home"; }, 30, "home after the restart");
  EXPECT_EQ(home["unlock_level"], 4);
  EXPECT_EQ(home["coins"], coins);
  ASSERT_EQ(home["found_answers"].size(), 1u) << "the row found before the restart is kept";
  EXPECT_EQ(home["found_answers"][0], d["answers"][0]);
}

// The tutorial of level 1 in four content languages: the words its texts name, in order; another
// answer refused while a word is asked for; the end hands the level back to free play.
TEST_F(RunnerTest, TheTutorialTeachesLevelOneInEachLanguage) {
  for (const std::string language : {"us", "ar", "de", "tr"}) {
    SCOPED_TRACE(language);
    // The old game goes before its preferences are wiped, and the wipe comes before Launch, which
    // writes the gift stamp anew. Wiping after Launch would remove that stamp.
    t.Restart();
    engine::PlayerPrefs::DeleteAll();  // a new player in each language
    Launch(language);
    auto home = WaitFor([](auto& d) { return d["screen"] == "Home" && !ButtonEndingWith(d, "PlayButton").empty(); }, 30,
                        "home");
    Run("wait 1");
    Run("tap " + ButtonEndingWith(home, "PlayButton"));
    // The list must equal this one name, so another page open beside the guide would make the wait
    // fail.
    auto d = WaitFor([](auto& j) { return j["popups"] == nlohmann::json::array({"FirstEnterGame"}); }, 5,
                     "the first play guide");
    ASSERT_EQ(d["level"], 1);
    const std::string first = d["requested_word"];
    std::vector<std::string> answers = d["answers"];
    ASSERT_NE(std::find(answers.begin(), answers.end(), first), answers.end()) << first << " is an answer";
    EXPECT_EQ(d["prefs"]["First_Play_Level_1"], 1);

    // Takes the last answer that is not the requested one. It may well be the word asked for next:
    // it is refused for coming too early, not for being wrong.
    std::string other;
    for (const auto& a : answers)
      if (a != first) other = a;
    Run("swipe " + other);
    Run("wait 0.8");
    d = Dump();
    EXPECT_TRUE(d["found_answers"].empty()) << other << " is refused while " << first << " is asked for";
    EXPECT_EQ(d["requested_word"], first);

    Run("swipe " + first);
    // The second guide comes up by itself once the first word is in; no note is tapped away in
    // between.
    d = WaitFor([](auto& j) { return j["popups"] == nlohmann::json::array({"FirstEnterGame_2"}); }, 2,
                "the second play guide");
    EXPECT_EQ(d["found_answers"], nlohmann::json::array({first}));
    const std::string second = d["requested_word"];
    EXPECT_NE(second, first);
    ASSERT_NE(std::find(answers.begin(), answers.end(), second), answers.end()) << second << " is an answer";
    Run("swipe " + second);
    Run("wait 0.8");
    d = Dump();
    EXPECT_TRUE(d["popups"].empty());
    EXPECT_EQ(d["requested_word"], "");
    // The found answers are listed in the order they were swiped. With no requested word and no
    // pop-up left, the level is in free play.
    EXPECT_EQ(d["found_answers"], nlohmann::json::array({first, second}));
    Run("quit");
  }
}

// A new player's first day: the gift box is listed among the pop-ups with its boxes and close
// button among the tappable buttons; a box opens on the prize, Collect pays it, and the page goes.
// The next start the same day brings no second gift.
TEST_F(RunnerTest, TheGiftBoxOfTheDayIsDrivenThroughTheDump) {
  // With giftDue set, Launch leaves the collect stamp alone, and the page opens on its own.
  Launch("us", true);
  auto d =
      WaitFor([](auto& j) { return j["popups"] == nlohmann::json::array({"DailyRewardPage"}); }, 10, "the gift box");
  for (const char* suffix : {"Boxes/Box1", "Boxes/Box2", "Boxes/Box3", "DailyRewardPage/Card/CloseButton"})
    EXPECT_FALSE(ButtonEndingWith(d, suffix).empty()) << suffix << " in " << d["buttons"].dump();
  EXPECT_TRUE(ButtonEndingWith(d, "PlayButton").empty()) << "home's button is under the page";
  const double coins = d["coins"].get<double>();
  // The prize is already in the preferences before a box is tapped, so the expected payment can be
  // worked out from here.
  const std::string type = d["prefs"]["daily_reward_type"];
  const int count = d["prefs"]["daily_reward_count"];
  Run("tap " + ButtonEndingWith(d, "Boxes/Box2"));
  d = WaitFor([](auto& j) { return !ButtonEndingWith(j, "DailyRewardPage/Card/CollectButton").empty(); }, 5,
              "the collect button");
  // The watch button has to be missing exactly when the prize is something other than coins.
  EXPECT_EQ(ButtonEndingWith(d, "DailyRewardPage/Card/WatchButton").empty(), type != "coins")
      << "a video doubles coins only";
  Run("tap " + ButtonEndingWith(d, "DailyRewardPage/Card/CollectButton"));
  d = WaitFor([](auto& j) { return j["popups"].empty() && !ButtonEndingWith(j, "PlayButton").empty(); }, 5,
              "home again");
  // For a coin prize with a count of 20 the balance rises by 20; for another prize it stays the
  // same, and cound_down_time is checked below, where a count of 10 gives 600.
  EXPECT_DOUBLE_EQ(d["coins"].get<double>(), coins + (type == "coins" ? count : 0));
  EXPECT_EQ(d["prefs"]["daily_reward_state"], 2);
  if (type != "coins") {
    EXPECT_EQ(d["prefs"]["cound_down_time"], count * 60);
  }

  t.Restart();
  // giftDue is set again so that Launch writes no stamp itself: it must be the collection in the
  // first run that holds back a second gift.
  Launch("us", true);
  WaitFor([](auto& j) { return j["screen"] == "Home" && !ButtonEndingWith(j, "PlayButton").empty(); }, 30, "home");
  // An absence is tested, so the page is first given time to appear.
  Run("wait 3");
  EXPECT_TRUE(Dump()["popups"].empty()) << "one gift a day";
}

TEST_F(RunnerTest, TheDumpTellsWhatEachSoundChannelPlays) {
  Launch("us");
  auto home =
      WaitFor([](auto& d) { return d["screen"] == "Home" && !ButtonEndingWith(d, "PlayButton").empty(); }, 30, "home");
  ASSERT_TRUE(home.contains("audio"));
  int music = 0;
  for (const auto& channel : home["audio"]) {
    EXPECT_TRUE(channel.contains("channel") && channel.contains("clip") && channel.contains("loop")) << channel;
    if (channel["clip"] == "bgm") {
      ++music;
      EXPECT_EQ(channel["loop"], true);
    }
  }
  EXPECT_EQ(music, 1) << "the music plays once: " << home["audio"];
  // An effect shows on its channel while it sounds: the hint's.
  Run("tap " + ButtonEndingWith(home, "PlayButton"));
  WaitFor([](auto& d) { return d["screen"] == "GamePlay"; }, 10, "the play screen");
  Run("wait 1");
  PlayTutorialAndNotes();  // the toolbar waits while the tutorial is up
  Run("hint");
  bool hinted = false;
  // A copy of the list: a loop straight over Dump()["audio"] would walk through part of a
  // temporary that may already be gone.
  const auto audio = Dump()["audio"];
  // The hint's clip must be there without looping, unlike the music, which is expected to loop.
  // One matching channel is enough.
  for (const auto& channel : audio) hinted |= channel["clip"] == "gamehint" && channel["loop"] == false;
  EXPECT_TRUE(hinted) << audio;
}

// Run takes a whole script from a stream, where Execute takes one line. It returns 0 when the
// script went through and 1 when a line failed; both bad lines here are the second of their
// script, so the 1 is a status and not the line's number.
TEST_F(RunnerTest, ABadLineStopsTheScriptWithItsNumber) {
  Launch("us");
  std::istringstream script("wait 1\nfly away\nwait 1\n");
  EXPECT_EQ(runner->Run(script), 1);
  // The first script stopped early in the loading, so this one waits long enough to reach home,
  // where a swipe has no wheel to act on.
  std::istringstream swipeOnHome("wait 15\nswipe CAT\n");
  EXPECT_EQ(runner->Run(swipeOnHome), 1) << "no wheel on the home screen";
  // A comment and a blank line are passed over without an error, and the dump line writes to the
  // stream the runner was given.
  std::istringstream good("# a comment\n\nwait 0.5\ndump\n");
  EXPECT_EQ(runner->Run(good), 0);
  EXPECT_NE(out.str().find("\"screen\""), std::string::npos);
}

// The app's desktop ad services, with the packaged settings' kind of ids.
class RunnerAdsTest : public RunnerTest {
 protected:
  // The ids and both services are in place before the test body calls Launch, so the game finds
  // them from its first moment.
  RunnerAdsTest() {
    game::GameConfig::SetBuiltInAdIds({"local-first-banner", "local-first-interstitial", "local-first-rewarded",
                                       "local-second-banner", "local-second-interstitial", "local-second-rewarded"});
    game::AppSettings::Current().adIds["game_id"] = "local-fallback-videos";
    engine::NativeBridge::Install(&mediation);
    engine::VideoAdService::Install(&videos);
  }
  void TearDown() override {
    // The runner goes first because it was built on the world that Restart is about to replace.
    runner.reset();
    t.Restart();  // the game's components go while the services are still there
    // The services are members of this class and are destroyed before the fixture's base part, so
    // the process-wide pointers to them are cleared while they still exist.
    engine::NativeBridge::Install(nullptr);
    engine::VideoAdService::Install(nullptr);
    game::GameConfig::SetBuiltInAdIds({});
    game::AppSettings::Current().adIds.erase("game_id");
    RunnerTest::TearDown();
  }
  // One fixed seed for both services, so that what they draw from it is the same in each run.
  static platform::DesktopAdBehaviour Behaviour() {
    platform::DesktopAdBehaviour b;
    b.seed = 5;
    return b;
  }
  platform::DesktopAdMediation mediation{Behaviour()};
  platform::DesktopFallbackVideo videos{Behaviour()};
};

TEST_F(RunnerAdsTest, ANewPlayerSeesTheBannerFromLevelFourAndAnInterstitialAtTheConfiguredLevel) {
  Launch("us");
  PlayLevels(4);
  // Level 5, reached by the tap on Next after level 4. The banner is part of the condition because
  // it may come later than the screen.
  auto play = WaitFor([](auto& d) { return d["screen"] == "GamePlay" && d["ads"]["banner_visible"]; }, 10,
                      "level 5 with the banner");
  EXPECT_EQ(play["level"], 5);
  EXPECT_EQ(play["ads"]["interstitials_shown"], 0) << "the packaged configuration starts them at level 6";
  EXPECT_FLOAT_EQ(play["ads"]["banner_height"].get<float>(), 150.f);
  Run("wait 1");
  // Every answer is swiped without looking for a tutorial, and the last one ends the level.
  for (const auto& answer : play["answers"]) {
    Run("swipe " + answer.get<std::string>());
    Run("wait 0.8");
  }
  auto ad = WaitFor([](auto& d) { return d["ads"]["showing"] == "interstitial"; }, 10, "the interstitial");
  // The ad lies over the level-complete screen, which remains the current screen beneath it.
  EXPECT_EQ(ad["screen"], "GameComplete");
  EXPECT_EQ(ButtonEndingWith(ad, "AdOverlay/Interstitial/Close"), "") << "no close button at first";
  EXPECT_EQ(ButtonEndingWith(ad, "NextButton"), "") << "the game under the ad takes no tap";
  auto closable = WaitFor([](auto& d) { return !ButtonEndingWith(d, "AdOverlay/Interstitial/Close").empty(); }, 5,
                          "the close button");
  Run("tap " + ButtonEndingWith(closable, "AdOverlay/Interstitial/Close"));
  // Read without a wait: the ad must be gone and counted as soon as the tap has been carried out.
  auto after = Dump();
  EXPECT_EQ(after["ads"]["showing"], "none");
  EXPECT_EQ(after["ads"]["interstitials_shown"], 1);
  EXPECT_EQ(after["prefs"]["report_fullad_cnt"], 1);
  // The first interstitial closed brings the remove-ads offer, answered before the game goes on.
  auto offer = WaitFor([](auto& d) { return !ButtonEndingWith(d, "RemoveAdPanel/Container/Close").empty(); }, 2,
                       "the remove-ads offer");
  // The last entry is compared and not the whole list, so other pop-ups may be listed before the
  // offer.
  EXPECT_EQ(offer["popups"].back(), "RemoveAdPanel");
  EXPECT_EQ(ButtonEndingWith(offer, "NextButton"), "") << "the offer is answered first";
  EXPECT_NE(ButtonEndingWith(offer, "RemoveAdPanel/Container/RemoveAdsButton"), "");
  Run("tap " + ButtonEndingWith(offer, "RemoveAdPanel/Container/Close"));
  auto next = WaitFor([](auto& d) { return !ButtonEndingWith(d, "NextButton").empty(); }, 5, "the next button");
  EXPECT_EQ(next["screen"], "GameComplete");
}

// Follows the rewarded video from the button to a close before its end. The coins are read before
// the tap, so a payment at the start of the video would show up as well.
TEST_F(RunnerAdsTest, TheVideoButtonPlaysAVideoThatAScriptCanStopEarly) {
  Launch("us");
  auto home =
      WaitFor([](auto& d) { return d["screen"] == "Home" && !ButtonEndingWith(d, "PlayButton").empty(); }, 30, "home");
  Run("tap " + ButtonEndingWith(home, "PlayButton"));
  WaitFor([](auto& d) { return d["screen"] == "GamePlay"; }, 10, "the play screen");
  Run("wait 1");
  PlayTutorialAndNotes();  // the play screen's buttons wait while the tutorial is up
  auto play = WaitFor([](auto& d) { return !ButtonEndingWith(d, "VideoIcon").empty(); }, 10, "the video button");
  const double coins = play["coins"].get<double>();
  Run("tap " + ButtonEndingWith(play, "VideoIcon"));
  // No wait is needed: the video is up by the time the tap line has finished.
  EXPECT_EQ(Dump()["ads"]["showing"], "video");
  auto closable = WaitFor([](auto& d) { return !ButtonEndingWith(d, "AdOverlay/RewardVideo/Close").empty(); }, 5,
                          "the video's close button");
  Run("tap " + ButtonEndingWith(closable, "AdOverlay/RewardVideo/Close"));
  // Gives a payment for the video time to arrive, so that the unchanged balance below means
  // something.
  Run("wait 1");
  auto after = Dump();
  EXPECT_EQ(after["ads"]["showing"], "none");
  EXPECT_EQ(after["ads"]["videos_interrupted"], 1);
  EXPECT_EQ(after["ads"]["videos_completed"], 0);
  EXPECT_EQ(after["coins"].get<double>(), coins) << "an interrupted video pays nothing";
}

TEST_F(RunnerTest, SwipingRightAfterNextEntersTheWordOnTheNewLevelsWheel) {
  Launch("us");
  PlayLevels(1);  // ends with the tap on Next
  // No wait: the runner itself waits until the wheel holds the letters of the level dump reports.
  auto d = Dump();
  ASSERT_EQ(d["level"], 2);
  const std::string answer = d["answers"][0].get<std::string>();
  // If the letters of the level before were still on the wheel, this word could not be entered
  // properly and the list below would stay empty.
  Run("swipe " + answer);
  Run("wait 1");
  d = Dump();
  EXPECT_EQ(d["level"], 2);
  ASSERT_EQ(d["found_answers"].size(), 1u) << runner->Dump();
  EXPECT_EQ(d["found_answers"][0], answer);
}

TEST_F(RunnerTest, DumpShowsTheFoundAnswersTheGameKeeps) {
  Launch("us");
  // Plays no level; it goes from home to the play screen by the Play button.
  PlayLevels(0);
  auto d = WaitFor([](auto& j) { return j["screen"] == "GamePlay"; }, 10, "the play screen");
  const std::string answer = d["answers"][0].get<std::string>();
  // A stored list with a word of another level and a repeat, as a kill at the wrong moment leaves it.
  engine::PlayerPrefs::SetString("matched_level_word", answer + ",ZZZQ," + answer);
  // With A as the real answer, the stored text is A,ZZZQ,A. found_answers drops the word that is
  // not in the level and the repeat, giving A, while stored_found_answers shows all three entries
  // as they were saved.
  d = Dump();
  EXPECT_EQ(d["found_answers"], nlohmann::json::array({answer}));
  EXPECT_EQ(d["stored_found_answers"], nlohmann::json::array({answer, "ZZZQ", answer}));
}

TEST_F(RunnerTest, SlotNumbersOutOfRangeAreNamedAsWritten) {
  Launch("us");
  PlayLevels(0);
  auto d = WaitFor([](auto& j) { return j["screen"] == "GamePlay"; }, 10, "the play screen");
  Run("wait 1");
  // Text that is no whole number, or too large to be read as one, gets the first message; a number
  // without a letter gets the second. 2147483648 is one more than a 32-bit int can hold and must
  // appear as written, not wrapped to a negative number.
  struct Case {
    const char* slots;
    const char* error;
  } cases[] = {
      {"99999999999999999999", "swipe-index takes whole numbers"},
      {"0 2147483648", "no wheel letter in slot 2147483648"},
      {"0 -1", "no wheel letter in slot -1"},
      {"0 99", "no wheel letter in slot 99"},
      {"0 1x", "swipe-index takes whole numbers"},
  };
  for (const auto& c : cases) {
    std::string error;
    // The whole line is refused for its bad slot, even where slot 0 comes first and is a valid
    // one.
    EXPECT_FALSE(runner->Execute(std::string("swipe-index ") + c.slots, error)) << c.slots;
    EXPECT_EQ(error, c.error) << c.slots;
  }
}

// The accepted case shows that a plain size passes. The others each spoil it in one way: text
// after the height, no height, and a width of zero.
TEST(AppOptionsTest, MalformedFlagsAreRefused) {
  struct Case {
    std::vector<std::string> args;
    bool accepted;
  } cases[] = {
      {{"--size", "10x10"}, true},
      {{"--size", "10x10junk"}, false},
      {{"--size", "10x"}, false},
      {{"--size", "0x10"}, false},
  };
  for (const auto& c : cases) {
    std::vector<std::string> all = {"glyphora", "--headless"};
    all.insert(all.end(), c.args.begin(), c.args.end());
    // The pointers are taken once the list is complete, because adding to it later could move the
    // strings they lead into.
    std::vector<char*> argv;
    argv.reserve(all.size());
    for (auto& a : all) argv.push_back(a.data());
    app::AppOptions options;
    std::string error;
    EXPECT_EQ(options.Parse(static_cast<int>(argv.size()), argv.data(), error), c.accepted) << c.args.back();
  }
}

}  // namespace

// The shop and the free-coins page it hands over to: listed by name in `popups` (the page on the
// guide layer once), their buttons among the tappable ones, both closed by script.
TEST_F(RunnerAdsTest, TheShopAndTheFreeCoinsPageAreListedWithTheirButtons) {
  Launch("us");
  auto home =
      WaitFor([](auto& d) { return d["screen"] == "Home" && !ButtonEndingWith(d, "ShopButton/Mover/Button").empty(); },
              30, "home");
  Run("wait 2");  // the videos have loaded
  // Closing the shop is what opens the free-coins page, so the test passes through both in one go
  // and checks the list of pop-ups at each step.
  Run("tap " + ButtonEndingWith(home, "ShopButton/Mover/Button"));
  Run("wait 0.5");
  auto shop = Dump();
  EXPECT_EQ(shop["popups"], nlohmann::json::array({"Shop"}));
  for (const char* row : {"RemoveAds", "Coins250", "Coins750", "Coins1500", "Coins3250", "Coins7500"})
    EXPECT_NE(ButtonEndingWith(shop, std::string("Shop/Card/Rows/") + row + "/BuyButton"), "") << row;
  // OnSale is a part of the shop apart from the rows above, and its button must not be listed
  // while no offer is on.
  EXPECT_EQ(ButtonEndingWith(shop, "Shop/Card/OnSale/BuyButton"), "") << "no offer shown in this run";
  EXPECT_EQ(ButtonEndingWith(shop, "PlayButton"), "") << "the page takes the taps";
  Run("tap " + ButtonEndingWith(shop, "Shop/Card/CloseButton"));
  auto coins =
      WaitFor([](auto& d) { return !ButtonEndingWith(d, "FreeCoinsRewardVideoPanel/Card/CloseButton").empty(); }, 2,
              "the free-coins page");
  // The list must hold the page a single time and the shop no more, so a double entry or a shop
  // left open fails here.
  EXPECT_EQ(coins["popups"], nlohmann::json::array({"FreeCoinsRewardVideoPanel"}));
  EXPECT_NE(ButtonEndingWith(coins, "FreeCoinsRewardVideoPanel/Card/WatchButton"), "");
  Run("tap " + ButtonEndingWith(coins, "FreeCoinsRewardVideoPanel/Card/CloseButton"));
  Run("wait 0.6");
  auto after = Dump();
  EXPECT_TRUE(after["popups"].empty());
  // Home's button can be tapped again, so neither page is left covering it.
  EXPECT_NE(ButtonEndingWith(after, "PlayButton"), "");
}
