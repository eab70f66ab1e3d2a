// Analytics batches: stored in one commit before the answer, a retried batch counted once,
// broken batches refused whole, single bad events refused for good, and the daily summary.
#include <string>

#include "nlohmann/json.hpp"
#include "server/DailySummary.h"
#include "tests/server/BackendFixture.h"

namespace servertest {
namespace {

// Posts event batches to a running server and checks the HTTP answer together with the rows left
// in the database. Event and Batch build the JSON, and the tests read the result straight from the
// server's store. Refusal has two levels: a batch that is malformed, too large or holds an event
// without a usable id gets an error status and stores nothing, while an event with a bad name,
// time or parameter is listed under "rejected" in a 200 answer. The suite is parameterized by
// database, so both kinds have to give the same results.
constexpr long long Dec24 = 1798113600;  // 2026-12-24 12:00 UTC

// Builds a complete event. Tests spoil one by passing a bad argument, or write the object by hand
// where a field has to be missing or of another type.
nlohmann::json Event(const std::string& id, const std::string& name, long long time,
                     nlohmann::json params = nlohmann::json::object()) {
  return {{"id", id},         {"name", name},      {"time", time}, {"params", params}, {"player", "Guest_1"},
          {"language", "us"}, {"version", "0.1.0"}};
}

// The inner braces are a key and its value, which is why the library reads the list as an object
// and not as an array.
std::string Batch(const std::vector<nlohmann::json>& events) { return nlohmann::json{{"events", events}}.dump(); }

class AnalyticsEndpointTest : public BackendTest {};

TEST_P(AnalyticsEndpointTest, ABatchIsStoredOnceHoweverOftenItIsSent) {
  auto server = Start();
  // 86400 seconds more puts e3 at noon of the following day, which gives the summary a second day.
  const std::string batch = Batch({Event("e1", "HintUse", Dec24), Event("e2", "Coins", Dec24, {{"coin", "200"}}),
                                   Event("e3", "RateStar5", Dec24 + 86400)});
  for (int attempt = 0; attempt < 3; ++attempt) {
    auto r = server->Post("/analytics/events", batch);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 200) << r->body;
    const auto answer = nlohmann::json::parse(r->body);
    // "stored" names the ids on a repeat too, so a sender that missed the first answer still
    // learns it can drop them; "new" goes 3, 0, 0.
    EXPECT_EQ(answer["stored"], nlohmann::json::array({"e1", "e2", "e3"}));
    EXPECT_TRUE(answer["rejected"].empty());
    EXPECT_EQ(answer["new"], attempt == 0 ? 3 : 0);
  }
  // A batch overlapping the last one adds only what is new.
  auto r = server->Post("/analytics/events",
                        Batch({Event("e3", "RateStar5", Dec24 + 86400), Event("e4", "HintUse", Dec24 + 60)}));
  ASSERT_TRUE(r);
  // e3 is already there and e4 is not, so one is new and the table holds 3 + 1 = 4 rows.
  EXPECT_EQ(nlohmann::json::parse(r->body)["new"], 1);
  EXPECT_EQ(server->Store().RowCount("analytics_event"), 4);

