// The player summary: its exact compact form, the keyless scrambling, the every-X-th update and
// the start-up pull with its 3 s time-out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "game/services/HttpUtil.h"
#include "nlohmann/json.hpp"
#include "tests/game/services/ServicesFixture.h"

namespace {

using engine::PlayerPrefs;
using game::FacebookModel;
using servicestest::ServicesTest;
using testsupport::Response;

// The summary a request carried, unscrambled.
std::string SummaryOf(const testsupport::Request& r) {
  // These checks are non-fatal, so the function runs on after a mismatch. The 5 dropped by substr
  // is the length of "info=", and text that can't be unscrambled comes back as "", which
  // json::parse in the callers refuses by throwing.
  EXPECT_EQ(r.path, "/cgi-bin/cgi_lumorago");
  EXPECT_EQ(r.query.rfind("info=", 0), 0u) << r.query;
  auto plain = FacebookModel::decrypt(r.query.substr(5));
  EXPECT_TRUE(plain) << r.query;
  return plain.value_or("");
}

std::vector<std::string> SummaryTypes(const testsupport::HttpsTestServer& server) {
  std::vector<std::string> types;
  for (const auto& r : server.Requests())
    if (r.path != "/lumorago.json") types.push_back(nlohmann::json::parse(SummaryOf(r)).at("type"));
  return types;
}

// The steps are Base64, reversing the part before the padding, then percent-escaping with
// lower-case hex digits. The bytes FB FF give +/8=, reversed 8/+=, escaped 8%2f%2b%3d. Both
// directions are checked, and the empty text maps to itself.
TEST(ScrambleTest, Base64PartlyReversedAndEscaped) {
  struct Case {
    std::string text;
    std::string scrambled;
  } cases[] = {
      {"abc", "jJWY"},             // YWJj: no padding, reversed whole
      {"ab", "IWY%3d"},            // YWI=: the part before '=' reversed, the padding kept at the end
      {"a", "QY%3d%3d"},           // YQ==
      {"\xFB\xFF", "8%2f%2b%3d"},  // +/8=: '+' and '/' escaped
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FacebookModel::encrypt(c.text), c.scrambled);
    EXPECT_EQ(FacebookModel::decrypt(c.scrambled), c.text);
  }
  // Whatever the bytes, the scrambled text has no bare '+', '/' or '=', and it decodes back.
  std::string bytes;
  // The text grows by one byte per pass, so lengths 1 to 300 go through the three padding cases
  // again and again. 37 is odd, so the first 256 bytes (11, 48, 85 and so on) take 256 different
  // values, zero and bytes that aren't valid UTF-8 among them.
  for (int i = 0; i < 300; ++i) {
    bytes += static_cast<char>((i * 37 + 11) & 0xFF);
    const std::string scrambled = FacebookModel::encrypt(bytes);
    EXPECT_EQ(scrambled.find_first_of("+/="), std::string::npos) << scrambled;
    EXPECT_EQ(FacebookModel::decrypt(scrambled), bytes);
  }
  EXPECT_FALSE(FacebookModel::decrypt("%%%"));
  EXPECT_FALSE(FacebookModel::decrypt("abc"));     // not a Base64 length
  // Unescaped this is a=bc, four characters long, so a length check alone would let it through;
  // the place of the '=' has to be looked at too.
  EXPECT_FALSE(FacebookModel::decrypt("a%3dbc"));  // padding in the middle
  EXPECT_EQ(FacebookModel::UrlEscape("a b(c)*-._~!é"), "a+b(c)*-._~%21%c3%a9");
  EXPECT_EQ(FacebookModel::UrlUnescape("a+b%2F%2f%zz"), "a b//%zz");
  // Reversing goes by character, not by byte: é is C3 A9 in UTF-8, and swapping those two bytes
  // would leave invalid text.
  EXPECT_EQ(FacebookModel::Reverse("abé"), "éba");
}

