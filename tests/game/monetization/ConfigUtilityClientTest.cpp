// The mediation client: the local ad configuration it builds, the calls it makes into the library
// and in which order, the blocking queries with their time-out, and the library's two networks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Threading.h"
#include "engine/scene/Component.h"
#include "engine/scene/View.h"
#include "game/monetization/ConfigUtilityClient.h"
#include "game/monetization/DummyConfigUtilityClient.h"
#include "platform/desktop/DesktopAdMediation.h"
#include "tests/support/GameTestWorld.h"

namespace {

using game::AdUnitIds;
using game::ConfigUtilityClient;

const std::string kEleven = "abcdefghijk";  // 11 characters: written
const std::string kTen = "abcdefghij";      // 10 characters: left out

// The ids come as banner, interstitial and rewarded for the first network, then the same three for
// the second, followed by flags for the order. The expected text is compared whole, so key order
// and spacing count as part of the result.
TEST(ConfigUtilityClient, TheLocalConfigurationListsUsableIdsInTheConfiguredOrder) {
  struct Case {
    const char* what;
    AdUnitIds ids;
    std::string expected;
  };
  // A kind without a usable id keeps its entry with a null list, rather than an empty array or a
  // missing key.
  const std::string none = R"({"type":"priority","ad":null})";
  // Builds the entry for a kind with ids on both networks; the order of the arguments is the order
  // of priority in the list.
  auto both = [](const char* first, const char* second) {
    return std::string(R"({"type":"priority","ad":[{"type":")") + first + R"(","id":")" + kEleven + R"("},{"type":")" +
           second + R"(","id":")" + kEleven + R"("}]})";
  };
  const std::string onlySecond = R"({"type":"priority","ad":[{"type":"facebook","id":")" + kEleven + R"("}]})";
  // In the second case the middle flag is false, which puts facebook before google for
  // interstitials. The length limit works per id: ten characters drop out while eleven in the same
  // set stay. The id with quotes has 12 characters, so it passes the limit, and its quote and
  // backslash must be escaped while the comma and brace stay as they are.
  const Case cases[] = {
      {"nothing set", {}, R"({"ad":{"banner":)" + none + R"(,"inter":)" + none + R"(,"_rewarded":)" + none + "}}"},
      {"interstitials from the second network first",
       {"", kEleven, "", "", kEleven, "", true, false, true},
       R"({"ad":{"banner":)" + none + R"(,"inter":)" + both("facebook", "google") + R"(,"_rewarded":)" + none + "}}"},
      {"a banner with only the second network's id",
       {"", "", "", kEleven, "", "", true, true, true},
       R"({"ad":{"banner":)" + onlySecond + R"(,"inter":)" + none + R"(,"_rewarded":)" + none + "}}"},
      {"ids of ten characters are left out",
       {kTen, kTen, kEleven, kTen, kTen, kEleven, true, true, true},
       R"({"ad":{"banner":)" + none + R"(,"inter":)" + none + R"(,"_rewarded":)" + both("google", "facebook") + "}}"},
      {"an id with quotes stays one JSON string",
       {"", "", "", "", "", "ab\"cd\\ef,gh}", true, true, true},
       R"({"ad":{"banner":)" + none + R"(,"inter":)" + none +
           R"(,"_rewarded":{"type":"priority","ad":[{"type":"facebook","id":"ab\"cd\\ef,gh}"}]}}})"},
  };
  for (const auto& c : cases) EXPECT_EQ(ConfigUtilityClient::BuildLocalConfig(c.ids), c.expected) << c.what;
}

