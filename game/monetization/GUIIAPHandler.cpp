/*
 * Maps catalogue indices to product ids and back, starts purchases and applies their grant.
 * BuyItem marks a purchase as open and hands it to GUIInAppPurchase, which later calls
 * OnPurchasedSuccess for the product delivered and EndPurchase to allow the next one. A test
 * purchase skips the store and goes straight to the grant.
 */
#include "game/monetization/GUIIAPHandler.h"

#include "engine/core/Log.h"
#include "game/monetization/AdController.h"
#include "game/monetization/GUIInAppPurchase.h"
#include "game/services/AppSettings.h"
#include "game/shell/ApplicationController.h"
#include "game/shell/ShellServices.h"
#include "game/shell/UIViewController.h"
#include "game/state/GameData.h"

namespace game {

std::string GUIIAPHandler::ProductId(int idx) {
  if (idx < 0 || idx >= ProductCount) return {};
  return AppSettings::Current().applicationId + productSuffix[static_cast<std::size_t>(idx)];
}

// Builds each id again and compares it whole, so an id with another application's prefix, or an
// empty one, gives -1.
int GUIIAPHandler::IndexOf(const std::string& productId) {
  for (int i = 0; i < ProductCount; ++i)
    if (ProductId(i) == productId) return i;
  return -1;
}

void GUIIAPHandler::BuyItem(int idx) {
  if (idx < 0 || idx >= ProductCount) return;
  if (inFlight_) {
    engine::Log::Info("BuyItem: a purchase is already open");
    return;
  }
  auto* listener = GUIInAppPurchase::Instance();
  purchasedIndex = idx;
  inFlight_ = true;
  if (testIAP || !listener) {
    if (!listener) {
      // Without the purchase listener only the test purchase can run.
      inFlight_ = false;
      if (testIAP) OnPurchasedSuccess(idx);
      return;
    }
    listener->DoPurchaseProcessSuccessEvent(idx);
    return;
  }
  // Set before BuyProductID, because that call can refuse at once and clear the flag again through
  // EndPurchase; set afterwards, it would stay true with no store open.
  if (auto* app = ApplicationController::Instance()) app->applicationPauseByAd = true;
  listener->BuyProductID(ProductId(idx));
}

// Index 3, for example, gives 1500 coins and removes the ads, while index 0 gives 0 coins, so it
// plays no coin flight and only removes the ads.
bool GUIIAPHandler::OnPurchasedSuccess(int idx, bool animate) {
  auto* data = GameData::Instance();
  if (!data || idx < 0 || idx >= ProductCount) return false;
  const auto i = static_cast<std::size_t>(idx);
  data->GetCoin(static_cast<float>(iapCoinsNumber[i]));
  if (iapCoinsNumber[i] > 0 && animate)
    if (auto* ui = UIViewController::Instance()) ui->PlayCoinAnimation();
  // Counts every grant, test and restored ones included; RealIAPCount grows only after the web
  // server has confirmed a receipt.
  data->SetIAPCount(data->IAPCount() + 1);
  if (iapRemoveAdFlag[i] && !ShellServices::DontShowADEveryAgain()) {
    // The ad policy hides the banner and tells the screens; without it the flag is stored alone.
    if (auto* ads = AdController::Instance())
      ads->SetDontShowADEveryAgain(true);
    else
      AdController::TrySetDontShowADEveryAgain(true);
  }
  return true;
}

}  // namespace game