TEST_F(ServicesTest, SummaryIsCompactJsonInWireOrder) {
  world.SetNow(engine::DateTime::FromParts(2024, 3, 7, 10, 0, 0));
  world.Device().systemLanguage = "French";
  world.Device().localeCode = "fr";
  world.Device().model = "Pixel \"7\"";
  world.Device().version = "1.2.3";
  PlayerPrefs::SetString("CommonUtils_deviceId", "Guest_0f8fad5b-d9cb-469f-a165-70867728950e");
  PlayerPrefs::SetInt("last_playing_order", 7);
  PlayerPrefs::SetInt("report_fullad_cnt", 2);
  PlayerPrefs::SetInt("report_videoad_cnt", 3);
  // Coins are stored as a float but sent as an integer with the fraction cut off: 12.7 becomes 12,
  // where rounding would give 13.
  PlayerPrefs::SetFloat("player_own_coins", 12.7f);
  PlayerPrefs::SetInt("real_player_iap_count", 1);
  PlayerPrefs::SetString("countryCode", "fr");
  PlayerPrefs::SetInt("brilliance_point", 42);
  const std::string expected =
      R"({"id":"Guest_0f8fad5b-d9cb-469f-a165-70867728950e","level":7,"fullad":2,"videoad":3,"coins":12,"iap":1,)"
      R"("country":"fr","model":"Pixel \"7\"","days":1,"type":"update","version":"1.2.3","point":42,"language":"fr"})";
  // The raw text is compared rather than parsed JSON, because parsed objects compare equal
  // whatever their member order or spacing.
  EXPECT_EQ(FacebookModel::BuildSummary("update"), expected);
  EXPECT_EQ(PlayerPrefs::GetInt("Common_Days"), 1) << "building a summary counts the day";
  EXPECT_EQ(FacebookModel::decrypt(FacebookModel::encrypt(expected)), expected);
}

TEST_F(ServicesTest, UpdatesGoOnTheFirstAndEveryThirdCall) {
  Build();
  gameConfig->SyncEveryX = 3;
  // Each GetCoin here counts as one sync call, sent or not, so sync_times ends at 7 while three
  // summaries go out: those of the calls with 0, 3 and 6 calls before them.
  for (int i = 0; i < 7; ++i) data->GetCoin(1);
  RunUntil([&] { return client.Active() == 0; }, 1.0);
  EXPECT_EQ(model->sync_times, 7);
  EXPECT_EQ(SummaryTypes(server), (std::vector<std::string>{"update", "update", "update"}));
  // Each summary reads the store at the moment it is built: calls 1, 4 and 7 carry 201, 204, 207.
  std::vector<int> coins;
  for (const auto& r : server.Requests()) coins.push_back(nlohmann::json::parse(SummaryOf(r)).at("coins"));
  std::sort(coins.begin(), coins.end());  // they may arrive in any order
  EXPECT_EQ(coins, (std::vector<int>{201, 204, 207}));
}

TEST_F(ServicesTest, SyncEveryZeroOrLessMeansThree) {
  Build();
  for (int every : {0, -2}) {
    SCOPED_TRACE(every);
    gameConfig->SyncEveryX = every;
    // The counter is set back so that the second round starts with a first call again. With the
    // value taken as 3, calls 1 and 4 of the four send, hence two requests.
    model->sync_times = 0;
    server.ClearRequests();
    for (int i = 0; i < 4; ++i) model->SynchronizeData();
    RunUntil([&] { return client.Active() == 0; }, 1.0);
    EXPECT_EQ(gameConfig->SyncEveryX, 3) << "stored back";
    EXPECT_EQ(server.RequestCount(), 2u);
  }
}

