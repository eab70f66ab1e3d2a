// Purchases on the shipped main scene with the desktop store on a temporary folder: what each
// product grants, the test purchase, a store that is not ready or does not sell the product, a
// cancel and a double tap, a purchase paid but never granted (the game killed in between, in a
// child process)
// delivered once at the next start, and the confirmation with a loopback web server ("yes",
// "no", a dead server tried six times with growing pauses, a receipt holding '+' and '/').
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Threading.h"
#include "engine/device/Analytics.h"
#include "engine/device/Purchasing.h"
#include "engine/net/Http.h"
#include "game/monetization/AdController.h"
#include "game/monetization/GUIIAPHandler.h"
#include "game/monetization/GUIInAppPurchase.h"
#include "game/monetization/PurchaseDialog.h"
#include "game/services/AppSettings.h"
#include "game/services/FacebookModel.h"
#include "game/services/GameWebServer.h"
#include "game/shell/ShellServices.h"
#include "game/state/GameData.h"
#include "platform/desktop/DesktopStore.h"
#include "platform/net/CurlHttpClient.h"
#include "tests/support/HttpsTestServer.h"
#include "tests/support/ScreenTestWorld.h"

namespace {

using game::GameData;
using game::GUIIAPHandler;
using game::GUIInAppPurchase;
using testsupport::Request;
using testsupport::Response;
using testsupport::ScreenTestWorld;

class RecordingAnalytics final : public engine::AnalyticsService {
 public:
  RecordingAnalytics() { engine::Analytics::Install(this); }
  ~RecordingAnalytics() override { engine::Analytics::Install(nullptr); }
  void Send(const std::string& name, const engine::AnalyticsParams& params, engine::AnalyticsQueued queued) override {
    std::string line = name;
    for (const auto& [k, v] : params) line += " " + k + "=" + v;
    sent.push_back(line);
    if (queued) queued(true);
  }
  int Count(const std::string& line) const { return static_cast<int>(std::count(sent.begin(), sent.end(), line)); }
  std::vector<std::string> sent;
};

class PurchaseTest : public ::testing::Test {
 protected:
  PurchaseTest() {
    engine::Log::StartCapture();
    server.SetHandler([this](const Request& r) {
      std::lock_guard lock(mutex);
      if (r.path != game::GameWebServer::PurchasePath) return Response::Text("");
      purchaseRequests.push_back({r, engine::Time::timeFromAnyThread()});
      if (!firstAnswers.empty()) {
        Response first = firstAnswers.front();
        firstAnswers.erase(firstAnswers.begin());
        return first;
      }
      return answer;
    });
    engine::Http::Install(&client);
    engine::Http::SetDefaultCaFile(server.CaFile());
    game::GameWebServer::SetHost(server.BaseUrl());
  }
  ~PurchaseTest() override {
    store.reset();
    engine::Purchasing::Install(nullptr);
    game::GameWebServer::SetHost("");
    engine::Http::SetDefaultCaFile("");
    engine::Http::Install(nullptr);
  }

  // A store on the test's own folder, then the main scene, run until the store has answered.
  void Open(const std::vector<std::string>& unavailable = {}) {
    platform::DesktopStoreConfig config;
    config.folder = storeDir.File("store");
    config.packageName = game::AppSettings::Current().applicationId;
    config.prices = {{"us1", "$0.99"}, {"us5", "$4.99"}};
    config.unavailable = {unavailable.begin(), unavailable.end()};
    store = std::make_unique<platform::DesktopStore>(config);
    engine::Purchasing::Install(store.get());
    if (w.Started())
      w.Restart();
    else
      w.Start();
    w.RunFor(0.2);
  }
  GUIIAPHandler& Handler() { return *GUIIAPHandler::Instance(); }
  game::PurchaseDialog& Dialog() { return *game::PurchaseDialog::Instance(); }
  GameData& Data() { return *GameData::Instance(); }
  // Buys catalogue entry idx and answers the store's question.
  void Buy(int idx, bool yes = true) {
    Handler().BuyItem(idx);
    ASSERT_TRUE(Dialog().Asking()) << "the store asks before it charges";
    w.Tap(yes ? Dialog().buyButton : Dialog().cancelButton);
    w.RunFor(0.1);
  }
  int PurchaseRequests() {
    std::lock_guard lock(mutex);
    return static_cast<int>(purchaseRequests.size());
  }
  void SetAnswer(Response r) {
    std::lock_guard lock(mutex);
    answer = std::move(r);
  }
  // Answers given, in order, before the steady one.
  void SetFirstAnswers(std::vector<Response> r) {
    std::lock_guard lock(mutex);
    firstAnswers = std::move(r);
  }
  // Runs until the confirmations asked for so far have ended (the server answers in real time).
  void SettleConfirmations(double simSeconds) {
    for (int i = 0; i < simSeconds * 60; ++i) w.Base().StepAndSettleNetwork(0, 2);
  }