TEST(ConfigUtilityClient, InitialisingConfiguresTheLibraryInTheBridgesOrder) {
  // Declared before the client, which is given a pointer to it, so the library is destroyed after
  // the client.
  platform::DesktopAdMediation library(platform::DesktopAdBehaviour{});
  AdUnitIds ids{kEleven, kEleven, kEleven, "", "", "", true, true, true};
  ConfigUtilityClient client(&library, "ads.example.test", ids);
  // Must precede initialize, which passes the size to the library; the second call further down
  // comes too late and only logs a message.
  client.SetPreferedBannerSize(game::BannerSize::Banner_Height_90);
  engine::Log::StartCapture();
  client.initialize();
  // The set-up runs on the library's own thread, so the test waits for it before asking for
  // banners.
  library.WaitIdle();
  // Asking twice repeats setPosition and load, but the view client is created once, during
  // initialize; the expected list therefore ends with two such pairs and has a single "new" for
  // the view.
  client.ShowBanner(0, game::BannerPosition::Bottom);
  client.ShowBanner(0, game::BannerPosition::Bottom);
  client.SetPreferedBannerSize(game::BannerSize::Banner_Height_50);
  const auto lines = engine::Log::StopCapture();

  // The whole sequence is compared, so an extra, missing or swapped call fails. The banner size
  // appears once, after the library's initialize and before onCreate, and the late change to 50
  // leaves no call at all.
  const std::vector<std::string> expected = {
      "debug off",
      "com.utility.ConfigUtility.getInstance",
      "new java.util.ArrayList",
      "new com.utility.ad.google.GoogleAdAdParser",
      "new com.utility.ad.parser.PriorityAdParser",
      "new com.utility.ad.facebook.FacebookAdParser",
      "com.utility.ConfigUtility.initialize",
      "com.utility.ad.AdManager.setPreferedBannerSize",
      "com.utility.ad.AdManager.getInterstitialAd",
      "new com.utility.ad.view.AdViewClient",
      "com.utility.ad.AdManager.onCreate",
      "com.utility.ad.AdManager.onStart",
      "com.utility.ad.AdManager.onResume",
      "com.utility.ad.view.AdViewClient.setPosition",
      "com.utility.ad.view.AdViewClient.load",
      "com.utility.ad.view.AdViewClient.setPosition",
      "com.utility.ad.view.AdViewClient.load",
  };
  EXPECT_EQ(library.Calls(), expected);
  EXPECT_EQ(library.LocalConfig(), ConfigUtilityClient::BuildLocalConfig(ids));
  EXPECT_EQ(client.preferedBannerSize(), game::BannerSize::Banner_Height_90) << "a size after initialise is too late";
  // Compares complete lines, not parts of them, so the logged configuration must equal the built
  // text exactly.
  auto has = [&](const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const engine::LogLine& l) { return l.text == text; });
  };
  EXPECT_TRUE(has("AdDebug"));
  EXPECT_TRUE(has(ConfigUtilityClient::BuildLocalConfig(ids)));
  EXPECT_TRUE(has("SetPreferedBannerSize should called before ConfigUtilityClient.initialize()"));
}

TEST(ConfigUtilityClient, AStalledInterfaceThreadGetsFalseAfterTheTimeOutAndItsLateAnswerIsDropped) {
  platform::DesktopAdMediation library(platform::DesktopAdBehaviour{});
  AdUnitIds ids{kEleven, kEleven, kEleven, "", "", "", true, true, true};
  ConfigUtilityClient client(&library, "", ids);
  client.initialize();
  client.LoadRewardVideo();
  // Waiting on both sides of the Tick matters: the load request must have reached the library
  // before its time moves on, and the result must have been handled before the client is asked.
  library.WaitIdle();
  library.Tick(5);  // past the first network's load time
  library.WaitIdle();
  // The two queries are given different true answers here, rewarded true and interstitial false,
  // so that an answer delivered to the wrong query can be noticed later.
  ASSERT_TRUE(client.IsRewardLoaded());
  ASSERT_FALSE(client.IsInterstitialLoaded(0)) << "never asked to load";

  // From here the interface thread handles nothing, so the query can end only by its time-out,
  // although the video is in fact loaded.
  library.Stall();
  engine::Log::StartCapture();
  EXPECT_FALSE(client.IsRewardLoaded()) << "no answer within the time-out";
  EXPECT_TRUE(engine::Log::Contains(
      "ConfigUtilityClient: IsRewardLoaded got no answer from the interface thread within 2 s; answering false",
      engine::LogLevel::Error));
  engine::Log::StopCapture();
  library.Resume();
  // The stalled step answers true now; the next query must get its own answer.
  EXPECT_FALSE(client.IsInterstitialLoaded(0));
  // The time-out leaves no lasting effect: the same query that answered false gives the real state
  // again.
  EXPECT_TRUE(client.IsRewardLoaded());
}