TEST_F(ServicesTest, QuittingSendsAnUpdateAndWaitsNoLongerThanTheTimeOut) {
  for (bool answers : {true, false}) {
    SCOPED_TRACE(answers ? "the server answers" : "the server never answers");
    if (!answers) SetSummaryAnswer(Response::Never());
    Build();
    RunUntil([&] { return client.Active() == 0; }, 1.0);
    data->GetCoin(5);  // the first call of the run sends one
    RunUntil([&] { return client.Active() == 0; }, 1.0, answers ? 0 : 1);
    // GetCoin has used up the first call, which sends. Clearing the list leaves the quit's own
    // summary as the one examined below.
    server.ClearRequests();
    engine::Log::StartCapture();
    world.World().Quit();
    // Read as soon as Quit returns, with no further step of the world, so the line can only have
    // been logged during the quit.
    const bool ended = engine::Log::Contains("request end");
    engine::Log::StopCapture();
    EXPECT_TRUE(ended) << "the quit waited for the update's end or its time-out";
    ASSERT_TRUE(server.WaitForRequests(1, 5));
    const auto summary = nlohmann::json::parse(SummaryOf(server.Requests().back()));
    EXPECT_EQ(summary.at("type"), "update");
    EXPECT_EQ(summary.at("coins"), game::GameData::TryGetCoinBalance()) << "the balance at the quit";
    if (answers) world.Restart();
  }
}

TEST_F(ServicesTest, PullThatNeverAnswersStillCountsAfterThreeSeconds) {
  SetSummaryAnswer(Response::Never());
  Build();
  const double start = engine::Time::time();
  engine::Log::StartCapture();
  // This one call starts both tasks, the configuration download and the pull, so StartupTasks ends
  // at 2 and the configuration alone brings it to 1.
  gameConfig->TryFetchConfigFileWithInit();
  // The configuration answers at once; the pull is held by the server.
  ASSERT_TRUE(RunUntil([&] { return game::StartupTasks::Finished() == 1; }, 1.0, 1));
  EXPECT_TRUE(gameConfig->Ready());
  // The time already spent is subtracted, so the check falls at 2.8 s after the start; if 0.2 s
  // were used up, this steps 2.6 s. The next wait then reaches at most about 3.3 s.
  world.StepWithRealTime(2.8 - (engine::Time::time() - start));
  EXPECT_EQ(game::StartupTasks::Finished(), 1);
  ASSERT_TRUE(world.StepWithRealTime(0.5, [] { return game::StartupTasks::Finished() == 2; }));
  EXPECT_NEAR(engine::Time::time() - start, 3.0, 0.1);
  EXPECT_TRUE(engine::Log::Contains("request end"));
  engine::Log::StopCapture();
  EXPECT_FALSE(model->LastPullReply());

  // What the server got was this player's summary, of type pull.
  ASSERT_TRUE(server.WaitForRequests(2, 5));
  // Without this flag the checks in the loop would pass unnoticed if the configuration request
  // were the sole one listed.
  bool sawPull = false;
  for (const auto& r : server.Requests()) {
    if (r.path == "/lumorago.json") continue;
    const auto summary = nlohmann::json::parse(SummaryOf(r));
    EXPECT_EQ(summary.at("type"), "pull");
    EXPECT_EQ(summary.at("id"), PlayerPrefs::GetString("CommonUtils_deviceId"));
    sawPull = true;
  }
  EXPECT_TRUE(sawPull);
  world.StepWithRealTime(1.0);
  EXPECT_EQ(game::StartupTasks::Finished(), 2);
}