  struct Seen {
    Request request;
    double at;
  };
  std::mutex mutex;
  Response answer = Response::Text("yes");
  std::vector<Response> firstAnswers;
  std::vector<Seen> purchaseRequests;
  testsupport::HttpsTestServer server;
  platform::CurlHttpClient client;
  testsupport::TempDir storeDir{"glyphora-store-test"};
  std::unique_ptr<platform::DesktopStore> store;
  ScreenTestWorld w;
};

TEST_F(PurchaseTest, EachProductGrantsItsCoinsTheCountAndTheAdRemoval) {
  Open();
  struct Case {
    int idx;
    float coins;
    bool removesAds;
  };
  const std::vector<Case> cases = {{1, 250, false}, {2, 750, false}, {0, 0, true},  {3, 1500, true},
                                   {4, 3250, true}, {5, 7500, true}, {6, 500, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(GUIIAPHandler::ProductId(c.idx));
    const float before = Data().CoinBalance();
    const int count = Data().IAPCount();
    const bool adsBefore = game::ShellServices::DontShowADEveryAgain();
    Buy(c.idx);
    EXPECT_FLOAT_EQ(Data().CoinBalance() - before, c.coins);
    EXPECT_EQ(Data().IAPCount(), count + 1);
    EXPECT_EQ(game::ShellServices::DontShowADEveryAgain(), adsBefore || c.removesAds);
    EXPECT_FALSE(Handler().PurchaseInFlight());
  }
  EXPECT_EQ(store->PendingOrders(), 0) << "every grant was reported complete";
  EXPECT_TRUE(engine::Log::Contains("Purchasing product asychronously: '" + GUIIAPHandler::ProductId(6) + "'"));
}

TEST_F(PurchaseTest, TheTestPurchaseGrantsAtOnceWithoutTheStore) {
  Open();
  Handler().testIAP = true;
  const float before = Data().CoinBalance();
  Handler().BuyItem(3);
  EXPECT_FALSE(Dialog().Asking());
  EXPECT_FLOAT_EQ(Data().CoinBalance() - before, 1500);
  SettleConfirmations(1);
  EXPECT_EQ(PurchaseRequests(), 0) << "no receipt to confirm";
}

TEST_F(PurchaseTest, NothingIsChargedWhenTheStoreCannotSell) {
  // The store does not sell us1.
  Open({"us1"});
  const float before = Data().CoinBalance();
  Handler().BuyItem(1);
  EXPECT_FALSE(Dialog().Asking());
  EXPECT_TRUE(engine::Log::Contains(
      "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase"));
  EXPECT_TRUE(Dialog().NoticeShown()) << "the player is told";
  EXPECT_FALSE(Handler().PurchaseInFlight());
  // No store at all: not initialised.
  store.reset();
  engine::Purchasing::Install(nullptr);
  w.Restart();
  bool told = false;
  auto c = GUIInAppPurchase::Instance()->PurchaseProcessFailedNotInitializedEvent.Add([&] { told = true; });
  GUIIAPHandler::Instance()->BuyItem(2);
  EXPECT_TRUE(told);
  EXPECT_TRUE(engine::Log::Contains("BuyProductID FAIL. Not initialized."));
  EXPECT_FLOAT_EQ(GameData::Instance()->CoinBalance(), before);
}

TEST_F(PurchaseTest, ACancelGrantsNothingAndASecondTapWhileAskingDoesNothing) {
  Open();
  const float before = Data().CoinBalance();
  Buy(1, false);
  EXPECT_FLOAT_EQ(Data().CoinBalance(), before);
  EXPECT_TRUE(engine::Log::Contains("PurchaseFailureReason: UserCancelled"));
  EXPECT_TRUE(Dialog().NoticeShown());
  w.RunFor(game::PurchaseDialog::NoticeSeconds + 0.1);
  EXPECT_FALSE(Dialog().NoticeShown()) << "the notice goes by itself";

  int callbacks = 0;
  auto c = GUIInAppPurchase::Instance()->PurchaseProcessSuccessEvent.Add([&](int) { ++callbacks; });
  Handler().BuyItem(1);
  Handler().BuyItem(1);  // a second tap on the shop's button
  Handler().BuyItem(5);
  ASSERT_TRUE(Dialog().Asking());
  w.Tap(Dialog().buyButton);
  w.RunFor(0.1);
  EXPECT_FLOAT_EQ(Data().CoinBalance(), before + 250) << "one payment, one grant";
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(Data().IAPCount(), 1);

  // The back key answers the store's question with Cancel and leaves the screen where it is.
  const auto screen = w.Presented();
  w.Settle();
  Handler().BuyItem(2);
  ASSERT_TRUE(Dialog().Asking());
  w.PressBack();
  w.RunFor(0.1);
  EXPECT_FALSE(Dialog().Asking());
  EXPECT_FALSE(Handler().PurchaseInFlight());
  EXPECT_EQ(w.Presented(), screen);
  EXPECT_FLOAT_EQ(Data().CoinBalance(), before + 250);
}

// A game killed between the payment and the grant, for real: a child process pays through the
// store, and dies the moment the store hands it the purchase.
class DyingListener final : public engine::StoreListener {
 public:
  void OnInitialized(engine::StoreController* c) override { controller = c; }
  void OnInitializeFailed(const std::string&) override { _exit(2); }
  engine::PurchaseProcessingResult ProcessPurchase(const engine::StoreProduct&) override { _exit(9); }
  void OnPurchaseFailed(const engine::StoreProduct&, engine::PurchaseFailureReason) override { _exit(3); }
  engine::StoreController* controller = nullptr;
};

void PayAndDie(const std::string& folder, const std::string& productId) {
  platform::DesktopStoreConfig config;
  config.folder = folder;
  config.packageName = game::AppSettings::Current().applicationId;
  platform::DesktopStore store(config);
  DyingListener listener;
  engine::Purchasing::SetConfirmation(
      [](const engine::StoreProduct&, const std::function<void(bool)>& answer) { answer(true); });
  store.Initialize({{productId, true, {}}}, &listener);
  engine::MainThreadQueue::Drain();
  if (!listener.controller) _exit(4);
  listener.controller->InitiatePurchase(productId);
  _exit(5);  // never reached: the store hands the purchase over at once
}

TEST_F(PurchaseTest, APurchasePaidButNeverGrantedArrivesOnceAtTheNextStart) {
  RecordingAnalytics analytics;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) PayAndDie(storeDir.File("store"), GUIIAPHandler::ProductId(3));
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 9) << "the game died with the purchase in its hands";

