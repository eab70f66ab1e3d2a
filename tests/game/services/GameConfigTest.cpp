// The configuration document: where it comes from, the two exclusive ways a fetch ends, the key
// table's absent rules, the fallbacks for unreadable documents and the country code.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "engine/store/PreferenceStore.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using nlohmann::json;
using servicestest::Priced;
using servicestest::ServicesTest;
using testsupport::Response;

// Binary mode keeps line ends as they are, so the result can be compared byte for byte. A file
// that can't be opened gives an empty string, the same as an empty file.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Makes the folder first, since ofstream doesn't create one, and replaces an existing file. The
// stream is a temporary, so it is flushed and closed at the end of the statement, before the game
// looks at the file.
void WriteAll(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

TEST_F(ServicesTest, AnsweredDownloadIsSavedAndUsed) {
  // The line break, the odd spacing and the UTF-8 é are there so that a copy parsed and written
  // out again would differ from the body. Priced adds the other five prices as 5 and leaves
  // hint_coins at 99.
  const std::string body = Priced("{\"hint_coins\": 99,\n \"review_level\": [5, 10], \"extra\": \"\xc3\xa9\"}\n");
  SetConfigAnswer(Response::Text(body));
  Build();
  gameConfig->TryFetchConfigFileWithInit();
  EXPECT_FALSE(gameConfig->Ready());
  ASSERT_TRUE(RunUntil([&] { return gameConfig->Ready(); }, 2.0));
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(ReadAll(SavedCopy()), body) << "saved byte for byte";
  EXPECT_EQ(gameConfig->HintRequiredCoins, 99.f);
  EXPECT_EQ(gameConfig->ReviewLevels, (std::vector<std::int32_t>{5, 10}));
  EXPECT_LT(readyAt, 0.5) << "0.1 s after the answer, not at the time-out";

  // Past the time-out nothing runs twice: one Init, and one task each for the fetch and the pull.
  world.StepWithRealTime(4.0);
  EXPECT_EQ(inits, 1);
  EXPECT_EQ(game::StartupTasks::Finished(), 2);

  bool sawConfig = false;
  for (const auto& r : server.Requests())
    if (r.path == "/lumorago.json") {
      sawConfig = true;
      EXPECT_EQ(r.method, "GET");
      EXPECT_EQ(r.query, "");
    }
  EXPECT_TRUE(sawConfig);

  // The next start reads the saved copy even when the server is gone.
  game::GameWebServer::SetHost("");
  world.Restart();
  Build();
  gameConfig->TryFetchConfigFileWithInit();
  ASSERT_TRUE(RunUntil([&] { return gameConfig->Ready(); }, 1.0));
  // 99 shows that the saved copy was read: the packaged file of the fixture says 10.
  EXPECT_EQ(gameConfig->HintRequiredCoins, 99.f);
}

// A document nested far deeper than any configuration: writing it whole would overflow the stack.
std::string DeepDocument(std::size_t depth) {
  return Priced("{\"x\": " + std::string(depth, '[') + std::string(depth, ']') + "}");
}

// 77 marks the saved copy in these cases: the packaged file gives 10, the fixture's default answer
// 99, and the 500 answer carries 1. Whatever goes wrong with the answer, the fetch must end as
// failed, with the file untouched and its values in use.
TEST_F(ServicesTest, FailedAnswersKeepTheSavedCopy) {
  const std::string saved = Priced(R"({"hint_coins": 77})");
  struct Case {
    const char* what;
    // The 24 given for the answer with a NUL covers 16 characters of JSON, the NUL and 7 letters,
    // so the bytes behind the NUL are part of the body. 1e300 is a finite double, yet beyond the
    // range of a float.
    Response answer;
    const char* errorNaming;  // an error line holds this; nullptr: no error line
  } cases[] = {
      {"404", Response::Text("not here", 404), nullptr},
      {"500", Response::Text(R"({"hint_coins": 1})", 500), nullptr},
      {"200 with a web page", Response::Text("<html>maintenance</html>"), "not a JSON object"},
      {"200 with a JSON array", Response::Text("[1, 2, 3]"), "not a JSON object"},
      {"200 with a cut document", Response::Text(R"({"hint_coins": 1,)"), "not a JSON object"},
      {"200 with nothing", Response::Text(""), "not a JSON object"},
      {"closed without an answer", Response::Close(), nullptr},
      {"200 nested 70,000 deep", Response::Text(DeepDocument(70000)), "not a JSON object"},
      {"200 nested 33 deep", Response::Text(DeepDocument(32)), "not a JSON object"},
      {"200 with a NUL and garbage", Response::Text(Priced(std::string("{\"hint_coins\":7}\0garbage", 24))),
       "not a JSON object"},
      {"200 without prices", Response::Text("{}"), "\"init_coins\" is missing"},
      {"200 with a price that is text", Response::Text(Priced(R"({"star_coins": "5"})")),
       "\"star_coins\" is not a number"},
      {"200 with a negative price", Response::Text(Priced(R"({"hint_coins": -50})")),
       "\"hint_coins\" is not a usable price"},
      {"200 with an endless reward", Response::Text(Priced(R"({"bonus_coins": 1e300})")),
       "\"bonus_coins\" is not a usable price"},
      {"200 with an endless negative price", Response::Text(Priced(R"({"video_reward_coins": -1e308})")),
       "\"video_reward_coins\" is not a usable price"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Written again for each case, so that a copy damaged in one case can't carry over to the
    // next.
    WriteAll(SavedCopy(), saved);
    SetConfigAnswer(c.answer);
    world.Restart();
    game::StartupTasks::Reset();
    // The counters belong to the fixture and outlast a restart of the world, so they are cleared
    // by hand before Build hooks them up to the new run's events.
    completed = failed = inits = 0;
    engine::Log::StartCapture();
    Build();
    gameConfig->TryFetchConfigFileWithInit();
    ASSERT_TRUE(RunUntil([&] { return gameConfig->Ready(); }, 2.0));
    auto lines = engine::Log::StopCapture();
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(ReadAll(SavedCopy()), saved);
    EXPECT_EQ(gameConfig->HintRequiredCoins, 77.f);
    EXPECT_LT(readyAt, 1.0) << "Init follows the answer, not the 3 s time-out";
    bool error = false;
    for (const auto& line : lines) {
      // The null test has to come first: std::string::find must not be given a null pointer.
      if (c.errorNaming && line.level == engine::LogLevel::Error && line.text.find(c.errorNaming) != std::string::npos)
        error = true;
      EXPECT_LT(line.text.size(), 400u) << "a foreign document is never logged whole";
    }
    EXPECT_EQ(error, c.errorNaming != nullptr);
    world.StepWithRealTime(3.5);
    EXPECT_EQ(inits, 1);
  }
}

TEST_F(ServicesTest, ADocumentAtTheDepthLimitStillConfigures) {
  // 31 levels of arrays inside the document's own object: as deep as the reader lets through.
  const std::string body = DeepDocument(31);
  SetConfigAnswer(Response::Text(body));
  Build();
  gameConfig->TryFetchConfigFileWithInit();
  ASSERT_TRUE(RunUntil([&] { return gameConfig->Ready(); }, 2.0));
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(ReadAll(SavedCopy()), body);
  // 5 is the price Priced fills in, so the value comes from this download and not from the
  // packaged file, which says 10.
  EXPECT_EQ(gameConfig->HintRequiredCoins, 5.f);
}

TEST_F(ServicesTest, ServerThatNeverAnswersTimesOutAtThreeSeconds) {
  const std::string saved = Priced(R"({"hint_coins": 77})");
  WriteAll(SavedCopy(), saved);
  SetConfigAnswer(Response::Never());
  Build();
  const double start = engine::Time::time();
  gameConfig->TryFetchConfigFileWithInit();
  // The pull answers at once, so the only task left is the configuration's.
  ASSERT_TRUE(RunUntil([&] { return game::StartupTasks::Finished() == 1; }, 1.0, 1));
  world.StepWithRealTime(2.8 - (engine::Time::time() - start));
  EXPECT_FALSE(gameConfig->Ready()) << "still waiting at 2.8 s";
  EXPECT_EQ(game::StartupTasks::Finished(), 1);
  ASSERT_TRUE(world.StepWithRealTime(0.4, [&] { return gameConfig->Ready(); }));
  // The tolerance of 0.05 s leaves no room for the 0.1 s pause that follows an answer or an
  // immediate failure: at the time-out Init comes straight away.
  EXPECT_NEAR(readyAt - start, 3.0, 0.05);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(gameConfig->HintRequiredCoins, 77.f) << "the copy saved by an earlier run";
  EXPECT_EQ(ReadAll(SavedCopy()), saved);
  EXPECT_EQ(game::StartupTasks::Finished(), 2) << "exactly one more";
  world.StepWithRealTime(2.0);
  EXPECT_EQ(inits, 1);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(game::StartupTasks::Finished(), 2);
  EXPECT_EQ(client.Active(), 0u) << "the stopped download was abandoned";
}

TEST_F(ServicesTest, NoNetworkFailsAtOnce) {
  testsupport::ClosedPort closed;
  // Two ways to have no network: an empty host, which means offline, and a port on which nothing
  // listens, where the connection is refused.
  for (const std::string& host : {std::string(""), "127.0.0.1:" + std::to_string(closed.Port())}) {
    SCOPED_TRACE(host.empty() ? "offline" : "connection refused");
    game::GameWebServer::SetHost(host);
    world.Restart();
    game::StartupTasks::Reset();
    completed = failed = inits = 0;
    Build();
    const double start = engine::Time::time();
    gameConfig->TryFetchConfigFileWithInit();
    ASSERT_TRUE(RunUntil([&] { return gameConfig->Ready(); }, 1.0));
    EXPECT_EQ(failed, 1);
    EXPECT_NEAR(readyAt - start, 0.1, 0.05) << "the packaged file 0.1 s after the failure";
    EXPECT_EQ(gameConfig->HintRequiredCoins, 10.f);
    EXPECT_TRUE(RunUntil([&] { return game::StartupTasks::Finished() == 2; }, 1.0));
  }
  EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(ServicesTest, UnreadableDocumentsFallBackAndStillConfigure) {
  game::GameWebServer::SetHost("");
  // The table below keeps bare pointers into these three strings, so they must stay alive and
  // unchanged until the loop is over.
  const std::string deep = DeepDocument(70000);
  const std::string negative = Priced(R"({"hint_coins": -50})");
  const std::string priceless = R"({"hint_coins": 20})";
  struct Case {
    const char* what;
    const char* saved;     // nullptr: no saved copy
    // The packaged documents that get used here name hint_coins alone and are still accepted: the
    // demand for all the prices is made of downloads and saved copies. In the last case both lack
    // init_coins, and just the saved one is rejected.
    const char* packaged;  // nullptr: no packaged file
    // The value tells the source: 10 for the packaged file, 50 for the document compiled into the
    // game, and 20 or -50 would mean that a saved copy was used after all.
    float hint;            // what the game ends up with
    std::vector<std::string> errorsNaming;
  } cases[] = {
      {"broken saved copy", "{oops", R"({"hint_coins": 10})", 10, {"config_online.json"}},
      {"saved copy is a list", "[]", R"({"hint_coins": 10})", 10, {"config_online.json"}},
      {"both broken", "{oops", "not json", 50, {"config_online.json", "Data/lumora"}},
      {"nothing at all", nullptr, nullptr, 50, {"Data/lumora"}},
      {"saved copy nested 70,000 deep", deep.c_str(), R"({"hint_coins": 10})", 10, {"config_online.json"}},
      {"saved copy with a negative price", negative.c_str(), R"({"hint_coins": 10})", 10, {"config_online.json"}},
      {"saved copy without prices", priceless.c_str(), R"({"hint_coins": 10})", 10, {"init_coins"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the case before left behind, the .rejected copy included. remove returns false
    // for a file that isn't there rather than throwing, so the first pass needs no special case.
    std::filesystem::remove(SavedCopy());
    std::filesystem::remove(SavedCopy() + ".rejected");
    std::filesystem::remove(world.AssetsDir() + "/Data/lumora");
    if (c.saved) WriteAll(SavedCopy(), c.saved);
    if (c.packaged) world.WriteAsset("Data/lumora", c.packaged);
    world.Restart();
    engine::Log::StartCapture();
    Build();
    gameConfig->TryFetchConfigFileWithInit();
    ASSERT_TRUE(RunUntil([&] { return gameConfig->Ready(); }, 1.0));
    auto lines = engine::Log::StopCapture();
    EXPECT_EQ(gameConfig->HintRequiredCoins, c.hint);
    if (c.hint == 50) {
      EXPECT_FALSE(gameConfig->BrillianceNumbers.empty()) << "the built-in document is complete";
    }
    for (const auto& name : c.errorsNaming) {
      bool found = false;
      for (const auto& line : lines)
        if (line.level == engine::LogLevel::Error && line.text.find(name) != std::string::npos) found = true;
      EXPECT_TRUE(found) << "an error line names " << name;
    }
    for (const auto& line : lines) EXPECT_LT(line.text.size(), 400u) << "a foreign document is never logged whole";
    if (c.saved) {
      // Set aside whole, so that later starts do not read it again; nothing is lost.
      EXPECT_FALSE(std::filesystem::exists(SavedCopy()));
      EXPECT_EQ(ReadAll(SavedCopy() + ".rejected"), c.saved) << "nothing the player owns is touched";

      // A second start on the same files: with the broken copy moved away, the hint price must
      // come out the same and no line may name config_online.json. Lines about the packaged file
      // are still allowed, since in some cases it stays broken or absent.
      world.Restart();
      engine::Log::StartCapture();
      Build();
      gameConfig->TryFetchConfigFileWithInit();
      ASSERT_TRUE(RunUntil([&] { return gameConfig->Ready(); }, 1.0));
      auto again = engine::Log::StopCapture();
      EXPECT_EQ(gameConfig->HintRequiredCoins, c.hint);
      for (const auto& line : again)
        EXPECT_EQ(line.text.find("config_online.json"), std::string::npos) << "not retried: " << line.text;
    }
  }
}

// Fills a fresh configuration object from a document.
game::GameConfig* Apply(const std::string& text) {
  // Goes straight to ApplyDocument, past the fetching and the price check, so even {} can be
  // applied. json::parse throws on text that isn't JSON.
  auto* config = engine::View::Create("Config")->AddComponent<game::GameConfig>();
  config->ApplyDocument(json::parse(text));
  return config;
}

TEST_F(ServicesTest, AbsentKeysTakeTheirDefaults) {
  // The object starts with these ids, so the checks below can tell an id that the document took
  // away from one that was never set. They are shared by later objects, so they are emptied again
  // once the checks are done.
  game::GameConfig::SetBuiltInAdIds({"b", "f", "r", "fb", "ff", "fr"});
  auto* empty = Apply("{}");
  EXPECT_EQ(empty->InitCoins, 0.f);
  EXPECT_EQ(empty->HintRequiredCoins, 0.f);
  EXPECT_EQ(empty->SyncEveryX, 0);
  EXPECT_TRUE(empty->BrillianceNumbers.empty());
  EXPECT_TRUE(empty->ReviewLevels.empty());
  EXPECT_TRUE(empty->DailyReward.empty());
  EXPECT_EQ(empty->FullAds.afterLevel, 0);
  EXPECT_EQ(empty->BannerAds.afterLevel, 0);
  EXPECT_TRUE(empty->Notifications.empty());
  EXPECT_TRUE(empty->PopupInLaunch.empty());
  EXPECT_EQ(empty->PopupInGame.CoinsLessThan, 0);
  EXPECT_FALSE(empty->online_banner_id.has_value()) << "no string, although the object started with one";
  EXPECT_FALSE(empty->online_full_id.has_value());
  // Unlike the two ids above, a missing second-network id becomes an empty string, not an absent
  // one.
  EXPECT_EQ(empty->online_fb_banner_id, std::string{});
  EXPECT_TRUE(empty->online_admob_banner_first && empty->online_admob_full_first && empty->online_admob_reward_first);
  game::GameConfig::SetBuiltInAdIds({});

  struct Case {
    const char* what;
    const char* doc;
    std::function<void(const game::GameConfig&)> check;
  } cases[] = {
      {"one second-network id missing empties all three", R"({"fb_banner_id": "B", "fb_reward_id": "R"})",
       [](const game::GameConfig& c) {
         // fb_full_id is missing, so B and R are dropped too: the three ids count as a set.
         EXPECT_EQ(c.online_fb_banner_id, std::string{});
         EXPECT_EQ(c.online_fb_full_id, std::string{});
         EXPECT_EQ(c.online_fb_reward_id, std::string{});
       }},
      {"all three second-network ids kept",
       R"({"fb_banner_id": "B", "fb_full_id": "F", "fb_reward_id": "R", "banner_id": ""})",
       [](const game::GameConfig& c) {
         EXPECT_EQ(c.online_fb_full_id, std::string("F"));
         EXPECT_EQ(c.online_banner_id, std::string{}) << "an empty string is a string";
       }},
      {"one admob flag missing makes all true", R"({"admob_banner_first": 0, "admob_full_first": 0})",
       [](const game::GameConfig& c) {
         // The two flags given are 0, yet all come out true because admob_reward_first is missing;
         // the three are taken together or not at all.
         EXPECT_TRUE(c.online_admob_banner_first && c.online_admob_full_first && c.online_admob_reward_first);
       }},
      {"a present 0 is false", R"({"admob_banner_first": 1, "admob_full_first": 0, "admob_reward_first": 2})",
       [](const game::GameConfig& c) {
         EXPECT_TRUE(c.online_admob_banner_first);
         EXPECT_FALSE(c.online_admob_full_first);
         EXPECT_TRUE(c.online_admob_reward_first);
       }},
      {"nested members read 0 or empty when missing",
       R"({"full_ads": {"after_level": 4}, "daily_reward": [{"type": "coins"}, {}],
           "special_offer": {"popup_in_launch": [{"prob": 0.5}], "popup_in_game": {"coins_less_than": 100}},
           "notification": [{"content": "Hi {0}"}]})",
       [](const game::GameConfig& c) {
         EXPECT_EQ(c.FullAds.afterLevel, 4);
         EXPECT_EQ(c.FullAds.timeRestrict, 0);
         ASSERT_EQ(c.DailyReward.size(), 2u);
         EXPECT_EQ(c.DailyReward[0].type, "coins");
         EXPECT_EQ(c.DailyReward[0].count, 0);
         // An empty object in the list still makes an entry, with its members empty or 0, so the
         // list keeps its length of two.
         EXPECT_EQ(c.DailyReward[1].type, "");
         ASSERT_EQ(c.PopupInLaunch.size(), 1u);
         EXPECT_TRUE(c.PopupInLaunch[0].days.empty());
         EXPECT_FLOAT_EQ(c.PopupInLaunch[0].prob, 0.5f);
         EXPECT_EQ(c.PopupInGame.CoinsLessThan, 100);
         EXPECT_TRUE(c.PopupInGame.LastXLevels.empty());
         ASSERT_EQ(c.Notifications.size(), 1u);
         EXPECT_EQ(c.Notifications[0].AfterDay, 0);
         EXPECT_EQ(c.Notifications[0].Content, "Hi {0}");
       }},
      {"values of the wrong kind read as absent",
       R"({"hint_coins": "fifty", "brilliance_number": 3, "full_ads": [], "banner_id": 7, "sync_every_x": 2.9})",
       [](const game::GameConfig& c) {
         EXPECT_EQ(c.HintRequiredCoins, 0.f);
         EXPECT_TRUE(c.BrillianceNumbers.empty());
         EXPECT_EQ(c.FullAds.afterLevel, 0);
         EXPECT_FALSE(c.online_banner_id.has_value());
         // A fraction in an integer field isn't a wrong kind: it is cut off, so 2.9 gives 2 where
         // rounding would give 3.
         EXPECT_EQ(c.SyncEveryX, 2);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.check(*Apply(c.doc));
  }

  // Review levels are appended, never replaced; the other lists start again.
  auto* twice = Apply(R"({"review_level": [5, 10], "brilliance_number": [1, 2]})");
  twice->ApplyDocument(json::parse(R"({"review_level": [20], "brilliance_number": [7]})"));
  EXPECT_EQ(twice->ReviewLevels, (std::vector<std::int32_t>{5, 10, 20}));
  EXPECT_EQ(twice->BrillianceNumbers, (std::vector<std::int32_t>{7}));
}

TEST(PackagedConfigurationTest, ShippedFileIsCompleteAndMatchesTheBuiltIn) {
  // The root folder is a process-wide setting, so it is kept here and put back at the end for the
  // tests that follow.
  const std::string previousRoot = engine::Resources::Root();
  engine::Resources::SetRoot(GLYPHORA_ASSETS_DIR);
  auto text = engine::Resources::LoadText("Data/lumora");
  ASSERT_TRUE(text);
  const json packaged = json::parse(*text);
  // Parsed values are compared, so spacing and member order may differ between the file and the
  // built-in text, but not a key or a value.
  EXPECT_EQ(packaged, json::parse(game::GameConfig::BuiltInDocument())) << "keep the compiled-in copy equal";

  engine::World world;
  auto* config = Apply(*text);
  EXPECT_GT(config->HintRequiredCoins, 0.f);
  EXPECT_GT(config->BonusWordRewardCoins, 0.f);
  EXPECT_GT(config->VideoRewardCoins, 0.f);
  EXPECT_GT(config->ChapterRewardCoins, 0.f);
  EXPECT_GT(config->SyncEveryX, 0);
  EXPECT_FALSE(config->BrillianceNumbers.empty());
  EXPECT_FALSE(config->ReviewLevels.empty());
  ASSERT_FALSE(config->DailyReward.empty());
  // For the weights just the sum is checked: it has to be above 0 but need not be 1, and a single
  // prize may have a prob of 0.
  float weights = 0;
  for (const auto& prize : config->DailyReward) {
    EXPECT_GT(prize.count, 0);
    weights += prize.prob;
  }
  EXPECT_GT(weights, 0.f);
  EXPECT_GT(config->FullAds.afterLevel, 0);
  EXPECT_GT(config->FullAds.timeRestrict, 0);
  for (const auto& launch : config->PopupInLaunch) {
    // ASSERT, because the next line indexes both entries. The first has to be the smaller, so a
    // pair such as 22 and 6 would fail here.
    ASSERT_EQ(launch.timespan.size(), 2u);
    EXPECT_LT(launch.timespan[0], launch.timespan[1]);
    for (int day : launch.days) EXPECT_TRUE(day >= 1 && day <= 7);
  }
  EXPECT_TRUE(std::is_sorted(config->PopupInGame.LastXLevels.begin(), config->PopupInGame.LastXLevels.end()));
  EXPECT_TRUE(config->online_banner_id.has_value()) << "ids are present (empty: no ad account)";
  engine::Resources::SetRoot(previousRoot);
}

TEST_F(ServicesTest, CountryCodeIsAskedUntilItIsKnown) {
  // Each start that has no stored code asks the device once: usa, the empty answer and us make
  // three queries, and the code is kept when it has two letters. The fourth start finds us in the
  // store and leaves the count at 3.
  world.Device().country = "usa";
  Build();
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("countryCode")) << "not two letters";
  world.Device().country = "";
  world.Restart();
  Build();
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("countryCode"));
  world.Device().country = "us";
  world.Restart();
  Build();
  EXPECT_EQ(engine::PlayerPrefs::GetString("countryCode"), "us");
  EXPECT_EQ(data->CountryCode(), "us");
  EXPECT_EQ(world.Device().countryQueries, 3);
  world.Restart();
  Build();
  EXPECT_EQ(world.Device().countryQueries, 3) << "never asked again";
}

TEST_F(ServicesTest, LaunchHourIsTheLocalHour) {
  // The clock has to be set before Build, because the hour is taken while the services start,
  // without any fetch. 21:30 gives 21: the minutes are dropped, not rounded.
  world.SetNow(engine::DateTime::FromParts(2024, 3, 7, 21, 30, 0));
  Build();
  EXPECT_EQ(game::GameConfig::LaunchHour, 21);
}

}  // namespace
