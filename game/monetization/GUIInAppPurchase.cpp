/*
 * Carries a purchase from the store's catalogue to the player's state and on to the web server's
 * confirmation. Start registers the product ids, and OnInitialized brings the controller without
 * which BuyProductID refuses. A purchase leaves through BuyProductID and comes back through
 * ProcessPurchase or OnPurchaseFailed. ProcessPurchase grants through GUIIAPHandler, notes the
 * order id and only then answers Complete. PurchaseVerify and IGetData run after the grant and
 * touch statistics, not the goods. The mark of an open purchase lives in GUIIAPHandler and is
 * cleared from here through EndPurchase.
 */
#include "game/monetization/GUIInAppPurchase.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/device/Analytics.h"
#include "engine/scene/Coroutine.h"
#include "engine/store/PreferenceStore.h"
#include "game/monetization/GUIIAPHandler.h"
#include "game/monetization/PurchaseDialog.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/FacebookModel.h"
#include "game/services/GameWebServer.h"
#include "game/shell/ApplicationController.h"
#include "game/state/GUIStatisticalData.h"
#include "game/state/GameData.h"

namespace game {
namespace {

// An id ending in ".us10" gives "us10"; an id without a dot comes back whole.
std::string LastPart(const std::string& id) {
  const auto dot = id.rfind('.');
  return dot == std::string::npos ? id : id.substr(dot + 1);
}

// The purchase is over, however it ended: the next Buy may start, and a pause that never came
// must not pass for one caused by the store.
void EndPurchase() {
  if (auto* handler = GUIIAPHandler::Instance()) handler->EndPurchase();
  if (auto* app = ApplicationController::Instance()) app->applicationPauseByAd = false;
}

}  // namespace

void GUIInAppPurchase::Start() {
  // Emptied first so that a second Start does not list the products twice; iapids[i] is then the
  // id of catalogue index i.
  iapids.clear();
  for (int i = 0; i < GUIIAPHandler::ProductCount; ++i) iapids.push_back(GUIIAPHandler::ProductId(i));
  if (!controller_) InitializePurchasing();
}

void GUIInAppPurchase::OnDestroy() {
  // Initialize gave the service a plain pointer to this object, so the service must drop it before
  // the object goes.
  if (auto* service = engine::Purchasing::Service()) service->Forget(this);
}

void GUIInAppPurchase::InitializePurchasing() {
  if (controller_ || initializing_) return;
  auto* service = engine::Purchasing::Service();
  if (!service) {
    engine::Log::Warning("OnInitializeFailed InitializationFailureReason:PurchasingUnavailable");
    return;
  }
  std::vector<engine::ProductDefinition> catalogue;
  for (const auto& id : iapids) catalogue.push_back({id, true, {{"AppleAppStore", id}, {"GooglePlay", id}}});
  // Set before the call, so that an answer given from inside Initialize can clear it; set
  // afterwards, it would stay true and the check above would block any later attempt.
  initializing_ = true;
  service->Initialize(catalogue, this);
}

void GUIInAppPurchase::OnInitialized(engine::StoreController* controller) {
  engine::Log::Info("OnInitialized: PASS");
  initializing_ = false;
  // The pointer is borrowed and not deleted here. Once it is set, StoreReady is true and products
  // can be looked up.
  controller_ = controller;
}

void GUIInAppPurchase::OnInitializeFailed(const std::string& reason) {
  initializing_ = false;
  engine::Log::Warning("OnInitializeFailed InitializationFailureReason:" + reason);
}

std::string GUIInAppPurchase::PriceOf(const std::string& productId) const {
  const engine::StoreProduct* product = controller_ ? controller_->WithID(productId) : nullptr;
  return product ? product->price : std::string();
}

void GUIInAppPurchase::BuyProductID(const std::string& productId) {
  if (!controller_) {
    engine::Log::Warning("BuyProductID FAIL. Not initialized.");
    // The caller added its success callback before buying. Left in the event, it would run with
    // the next purchase that succeeds.
    PurchaseProcessSuccessEvent.Clear();
    EndPurchase();
    PurchaseProcessFailedNotInitializedEvent.Raise();
    ShowFailure(engine::PurchaseFailureReason::PurchasingUnavailable);
    return;
  }
  const engine::StoreProduct* product = controller_->WithID(productId);
  if (!product || !product->availableToPurchase) {
    engine::Log::Warning(
        "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
    PurchaseProcessSuccessEvent.Clear();
    EndPurchase();
    ShowFailure(engine::PurchaseFailureReason::ProductUnavailable);
    return;
  }
  engine::Log::Info("Purchasing product asychronously: '" + product->id + "'");
  // A copy, stored before the purchase starts, because ProcessPurchase looks at it to decide
  // whether to send the receipt for confirmation.
  PurchasedProduct = *product;
  controller_->InitiatePurchase(productId);
}

void GUIInAppPurchase::DoPurchaseProcessSuccessEvent(int index) {
  auto* handler = GUIIAPHandler::Instance();
  if (handler) handler->OnPurchasedSuccess(index);
  // Ended before the callbacks run, so a callback that asks PurchaseInFlight already gets false.
  EndPurchase();
  // Raised once: the callbacks of this purchase go with it.
  PurchaseProcessSuccessEvent.Raise(index);
  PurchaseProcessSuccessEvent.Clear();
}

// Decides between four cases: an order granted before, a purchase this run is waiting for, one it
// is not waiting for, and a product outside the catalogue. Complete closes the order at the store;
// Pending keeps it open for another delivery.
engine::PurchaseProcessingResult GUIInAppPurchase::ProcessPurchase(const engine::StoreProduct& product) {
  engine::Log::Info("Process Purchase Success");
  const int index = GUIIAPHandler::IndexOf(product.id);
  auto* handler = GUIIAPHandler::Instance();
  if (AlreadyDelivered(product.transactionId)) {
    // Granted before a crash that came between the grant and the store hearing of it.
    engine::Log::Info("Process Purchase: order " + product.transactionId + " was granted before");
    EndPurchase();
    return engine::PurchaseProcessingResult::Complete;
  }
  bool granted = false;
  const bool waited = handler && handler->PurchaseInFlight();
  // This branch counts the grant as made without seeing its result. That holds because the
  // handler, a valid index and GameData are all checked here, and OnPurchasedSuccess returns false
  // only when one of the last two is lacking.
  if (waited && index >= 0 && GameData::Instance()) {
    // The grant is for what the store delivered, whatever was asked for.
    handler->purchasedIndex = index;
    DoPurchaseProcessSuccessEvent(index);
    granted = true;
  } else if (index >= 0) {
    // A purchase nobody in this run is waiting for: delivered again after a crash, or late.
    engine::Analytics::Send("PurchaseRestore");
    // Grants the same coins, count and ad removal as an awaited purchase, but without the coin
    // flight and without raising the success callbacks.
    granted = handler && handler->OnPurchasedSuccess(index, false);
    engine::Analytics::Send(granted ? "PurchaseRestoreSuccess" : "PurchaseRestoreFail");
    if (!granted) engine::Log::Error("Process Purchase: the restored purchase could not be granted; it stays pending");
    if (granted) EndPurchase();
  } else {
    engine::Log::Warning("Process Purchase: the product " + product.id + " is not in the catalogue");
    EndPurchase();
    // A product with no index has nothing to grant, so Pending would only bring the same order
    // back again and again.
    return engine::PurchaseProcessingResult::Complete;
  }
  // Leaves before the order id is remembered; otherwise the next delivery would be taken for one
  // already granted and the player would get nothing.
  if (!granted) return engine::PurchaseProcessingResult::Pending;
  RememberDelivered(product.transactionId);
  if (PurchasedProduct) PurchaseVerify(product.receipt, product.id);
  return engine::PurchaseProcessingResult::Complete;
}

// The success callbacks are dropped and the purchase is ended before the event is raised, so a
// view that reacts to the failure finds no purchase open.
void GUIInAppPurchase::OnPurchaseFailed(const engine::StoreProduct& product, engine::PurchaseFailureReason reason) {
  PurchaseProcessSuccessEvent.Clear();
  EndPurchase();
  engine::Log::Warning("OnPurchaseFailed: FAIL. Product: '" + product.storeSpecificId +
                       "', PurchaseFailureReason: " + engine::PurchaseFailureReasonName(reason));
  ShowFailure(reason);
  PurchaseFailedEvent.Raise(reason);
}

void GUIInAppPurchase::ShowFailure(engine::PurchaseFailureReason reason) {
  auto* dialog = PurchaseDialog::Instance();
  if (!dialog) return;
  // A player who cancelled gets a text of its own; all other reasons share one, and the exact
  // reason goes to the log or the event.
  dialog->ShowNotice(reason == engine::PurchaseFailureReason::UserCancelled ? PurchaseDialog::CancelledText
                                                                            : PurchaseDialog::FailedText);
}

void GUIInAppPurchase::RestorePurchases() {
  if (!controller_) {
    engine::Log::Warning("RestorePurchases FAIL. Not initialized.");
    return;
  }
  engine::Log::Info("Try RestorePurchase");
  // The desktop store delivers unfinished purchases by itself when it starts.
  engine::Log::Info("RestorePurchases FAIL. Not supported on this platform. Current = Desktop");
}

// Unpacks two layers of JSON: the receipt is an object whose Payload is a string that holds JSON
// again, with the signed text under "json" and its signature under "signature". Parsing runs
// without exceptions, so broken input gives a value that is not an object, and a missing part
// stays an empty string.
void GUIInAppPurchase::PurchaseVerify(const std::string& receipt, const std::string& productId) {
  engine::Log::Info("Purchase-Verify");
  std::string json, signature;
  auto outer = nlohmann::json::parse(receipt, nullptr, false);
  if (outer.is_object() && outer.contains("Payload") && outer["Payload"].is_string()) {
    auto payload = nlohmann::json::parse(outer["Payload"].get<std::string>(), nullptr, false);
    if (payload.is_object()) {
      if (payload.contains("json") && payload["json"].is_string()) json = payload["json"].get<std::string>();
      if (payload.contains("signature") && payload["signature"].is_string())
        signature = payload["signature"].get<std::string>();
    }
  } else {
    engine::Log::Warning("Purchase-Verify: the receipt is not the store's JSON");
  }
  const std::string url =
      GameWebServer::PurchaseUrl(FacebookModel::Base64Encode(json), FacebookModel::Base64Encode(signature));
  if (url.empty()) {
    engine::Log::Info("Purchase-Verify: offline, the purchase stays unconfirmed");
    return;
  }
  StartCoroutine(IGetData(url, productId));
}

float GUIInAppPurchase::RetryDelay(int attempt) {
  if (attempt <= 1) return 0;
  // Doubles from the second try on: try 2 gives 1 << 0 = 1 second and try 6 gives 1 << 4 = 16, so
  // a confirmation that uses all its tries pauses 31 seconds in total.
  return static_cast<float>(1 << (attempt - 2));
}

// Both strings are taken by value because the routine outlives PurchaseVerify, whose own url is
// gone after the first wait.
engine::Routine GUIInAppPurchase::IGetData(std::string queryString, std::string productId) {
  std::shared_ptr<engine::HttpRequest> request;
  for (int attempt = 1; attempt <= 1 + maxReConnectTimes; ++attempt) {
    if (const float delay = RetryDelay(attempt); delay > 0) {
      engine::WaitForSeconds pause{delay};
      co_await pause;
    }
    request = GameWebServer::Get(queryString);
    engine::WaitUntil done{[request] { return request->IsDone(); }};
    co_await std::move(done);
    // A server that says "later" (5xx, 429) is asked again like one that could not be reached.
    const long status = request->StatusCode();
    const bool later = request->Error().empty() && (status >= 500 || status == 429);
    // Any other answer ends the tries, even a 404, since asking again is meant only for a server
    // that is busy or out of reach.
    if (request->Error().empty() && !later) break;
    engine::Log::Warning("Purchase-Verify: try " + std::to_string(attempt) +
                         " failed: " + (later ? "HTTP " + std::to_string(status) : request->Error()));
  }
  // The loop also ends when the tries run out, so the last request is tested once more to tell
  // that from an answer.
  if (!request || !request->Error().empty() || request->StatusCode() >= 500 || request->StatusCode() == 429) co_return;
  // Only a 200 answer is the server's judgement.
  if (request->StatusCode() != 200) {
    engine::Log::Warning("Purchase-Verify: HTTP " + std::to_string(request->StatusCode()) +
                         "; the purchase stays unconfirmed");
    co_return;
  }
  resultString = request->Text();
  // The whole text must be exactly "yes"; any other answer leaves the statistics as they are and
  // takes nothing back from the player.
  if (resultString != "yes") co_return;
  if (auto* analytics = AnalyticsManager::Instance()) {
    analytics->LogPurchaseItem(LastPart(productId));
    auto* stats = GUIStatisticalData::Instance();
    // The day and the level of the first purchase are each sent only while the statistics say they
    // have not been reported.
    if (stats && !stats->didReportFirstPurchaseDay()) analytics->LogFirstPurchaseDay(stats->InstalledDays());
    if (stats && !stats->didReportFirstPurchaseLevel() && GameData::Instance())
      analytics->LogFirstPurchaseLevel(GameData::Instance()->UnlockLevel());
  }
  // Stands outside the analytics block, so confirmed purchases are counted even without an
  // AnalyticsManager.
  if (auto* data = GameData::Instance()) data->SetRealIAPCount(data->RealIAPCount() + 1);
}

bool GUIInAppPurchase::AlreadyDelivered(const std::string& orderId) const {
  // An order without an id cannot be recognised again; RememberDelivered skips it too, so an empty
  // entry never matches.
  if (orderId.empty()) return false;
  for (const auto& id : GameData::stringToList(engine::PlayerPrefs::GetString(DeliveredOrdersKey, "")))
    if (id == orderId) return true;
  return false;
}

void GUIInAppPurchase::RememberDelivered(const std::string& orderId) {
  if (orderId.empty()) return;
  auto ids = GameData::stringToList(engine::PlayerPrefs::GetString(DeliveredOrdersKey, ""));
  ids.push_back(orderId);
  // The last hundred orders are enough to catch a repeated delivery.
  if (ids.size() > 100) ids.erase(ids.begin(), ids.end() - 100);
  std::string joined;
  for (const auto& id : ids) joined += (joined.empty() ? "" : ",") + id;
  engine::PlayerPrefs::SetString(DeliveredOrdersKey, joined);
}

}  // namespace game