  Open();  // the game starts again: the store delivers the unfinished order
  EXPECT_FLOAT_EQ(Data().CoinBalance(), 200 + 1500);
  EXPECT_EQ(Data().IAPCount(), 1);
  EXPECT_TRUE(game::ShellServices::DontShowADEveryAgain());
  EXPECT_EQ(store->PendingOrders(), 0);
  EXPECT_EQ(analytics.Count("PurchaseRestore"), 1);
  EXPECT_EQ(analytics.Count("PurchaseRestoreSuccess"), 1);
  SettleConfirmations(1);
  EXPECT_EQ(PurchaseRequests(), 0) << "no purchase was started in this run";
  // And never again.
  Open();
  EXPECT_FLOAT_EQ(Data().CoinBalance(), 200 + 1500);
  EXPECT_EQ(Data().IAPCount(), 1);
}

TEST_F(PurchaseTest, AnOrderDeliveredTwiceIsGrantedOnce) {
  Open();
  Buy(1);
  const float after = Data().CoinBalance();
  // The same order again, as after a crash between the grant and the store hearing of it.
  engine::StoreProduct again = *store->WithID(GUIIAPHandler::ProductId(1));
  EXPECT_EQ(GUIInAppPurchase::Instance()->ProcessPurchase(again), engine::PurchaseProcessingResult::Complete);
  EXPECT_FLOAT_EQ(Data().CoinBalance(), after);
  EXPECT_EQ(Data().IAPCount(), 1);
}

