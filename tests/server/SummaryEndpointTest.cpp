// The player summary: unscrambled, kept per player with a history row per request, a pull answered
// with what was stored, and everything else refused without a row.
#include <string>

#include "game/wire/WebWire.h"
#include "nlohmann/json.hpp"
#include "tests/server/BackendFixture.h"

namespace servertest {
namespace {

// A summary in the game's exact form.
std::string Summary(const std::string& id, int coins, const std::string& type, const std::string& model = "Desk") {
  // Ordered JSON keeps the members in this order, so equal arguments give equal bytes and tests
  // can compare the stored text whole.
  nlohmann::ordered_json s;
  s["id"] = id;
  s["level"] = 12;
  s["fullad"] = 1;
  s["videoad"] = 2;
  s["coins"] = coins;
  s["iap"] = 0;
  s["country"] = "fr";
  s["model"] = model;
  s["days"] = 3;
  s["type"] = type;
  s["version"] = "0.1.0";
  s["point"] = 40;
  s["language"] = "us";
  return s.dump();
}

class SummaryEndpointTest : public BackendTest {};

TEST_P(SummaryEndpointTest, KeepsTheLatestPerPlayerAndAHistoryRowPerRequest) {
  auto server = Start();
  const std::string a1 = Summary("Guest_a", 10, "update"), a2 = Summary("Guest_a", 20, "update", "Téléphone ✓");
  const std::string b1 = Summary("Guest_b", 5, "update");
  // The order counts: a2 comes after a1 and must replace it as the latest of Guest_a.
  for (const auto& s : {a1, a2, b1}) {
    auto r = server->Get(SummaryTarget(s));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->body, "ok");
  }
  auto& store = server->Store();
  EXPECT_EQ(store.LatestSummary("Guest_a"), a2);
  EXPECT_EQ(store.LatestSummary("Guest_b"), b1);
  EXPECT_EQ(store.HistoryCount("Guest_a"), 2);
  EXPECT_EQ(store.HistoryCount("Guest_b"), 1);
  // Three requests but two players: the second summary of Guest_a replaced its row here and added
  // one only to the history.
  EXPECT_EQ(store.RowCount("player_summary"), 2);

  // A pull is answered with what the server held, scrambled as the game scrambles; then it is
  // the latest itself.
  const std::string pull = Summary("Guest_a", 25, "pull", "Téléphone ✓");
  auto r = server->Get(SummaryTarget(pull));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  // The pull carries 25 coins, but the answer is a2 with 20. Comparing the scrambled text as well
  // pins the exact form on the wire, not only its meaning.
  EXPECT_EQ(r->body, game::wire::ScrambleSummary(a2));
  EXPECT_EQ(game::wire::UnscrambleSummary(r->body), a2);
  // The pull is stored after the answer is taken from the old row; the other way round the player
  // would get back what it just sent.
  EXPECT_EQ(store.LatestSummary("Guest_a"), pull);
  EXPECT_EQ(store.HistoryCount("Guest_a"), 3);