  // Rows are expected by day, then by name. HintUse counts 2 on the first day, from e1 and e4.
  const auto counts = server->Store().DailyCounts("");
  ASSERT_EQ(counts.size(), 3u);
  EXPECT_EQ(counts[0].day, "2026-12-24");
  EXPECT_EQ(counts[0].name, "Coins");
  EXPECT_EQ(counts[0].count, 1);
  EXPECT_EQ(counts[1].name, "HintUse");
  EXPECT_EQ(counts[1].count, 2);
  EXPECT_EQ(counts[2].day, "2026-12-25");
  EXPECT_EQ(counts[2].name, "RateStar5");
  // The start day itself is included.
  EXPECT_EQ(server->Store().DailyCounts("2026-12-25").size(), 1u);
  EXPECT_EQ(server::FormatDailySummary(server->Store().DailyCounts("2026-12-25"), "2026-12-25"),
            "day         event                           count\n"
            "2026-12-25  RateStar5                           1\n");
  EXPECT_EQ(server::FormatDailySummary(server->Store().DailyCounts("2027-01-01"), "2027-01-01"),
            "day         event                           count\n"
            "(no events since 2027-01-01)\n");
}

TEST_P(AnalyticsEndpointTest, BrokenBatchesAreRefusedWhole) {
  auto server = Start();
  // The object, the events array and 40 more arrays make 42 levels. The brackets balance, so depth
  // is the only fault.
  const std::string deep = "{\"events\":[" + std::string(40, '[') + std::string(40, ']') + "]}";
  struct Case {
    const char* what;
    std::string body;
    int status;
  } cases[] = {
      {"not JSON", "{\"events\":[", 400},
      {"not an object", "[]", 400},
      {"no events", R"({"event":[]})", 400},
      {"events not an array", R"({"events":{}})", 400},
      {"nested deeper than 32", deep, 400},
      {"an event without an id", Batch({Event("ok", "HintUse", Dec24), {{"name", "HintUse"}, {"time", Dec24}}}), 400},
      {"an id that is a number", Batch({{{"id", 5}, {"name", "HintUse"}, {"time", Dec24}}}), 400},
      {"more than 1000 events", Batch(std::vector<nlohmann::json>(1001, Event("i", "HintUse", Dec24))), 413},
      {"too big", Batch(std::vector<nlohmann::json>(20000, Event(std::string(60, 'i'), "HintUse", Dec24))), 413},
  };
  // One server takes all the cases in turn, so it also has to keep answering after each refusal.
  for (const auto& c : cases) {
    auto r = server->Post("/analytics/events", c.body);
    ASSERT_TRUE(r) << c.what;
    EXPECT_EQ(r->status, c.status) << c.what;
  }
  // One refused batch held the valid event "ok", so zero rows shows that good events are not saved
  // out of a bad batch.
  EXPECT_EQ(server->Store().RowCount("analytics_event"), 0);
}

TEST_P(AnalyticsEndpointTest, BadEventsAreRefusedForGoodAndTheRestStored) {
  auto server = Start();
  // Quotes and SQL syntax serve as id, name, parameter key and parameter value; the id and name
  // have to come back unchanged.
  const std::string nasty = "x'); DROP TABLE analytics_event; --";
  const auto r = server->Post("/analytics/events", Batch({Event("good", "HintUse", Dec24),
                                                          Event("noname", "", Dec24),
                                                          Event("control", "Hint\nUse", Dec24),
                                                          Event("longname", std::string(65, 'n'), Dec24),
                                                          Event("badtime", "HintUse", -1),
                                                          {{"id", "texttime"}, {"name", "HintUse"}, {"time", "today"}},
                                                          Event("numparam", "Coins", Dec24, {{"coin", 200}}),
                                                          Event("nested", "Coins", Dec24, {{"coin", {{"a", "b"}}}}),
                                                          Event(nasty, nasty, Dec24, {{nasty, nasty}})}));
  ASSERT_TRUE(r);
  // Seven of the nine events are refused, yet the request itself succeeds.
  ASSERT_EQ(r->status, 200);
  const auto answer = nlohmann::json::parse(r->body);
  EXPECT_EQ(answer["stored"], nlohmann::json::array({"good", nasty}));
  std::vector<std::string> rejected;
  for (const auto& e : answer["rejected"]) rejected.push_back(e["id"]);
  // The refused ids come in the order they were sent.
  EXPECT_EQ(rejected,
            (std::vector<std::string>{"noname", "control", "longname", "badtime", "texttime", "numparam", "nested"}));
  EXPECT_EQ(server->Store().RowCount("analytics_event"), 2);
  const auto counts = server->Store().DailyCounts("");
  // No Coins row appears, because both Coins events had a parameter that was not text.
  ASSERT_EQ(counts.size(), 2u);
  EXPECT_EQ(counts[0].name, "HintUse");
  EXPECT_EQ(counts[1].name, nasty);
}

TEST_P(AnalyticsEndpointTest, AKeyIsNeededOnceTheServerNamesOne) {
  // The empty first argument is the list of trusted public keys; analyticsKeys is a separate list,
  // set through the adjust function.
  auto server = Start({}, [](server::Settings& s) { s.analyticsKeys = {"key-a", "key-b"}; });
  const auto events = std::vector<nlohmann::json>{Event("k1", "HintUse", Dec24)};
  // Any one listed key is enough: key-b is the second of the two.
  for (const auto& [key, status] :
       std::vector<std::pair<std::string, int>>{{"", 403}, {"key-c", 403}, {"key-b", 200}}) {
    nlohmann::json batch{{"events", events}};
    // For the first case the field is left out altogether instead of being sent empty.
    if (!key.empty()) batch["key"] = key;
    auto r = server->Post("/analytics/events", batch.dump());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, status) << key;
  }
  EXPECT_EQ(server->Store().RowCount("analytics_event"), 1);
}

// TEST_P bodies run only once their suite is instantiated; here that gives one run per backend,
// with the backend's name in the test name.
GLYPHORA_ON_BOTH_BACKENDS(AnalyticsEndpointTest);

}  // namespace
}  // namespace servertest
