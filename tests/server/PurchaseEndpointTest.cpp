// Purchase confirmation: "yes" only for a receipt signed by a trusted store, for a product of the
// catalogue, and for an order id never seen with other data.
#include <string>

#include "game/wire/WebWire.h"
#include "nlohmann/json.hpp"
#include "tests/server/BackendFixture.h"

namespace servertest {
namespace {

// The ordered JSON keeps the members in the order they are set here, so equal arguments give equal
// bytes. The signature covers exactly these bytes: a test must sign and send the same string.
std::string Purchase(const std::string& orderId, const std::string& product, long long time = 1766600000000,
                     const std::string& token = "tok-1") {
  nlohmann::ordered_json p;
  p["orderId"] = orderId;
  p["packageName"] = "org.example.glyphora";
  p["productId"] = product;
  p["purchaseTime"] = time;
  p["purchaseState"] = 0;
  p["purchaseToken"] = token;
  return p.dump();
}

// The fixture makes its three key pairs anew for each test. A key counts as trusted only when the
// test passes its public half to Start; forger_ is never passed.
class PurchaseEndpointTest : public BackendTest {
 protected:
  // A failed transfer becomes a text that is neither "yes" nor "no", so the comparison fails with
  // a readable message and no null result is dereferenced.
  std::string Answer(TestServer& server, const std::string& target) {
    auto r = server.Get(target);
    if (!r) return "transport error";
    return r->body;
  }
  StoreKey store_, otherStore_, forger_;
};

TEST_P(PurchaseEndpointTest, TrustedReceiptsAreConfirmedOnceAndReplaysWithOtherDataRefused) {
  auto server = Start({store_.PublicPem(), otherStore_.PublicPem()});
  const std::string good = Purchase("GPA.1", "org.example.glyphora.us5");
  EXPECT_EQ(Answer(*server, PurchaseTarget(good, store_.Sign(good))), "yes");
  // The game retries when it missed the answer: the same order with the same data is "yes" again.
  EXPECT_EQ(Answer(*server, PurchaseTarget(good, store_.Sign(good))), "yes");
  // The retry was answered from the row already there and added none.
  EXPECT_EQ(server->Store().RowCount("purchase_order"), 1);
  // The same order id with other data, even correctly signed, is a replay.
  const std::string other = Purchase("GPA.1", "org.example.glyphora.us20");
  EXPECT_EQ(Answer(*server, PurchaseTarget(other, store_.Sign(other))), "no");
  // Only the purchase time differs, by one millisecond, which is enough to make it other data.
  const std::string later = Purchase("GPA.1", "org.example.glyphora.us5", 1766600000001);
  EXPECT_EQ(Answer(*server, PurchaseTarget(later, store_.Sign(later))), "no");
  // A second trusted store's receipt counts too.
  const std::string second = Purchase("GPA.2", "org.example.glyphora.noad");
  EXPECT_EQ(Answer(*server, PurchaseTarget(second, otherStore_.Sign(second))), "yes");
  // GPA.1 and GPA.2: the two refused replays left no row.
  EXPECT_EQ(server->Store().RowCount("purchase_order"), 2);
}

TEST_P(PurchaseEndpointTest, EveryCatalogueProductAndNothingElse) {
  auto server = Start({store_.PublicPem()});
  // The counter runs on through both loops, so each order id is new and a "no" in the second
  // cannot come from a replayed id.
  int n = 0;
  for (const char* suffix : {".noad", ".us1", ".us3", ".us5", ".us10", ".us20", ".specialus3"}) {
    const std::string p = Purchase("GPA.c" + std::to_string(n++), std::string("org.example.glyphora") + suffix);
    EXPECT_EQ(Answer(*server, PurchaseTarget(p, store_.Sign(p))), "yes") << suffix;
  }
  // Near misses: an unknown suffix, the bare application id, another application, a trailing
  // space, upper case and an empty name. The product must match exactly, case included.
  for (const char* product : {"org.example.glyphora.us2", "org.example.glyphora", "com.other.game.us5",
                              "org.example.glyphora.us5 ", "ORG.EXAMPLE.GLYPHORA.US5", ""}) {
    const std::string p = Purchase("GPA.u" + std::to_string(n++), product);
    EXPECT_EQ(Answer(*server, PurchaseTarget(p, store_.Sign(p))), "no") << product;
  }
  // One row for each of the seven suffixes above, none for the refused products.
  EXPECT_EQ(server->Store().RowCount("purchase_order"), 7);
}

TEST_P(PurchaseEndpointTest, ForgedOrBrokenReceiptsAreRefused) {
  auto server = Start({store_.PublicPem()});
  const std::string good = Purchase("GPA.9", "org.example.glyphora.us10");
  // Parsing into ordered JSON keeps the member order, so each variant differs from the good
  // receipt in one value only.
  nlohmann::ordered_json otherApp = nlohmann::ordered_json::parse(good);
  otherApp["packageName"] = "com.other.game";
  nlohmann::ordered_json pending = nlohmann::ordered_json::parse(good);
  pending["purchaseState"] = 1;
  // Forty arrays inside the object pass the nesting limit of 32. The receipt is correctly signed
  // and names an order and a known product, so its depth is what gets it refused.
  const std::string deep =
      "{\"orderId\":\"GPA.d\",\"productId\":\"org.example.glyphora.us1\",\"x\":" + std::string(40, '[') +
      std::string(40, ']') + "}";
  const std::string noOrder = R"({"productId":"org.example.glyphora.us1"})";
  const std::string base = "/IAP_Lumorago.php?inapp_purchase_data=";
  const std::string data64 = game::wire::UrlEscape(game::wire::Base64Encode(good));
  // A request that can be read but whose receipt is refused gets 200 with "no"; a query with
  // missing, doubled or undecodable values gets 400; one that is too long gets 414. In "a changed
  // byte" the ending tok-1"} becomes tok-12} under the old signature. In "signature not Base64
  // inside" the value is encoded once instead of twice, so its first decoding gives JSON text.
  struct Case {
    const char* what;
    std::string target;
    int status;
  } cases[] = {
      {"signed by another key", PurchaseTarget(good, forger_.Sign(good)), 200},
      {"the signature of other data", PurchaseTarget(good, store_.Sign(good + " ")), 200},
      {"a changed byte", PurchaseTarget(good.substr(0, good.size() - 2) + "2}", store_.Sign(good)), 200},
      {"an empty signature", PurchaseTarget(good, ""), 200},
      {"for another application", PurchaseTarget(otherApp.dump(), store_.Sign(otherApp.dump())), 200},
      {"not purchased", PurchaseTarget(pending.dump(), store_.Sign(pending.dump())), 200},
      {"signed text that is not JSON", PurchaseTarget("hello", store_.Sign("hello")), 200},
      {"signed JSON too deep", PurchaseTarget(deep, store_.Sign(deep)), 200},
      {"no order id", PurchaseTarget(noOrder, store_.Sign(noOrder)), 200},
      {"no signature key", base + data64, 400},
      {"no query", "/IAP_Lumorago.php", 400},
      {"data not Base64", base + "%21%21%21&inapp_data_signature=" + data64, 400},
      {"signature not Base64 inside", base + data64 + "&inapp_data_signature=" + data64, 400},
      {"a key twice", PurchaseTarget(good, store_.Sign(good)) + "&inapp_data_signature=AAAA", 400},
      {"a huge query", base + std::string(9000, 'A') + "&inapp_data_signature=AAAA", 414},
  };
  for (const auto& c : cases) {
    auto r = server->Get(c.target);
    ASSERT_TRUE(r) << c.what;
    EXPECT_EQ(r->status, c.status) << c.what;
    // For an overlong query only the status is checked, not the body.
    if (c.status != 414) {
      EXPECT_EQ(r->body, "no") << c.what;
    }
  }
  EXPECT_EQ(server->Store().RowCount("purchase_order"), 0);
  // No key trusted at all: nothing is confirmed.
  auto untrusting = Start();
  // The receipt and signature are good, so the missing key is the only reason for "no".
  EXPECT_EQ(Answer(*untrusting, PurchaseTarget(good, store_.Sign(good))), "no");
}

TEST_P(PurchaseEndpointTest, PlusAndSlashSurviveEscapedOrNot) {
  auto server = Start({store_.PublicPem()});
  // Receipts whose Base64 data holds '+' and '/', the characters a query mangles. (The signature
  // value is the Base64 of a Base64 text, which never holds either.)
  int found = 0;
  bool plusInData = false, slashInData = false;
  // Stops after three matching receipts once both characters have turned up, and gives up after
  // 2000 tries.
  for (int i = 0; i < 2000 && !(found >= 3 && plusInData && slashInData); ++i) {
    // The token's odd characters bring out both signs: as the third byte of a Base64 group '>'
    // (0x3E) ends in the six bits 62, which is '+', and '?' (0x3F) in 63, which is '/'.
    const std::string p = Purchase("GPA.p" + std::to_string(i), "org.example.glyphora.us1", 1766600000000 + i,
                                   "tok~?>" + std::to_string(i * 7919));
    const std::string signature = store_.Sign(p);
    const std::string d64 = game::wire::Base64Encode(p);
    const bool dataPlus = d64.find('+') != std::string::npos, dataSlash = d64.find('/') != std::string::npos;
    if (!dataPlus && !dataSlash) continue;
    // Counts order ids, not requests: it is the number of rows expected at the end.
    ++found;
    plusInData = plusInData || dataPlus;
    slashInData = slashInData || dataSlash;
    // Escaped as the game sends it (upper-case escapes too), and bare as an older game sent it.
    std::string upper = PurchaseTarget(p, signature);
    // The search is case-sensitive, so a replaced "%2B" is not found again and the loop ends.
    for (auto at = upper.find("%2b"); at != std::string::npos; at = upper.find("%2b")) upper.replace(at, 3, "%2B");
    // The three spellings decode to the same receipt, so the second and third are retries of a
    // confirmed order and add no row.
    EXPECT_EQ(Answer(*server, upper), "yes");
    EXPECT_EQ(Answer(*server, PurchaseTarget(p, signature)), "yes");
    EXPECT_EQ(Answer(*server, PurchaseTarget(p, signature, false)), "yes");
  }
  // Without this the test would pass even if the loop had never met one of the characters.
  ASSERT_TRUE(plusInData && slashInData);
  EXPECT_EQ(server->Store().RowCount("purchase_order"), found);
}

TEST_P(PurchaseEndpointTest, SqlMetacharactersInTheOrderIdAreJustAnId) {
  auto server = Start({store_.PublicPem()});
  // Pasted into a statement, the first id would match every row and the second would empty the
  // table.
  const std::string a = Purchase("x' OR '1'='1", "org.example.glyphora.us3");
  const std::string b = Purchase("x'; DELETE FROM purchase_order; --", "org.example.glyphora.us3");
  EXPECT_EQ(Answer(*server, PurchaseTarget(a, store_.Sign(a))), "yes");
  EXPECT_EQ(Answer(*server, PurchaseTarget(b, store_.Sign(b))), "yes");
  // This is what either id above would shrink to if it were cut at the quote; being a new order,
  // it must get its own row.
  const std::string c = Purchase("x", "org.example.glyphora.us3");
  EXPECT_EQ(Answer(*server, PurchaseTarget(c, store_.Sign(c))), "yes");
  EXPECT_EQ(server->Store().RowCount("purchase_order"), 3);
}

GLYPHORA_ON_BOTH_BACKENDS(PurchaseEndpointTest);

}  // namespace
}  // namespace servertest
