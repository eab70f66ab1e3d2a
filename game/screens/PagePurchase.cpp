#include "game/screens/PagePurchase.h"

#include "engine/core/Log.h"
#include "game/monetization/GUIIAPHandler.h"
#include "game/monetization/GUIInAppPurchase.h"
#include "game/shell/ApplicationController.h"

namespace game {

engine::Connection PagePurchase::Buy(int purchaseId, std::function<void(int)> onSuccess) {
  auto* handler = GUIIAPHandler::Instance();
  if (!handler) {
    engine::Log::Warning("Buy: no purchase handler; nothing is bought");
    return {};
  }
  if (handler->PurchaseInFlight()) {
    engine::Log::Info("BuyItem: a purchase is already open");
    return {};
  }
  engine::Connection connection;
  if (auto* listener = GUIInAppPurchase::Instance(); listener && onSuccess)
    connection = listener->PurchaseProcessSuccessEvent.Add(std::move(onSuccess));
  auto* app = ApplicationController::Instance();
  if (app) app->applicationPauseByAd = true;
  handler->BuyItem(purchaseId);
  // Nothing is open (it never started, failed at once, or the test purchase granted already):
  // no pause is coming from the store, and no callback may wait for a later purchase.
  if (!handler->PurchaseInFlight()) {
    if (app) app->applicationPauseByAd = false;
    connection.Disconnect();
  }
  return connection;
}

std::string PagePurchase::Price(int purchaseId) {
  auto* listener = GUIInAppPurchase::Instance();
  const std::string price = listener ? listener->PriceOf(GUIIAPHandler::ProductId(purchaseId)) : std::string();
  return price.empty() ? "\xE2\x80\x94" : price;
}

}  // namespace game