TEST_F(PurchaseTest, TheServerConfirmsEachPurchaseOnceWithItsOwnProduct) {
  RecordingAnalytics analytics;
  Open();
  Buy(1);
  Buy(3);
  SettleConfirmations(1);
  ASSERT_EQ(PurchaseRequests(), 2);
  EXPECT_EQ(Data().RealIAPCount(), 2);
  EXPECT_EQ(analytics.Count("PurchaseItem item=us1"), 1);
  EXPECT_EQ(analytics.Count("PurchaseItem item=us5"), 1);
  EXPECT_EQ(analytics.Count("FirstPurchaseDay day=0"), 1) << "only the first confirmed purchase";
  EXPECT_EQ(analytics.Count("FirstPurchaseLevel level=" + std::to_string(Data().UnlockLevel())), 1);

  // The query carries the store's purchase data and signature, Base64, escaped.
  std::lock_guard lock(mutex);
  const auto& r = purchaseRequests[0].request;
  const std::string receipt = store->WithID(GUIIAPHandler::ProductId(1))->receipt;
  EXPECT_NE(r.target.find("?inapp_purchase_data="), std::string::npos);
  EXPECT_LT(r.target.find("inapp_purchase_data"), r.target.find("inapp_data_signature"));
  EXPECT_EQ(r.target.find('+'), std::string::npos) << "a '+' would read as a space";
  EXPECT_EQ(r.query.find('/'), std::string::npos);
  const std::string data = r.Param("inapp_purchase_data");
  EXPECT_NE(game::FacebookModel::Base64Encode(data).size(), 0u);
  EXPECT_NE(receipt.find("\"Payload\""), std::string::npos);
}

TEST_F(PurchaseTest, NoChangesNothingAndADeadServerIsTriedSixTimesWithGrowingPauses) {
  Open();
  SetAnswer(Response::Text("no"));
  Buy(1);
  SettleConfirmations(1);
  EXPECT_EQ(PurchaseRequests(), 1);
  EXPECT_EQ(Data().RealIAPCount(), 0);

  SetAnswer(Response::Close());
  {
    std::lock_guard lock(mutex);
    purchaseRequests.clear();
  }
  Buy(2);
  SettleConfirmations(40);
  std::lock_guard lock(mutex);
  ASSERT_EQ(purchaseRequests.size(), 6u);
  const std::vector<double> pauses = {1, 2, 4, 8, 16};
  for (std::size_t i = 1; i < purchaseRequests.size(); ++i)
    EXPECT_NEAR(purchaseRequests[i].at - purchaseRequests[i - 1].at, pauses[i - 1], 0.1) << i;
  EXPECT_EQ(Data().RealIAPCount(), 0);
  EXPECT_FLOAT_EQ(Data().CoinBalance(), 200 + 250 + 750) << "the goods stay with the player";
}

TEST_F(PurchaseTest, ABusyServerIsAskedAgainAndAClientErrorIsNot) {
  Open();
  // 503 and 429 say "later": the same pauses as a dead server, then the answer counts.
  SetFirstAnswers({Response::Text("busy", 503), Response::Text("slow down", 429)});
  Buy(1);
  SettleConfirmations(10);
  EXPECT_EQ(PurchaseRequests(), 3);
  EXPECT_EQ(Data().RealIAPCount(), 1);

  // A 404 is an answer: asking again would get the same one.
  {
    std::lock_guard lock(mutex);
    purchaseRequests.clear();
  }
  SetFirstAnswers({Response::Text("yes", 404)});
  Buy(2);
  SettleConfirmations(10);
  EXPECT_EQ(PurchaseRequests(), 1);
  EXPECT_EQ(Data().RealIAPCount(), 1) << "a 404's body is not a confirmation";
}

TEST(PurchaseUrl, Base64IsEscaped) {
  game::GameWebServer::SetHost("games.example.org");
  EXPECT_EQ(
      game::GameWebServer::PurchaseUrl("a+b/c=", "x+/="),
      "https://games.example.org/IAP_Lumorago.php?inapp_purchase_data=a%2Bb%2Fc%3D&inapp_data_signature=x%2B%2F%3D");
  game::GameWebServer::SetHost("");
}

TEST(StoreReceipt, ThePhoneStoresShapeSignedWithTheStoresKey) {
  testsupport::TempDir dir{"glyphora-store-key"};
  const std::string pem = platform::DesktopStore::PublicKeyPem(dir.File("store"));
  EXPECT_EQ(pem.rfind("-----BEGIN PUBLIC KEY-----", 0), 0u);
  EXPECT_EQ(platform::DesktopStore::PublicKeyPem(dir.File("store")), pem) << "made once, then kept";
  EXPECT_EQ(platform::DesktopStore::FolderBeside("/home/p/.local/share/glyphora"),
            "/home/p/.local/share/glyphora-store");
  EXPECT_EQ(platform::DesktopStore::FolderBeside("/tmp/data/"), "/tmp/data-store");
}

}  // namespace