TEST(ConfigUtilityClient, EachKindComesFromTheFirstNetworkThatFillsInTheConfiguredOrder) {
  struct Case {
    const char* what;
    double firstFill, secondFill;
    bool firstNetworkFirst;
    std::string source;  // "" : no ad
  };
  // A fill rate of 1 always has an ad and 0 never has one, so the outcome follows from the order
  // alone. In the third case the first network is asked first and has nothing, and the second one
  // supplies the ad.
  const Case cases[] = {
      {"both fill, first network first", 1, 1, true, "first local network"},
      {"both fill, second network first", 1, 1, false, "second local network"},
      {"the first network has none", 0, 1, true, "second local network"},
      {"neither has one", 0, 0, true, ""},
  };
  for (const auto& c : cases) {
    platform::DesktopAdBehaviour b;
    b.first.fillRate = c.firstFill;
    b.second.fillRate = c.secondFill;
    b.seed = 3;
    platform::DesktopAdMediation library(b);
    // Only the two interstitial ids are set, and the middle flag, which orders that kind, comes
    // from the case.
    AdUnitIds ids{"", kEleven, "", "", kEleven, "", true, c.firstNetworkFirst, true};
    ConfigUtilityClient client(&library, "", ids);
    client.initialize();
    // The listeners may run on the library's threads while the test reads here, hence the atomic
    // counters and the mutex around the string.
    std::atomic<int> loaded{0}, failed{0};
    std::string source;
    std::mutex m;
    client.interadListener->OnSuccess.Add([&](const void*, const game::AdEventArgs&) { ++loaded; });
    client.interadListener->OnFailure.Add([&](const void*, const game::AdEventArgs&) { ++failed; });
    client.interadListener->OnShow.Add([&](const void*, const game::AdLoadedEventArgs& e) {
      std::lock_guard lock(m);
      source = e.Source;
    });
    client.LoadInterstitial();
    library.WaitIdle();
    library.Tick(10);  // the first network's answer
    library.WaitIdle();
    library.Tick(20);  // the second network's, asked for after the first had none
    library.WaitIdle();
    const bool ready = client.IsInterstitialLoaded(0);
    EXPECT_EQ(ready, !c.source.empty()) << c.what;
    // Success and failure are reported per request, not per network: when the first network is
    // empty and the second fills, there is one success and no failure. Only when both are empty
    // does one failure arrive.
    EXPECT_EQ(loaded.load(), ready ? 1 : 0) << c.what;
    EXPECT_EQ(failed.load(), ready ? 0 : 1) << c.what;
    // Showing returns whether there was an ad to show, so it must agree with the readiness just
    // read.
    EXPECT_EQ(client.ShowInterstitial(0), ready) << c.what;
    library.WaitIdle();
    // No game world runs frames in this test, so work handed to the main thread waits until it is
    // drained by hand.
    engine::MainThreadQueue::Drain();  // no ad screen here: the ad closes at once
    library.WaitIdle();
    // Taken again for the read, since the show listener writes the string under the same lock.
    std::lock_guard lock(m);
    EXPECT_EQ(source, c.source) << c.what;
  }
}

TEST(DummyConfigUtilityClient, AnswersFalseAndNeverRaises) {
  game::DummyConfigUtilityClient client;
  client.initialize();
  // The listener object exists even in the client that does nothing, so callers can subscribe
  // without checking which client they have.
  ASSERT_NE(client.rewardListener, nullptr);
  EXPECT_FALSE(client.IsBannerLoaded());
  EXPECT_FALSE(client.IsInterstitialLoaded(0));
  EXPECT_FALSE(client.ShowInterstitial(0));
  EXPECT_FALSE(client.IsRewardLoaded());
  EXPECT_FALSE(client.ShowRewardAd());
  EXPECT_EQ(game::DummyConfigUtilityClient::BannerADID, std::vector<std::string>{"dummyid"});
}

}  // namespace

namespace {

// Has no behaviour of its own; it is there because a coroutine is started on a component.
class RoutineHost : public engine::Component {};

TEST(ConfigUtilityClient, TheRoutineQueriesCallBackOnceTheInterfaceThreadHasAnswered) {
  testsupport::GameTestWorld t;
  platform::DesktopAdMediation library(platform::DesktopAdBehaviour{});
  AdUnitIds ids{kEleven, "", kEleven, "", "", "", true, true, true};
  ConfigUtilityClient client(&library, "", ids);
  client.initialize();
  // Only the rewarded video is requested, which gives the routines one true answer and two false
  // ones to tell apart.
  client.LoadRewardVideo();
  library.WaitIdle();
  library.Tick(5);
  library.WaitIdle();
  game::DummyConfigUtilityClient dummy;
  dummy.initialize();

  auto* host = engine::View::Create("Host")->AddComponent<RoutineHost>();
  struct Answer {
    bool called = false;
    bool value = false;
  };
  // called is kept apart from value, because a false answer would otherwise look the same as no
  // answer yet.
  Answer reward, inter, show, none;
  // The callback holds a reference to its Answer, so the four must live until the routines have
  // called back.
  auto into = [](Answer& a) {
    return [&a](bool v) {
      a.called = true;
      a.value = v;
    };
  };
  host->StartCoroutine(client.IsRewardLoadedCo(into(reward)));
  host->StartCoroutine(client.IsInterstitialLoadedCo(0, into(inter)));
  host->StartCoroutine(client.ShowInterstitialCo(0, into(show)));
  host->StartCoroutine(dummy.IsRewardLoadedCo(into(none)));
  // Even with nothing to wait for, the callback does not run inside StartCoroutine, so a caller
  // can finish its own set-up first.
  EXPECT_FALSE(none.called) << "the no-op client answers a frame later";
  // Ends as soon as all four have answered and gives up after 30 frames, so a lost callback fails
  // the test instead of hanging it. Waiting for the library before each step lets the frame see
  // the answers already given.
  for (int i = 0; i < 30 && !(reward.called && inter.called && show.called && none.called); ++i) {
    library.WaitIdle();
    t.World().Step();
  }
  // Checked first because the values below mean something only after the callbacks have run; a
  // false left from the start would pass for an answer.
  ASSERT_TRUE(reward.called && inter.called && show.called && none.called);
  EXPECT_TRUE(reward.value) << "the rewarded video had loaded";
  EXPECT_FALSE(inter.value) << "no interstitial was asked for";
  EXPECT_FALSE(show.value) << "nothing to show";
  EXPECT_FALSE(none.value);
}

}  // namespace