  // A player the server never saw gets back its own summary.
  const std::string first = Summary("Guest_new", 200, "pull");
  r = server->Get(SummaryTarget(first));
  ASSERT_TRUE(r);
  EXPECT_EQ(game::wire::UnscrambleSummary(r->body), first);
}

TEST_P(SummaryEndpointTest, RefusesWhatIsNotAScrambledSummary) {
  auto server = Start();
  const std::string good = Summary("Guest_a", 10, "update");
  // 33 arrays inside the object, just past the limit of 32.
  std::string deep =
      "{\"id\":\"Guest_a\",\"type\":\"update\",\"x\":" + std::string(33, '[') + std::string(33, ']') + "}";
  // The valid summary in plain Base64, without the scrambling, so the encoding is its only fault.
  const std::string base64 = game::wire::Base64Encode(good);
  // The cases go from the query inwards: its keys, the encoding, the JSON, then the members. The
  // id with a control character holds the JSON escape for a zero character, so it turns up only
  // after parsing. The long id has 300 bytes against a limit of 200.
  struct Case {
    const char* what;
    std::string target;
  } cases[] = {
      {"no query", "/cgi-bin/cgi_lumorago"},
      {"another key", "/cgi-bin/cgi_lumorago?data=" + game::wire::ScrambleSummary(good)},
      {"info twice", SummaryTarget(good) + "&info=" + game::wire::ScrambleSummary(good)},
      {"not escaped Base64", "/cgi-bin/cgi_lumorago?info=%%%"},
      {"Base64 not reversed", "/cgi-bin/cgi_lumorago?info=" + game::wire::UrlEscape(base64)},
      {"scrambled text that is not JSON", SummaryTarget("hello")},
      {"a JSON array", SummaryTarget("[1,2]")},
      {"no id", SummaryTarget(R"({"type":"update","coins":1})")},
      {"an empty id", SummaryTarget(R"({"id":"","type":"update"})")},
      {"an id that is a number", SummaryTarget(R"({"id":7,"type":"update"})")},
      {"a control character in the id", SummaryTarget("{\"id\":\"Guest_\\u0000x\",\"type\":\"update\"}")},
      {"an unknown type", SummaryTarget(R"({"id":"Guest_a","type":"delete"})")},
      {"nested deeper than 32", SummaryTarget(deep)},
      {"an id longer than 200 bytes", SummaryTarget(Summary(std::string(300, 'x'), 1, "update"))},
      {"a query longer than the server takes", "/cgi-bin/cgi_lumorago?info=" + std::string(20000, 'A')},
  };
  for (const auto& c : cases) {
    auto r = server->Get(c.target);
    ASSERT_TRUE(r) << c.what;
    // Any 4xx status will do, but a 5xx would mean that the input reached something that broke on
    // it.
    EXPECT_GE(r->status, 400) << c.what;
    EXPECT_LT(r->status, 500) << c.what;
  }
  // Both tables are checked, since an accepted request writes to each.
  EXPECT_EQ(server->Store().RowCount("summary_history"), 0);
  EXPECT_EQ(server->Store().RowCount("player_summary"), 0);
  // The same server still takes a good one.
  ASSERT_TRUE(server->Get(SummaryTarget(good)));
  EXPECT_EQ(server->Store().RowCount("summary_history"), 1);
}

TEST_P(SummaryEndpointTest, SqlMetacharactersInEveryMemberAreStoredAsText) {
  auto server = Start();
  // Holds a quote that would close an SQL literal, a comment mark, the LIKE wildcards % and _, and
  // the placeholders $1 of PostgreSQL and ?1 of SQLite.
  const std::string nasty = "x'); DROP TABLE player_summary; -- \" \\ % _ $1 ?1 ;";
  nlohmann::ordered_json s = nlohmann::ordered_json::parse(Summary("Guest_" + nasty, 1, "update"));
  for (const char* member : {"country", "model", "version", "language"}) s[member] = nasty;
  const std::string text = s.dump();
  auto r = server->Get(SummaryTarget(text));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  // The text must come back byte for byte, with its quotes and backslash neither lost nor doubled.
  EXPECT_EQ(server->Store().LatestSummary("Guest_" + nasty), text);
  // Guest_x is what the id would become if it were cut at the quote; no such player may exist.
  EXPECT_EQ(server->Store().LatestSummary("Guest_x"), std::nullopt);
  EXPECT_EQ(server->Store().RowCount("player_summary"), 1);
  // A pull for the same player finds it by that id.
  auto pull = server->Get(SummaryTarget(Summary("Guest_" + nasty, 2, "pull")));
  ASSERT_TRUE(pull);
  EXPECT_EQ(game::wire::UnscrambleSummary(pull->body), text);
}

TEST_P(SummaryEndpointTest, ConcurrentRequestsLoseNoRow) {
  auto server = Start();
  std::vector<std::thread> clients;
  clients.reserve(6);
  for (int t = 0; t < 6; ++t) {
    // The thread number is captured by value, because the loop changes it while the threads run.
    clients.emplace_back([&, t] {
      // Each thread has its own client and so its own connection, which makes the requests really
      // overlap at the server.
      auto client = server->Client();
      for (int i = 0; i < 25; ++i) {
        auto r = client->Get(SummaryTarget(Summary("Guest_" + std::to_string(t), i, "update")).c_str());
        EXPECT_TRUE(r && r->status == 200);
      }
    });
  }
  // The counts below hold only once all threads have finished.
  for (auto& c : clients) c.join();
  // 6 threads times 25 requests give 150 history rows, and one latest row for each of the 6
  // players.
  EXPECT_EQ(server->Store().RowCount("summary_history"), 150);
  EXPECT_EQ(server->Store().RowCount("player_summary"), 6);
  // A thread waits for each answer before sending the next request, so its last one, i = 24, must
  // be the latest.
  EXPECT_EQ(server->Store().LatestSummary("Guest_3"), Summary("Guest_3", 24, "update"));
}

TEST_P(SummaryEndpointTest, ALostDatabaseConnectionFailsOneRequestAndTheNextRecovers) {
  if (GetParam() != Backend::Postgres) GTEST_SKIP() << "a SQLite file has no connection to lose";
  auto server = Start();
  // This first request also makes the server open and use a connection, so there is one to lose.
  ASSERT_EQ(server->Get(SummaryTarget(Summary("Guest_a", 1, "update")))->status, 200);
  // An empty text means the statement ran; without that check the 503 below would prove nothing.
  ASSERT_EQ(database_->DropServerConnections(), "");
  // The pooled connection is dead: that request fails whole, and the game sends again later.
  auto failed = server->Get(SummaryTarget(Summary("Guest_a", 2, "update")));
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->status, 503);
  auto again = server->Get(SummaryTarget(Summary("Guest_a", 3, "update")));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->status, 200);
  // The first and the third request; the failed one left no row, so sending it again later cannot
  // count it twice.
  EXPECT_EQ(server->Store().HistoryCount("Guest_a"), 2);
  EXPECT_EQ(server->Store().LatestSummary("Guest_a"), Summary("Guest_a", 3, "update"));
}

GLYPHORA_ON_BOTH_BACKENDS(SummaryEndpointTest);

}  // namespace
}  // namespace servertest