TEST_F(ServicesTest, PullReplyIsReadButNeverApplied) {
  struct Case {
    const char* what;
    // A std::string because the last body holds a NUL: the explicit length 7 covers the two
    // braces, the NUL and four letters. The leading {} is valid JSON by itself, so the bytes after
    // it must be what makes the reply unreadable.
    std::string body;
    bool readable;
  } cases[] = {
      {"a scrambled reply", FacebookModel::encrypt(R"({"level":99,"coins":5000,"point":7,"iap":3})"), true},
      {"garbage", "%%not scrambled", false},
      {"scrambled text that is not JSON", FacebookModel::encrypt("hello"), false},
      {"an error status", "", false},
      {"scrambled, nested 70,000 deep",
       FacebookModel::encrypt("{\"x\":" + std::string(70000, '[') + std::string(70000, ']') + "}"), false},
      {"scrambled JSON followed by a NUL and garbage", FacebookModel::encrypt(std::string("{}\0junk", 7)), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetSummaryAnswer(Response::Text(c.body, c.body.empty() ? 500 : 200));
    world.Restart();
    // The count of finished tasks is shared by the runs, so it must go back to 0; left at 2 from
    // the case before, the wait below would end before this run's tasks had.
    game::StartupTasks::Reset();
    Build();
    gameConfig->TryFetchConfigFileWithInit();
    ASSERT_TRUE(RunUntil([&] { return game::StartupTasks::Finished() == 2; }, 1.0));
    EXPECT_EQ(model->LastPullReply().has_value(), c.readable);
    EXPECT_EQ(data->CoinBalance(), 200.f);
    EXPECT_EQ(data->LastPlayingLevelOrder(), 1);
    EXPECT_EQ(data->BrilliancePoint(), 0);
    EXPECT_EQ(data->RealIAPCount(), 0);
  }
}

TEST_F(ServicesTest, DoHttpRequestReportsOutcomes) {
  Build();
  struct Case {
    const char* what;
    Response answer;
    // Success means that an answer arrived, whatever its status: 404 still reports true, and a
    // closed connection reports false.
    bool success;
  } cases[] = {
      {"answered", Response::Text("ok"), true},
      {"an HTTP error still completes", Response::Text("no", 404), true},
      {"connection closed", Response::Close(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetSummaryAnswer(c.answer);
    int calls = 0;
    bool result = false;
    auto request = game::GameWebServer::Get(game::GameWebServer::SummaryUrl("x"));
    model->StartCoroutine(game::HttpUtil::DoHttpRequest(model, request, [&](bool ok) {
      ++calls;
      result = ok;
    }));
    ASSERT_TRUE(RunUntil([&] { return calls > 0; }, 1.0));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(result, c.success);
  }
  // Offline: done at once, with an error.
  game::GameWebServer::SetHost("");
  int calls = 0;
  // Starts as true so that the false below proves the callback ran. The world isn't stepped before
  // the check, so the callback must run inside StartCoroutine itself.
  bool result = true;
  model->StartCoroutine(game::HttpUtil::DoHttpRequest(model, game::GameWebServer::Get(game::GameWebServer::ConfigUrl()),
                                                      [&](bool ok) { ++calls, result = ok; }));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(result);
}

TEST(GameWebServerTest, HostIsAnHttpsSetting) {
  struct Case {
    const char* host;
    bool accepted;
    const char* base;
  } cases[] = {
      {"games.example.org", true, "https://games.example.org"},
      {"127.0.0.1:8443", true, "https://127.0.0.1:8443"},
      {"https://games.example.org/", true, "https://games.example.org"},
      {"HTTPS://games.example.org", true, "https://games.example.org"},
      {"", true, ""},
      {"http://games.example.org", false, ""},
      {"ftp://games.example.org", false, ""},
      {"games.example.org/path?x=1", false, ""},
      {"evil host", false, ""},
  };
  for (const auto& c : cases) {
    // A known host goes in first, so that a refused value is seen to clear the address instead of
    // leaving the former one in use.
    game::GameWebServer::SetHost("previous.example.org");
    EXPECT_EQ(game::GameWebServer::SetHost(c.host), c.accepted) << c.host;
    EXPECT_EQ(game::GameWebServer::BaseUrl(), c.base) << c.host;
  }
  game::GameWebServer::SetHost("games.example.org");
  EXPECT_EQ(game::GameWebServer::ConfigUrl(), "https://games.example.org/lumorago.json");
  // The summary text arrives escaped already and is added unchanged: escaping again would turn %3d
  // into %253d. PurchaseUrl does the escaping itself.
  EXPECT_EQ(game::GameWebServer::SummaryUrl("abc%3d"), "https://games.example.org/cgi-bin/cgi_lumorago?info=abc%3d");
  EXPECT_EQ(game::GameWebServer::PurchaseUrl("RA==", "Uw=="),
            "https://games.example.org/IAP_Lumorago.php?inapp_purchase_data=RA%3D%3D&inapp_data_signature=Uw%3D%3D")
      << "base64 is escaped: a server reads + as a space";
  game::GameWebServer::SetHost("");
  EXPECT_TRUE(game::GameWebServer::Offline());
  EXPECT_EQ(game::GameWebServer::ConfigUrl(), "");
}

}  // namespace
