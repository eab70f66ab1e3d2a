#pragma once
// The listener of the platform's purchase service: registers the catalogue, starts purchases,
// grants what the store delivers and asks the game's web server to confirm each receipt.
//
// The goods never wait for the server. A delivered purchase is reported complete to the store
// only once its grant is written to the player's store; a grant that cannot be written leaves the
// purchase pending, and the store delivers it again at the next start. Orders already granted are
// remembered, so a delivery repeated after a crash grants nothing twice. Each confirmation keeps
// its own product and tries up to six times, 1, 2, 4, 8 and 16 s apart.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/device/Purchasing.h"
#include "engine/scene/SingleInstance.h"

namespace game {

class GUIInAppPurchase : public engine::SingleInstance<GUIInAppPurchase>, public engine::StoreListener {
 public:
  static constexpr int maxReConnectTimes = 5;
  // The ids of orders granted on this installation (a comma list in the store).
  static inline const std::string DeliveredOrdersKey = "iap_delivered_orders";

  std::vector<std::string> iapids;
  // The callbacks waiting for the purchase in flight, with the catalogue index delivered. Raised
  // once and then emptied.
  engine::Event<int> PurchaseProcessSuccessEvent;
  engine::Event<> PurchaseProcessFailedNotInitializedEvent;
  // Every failed or cancelled purchase, for the views waiting on one.
  engine::Event<engine::PurchaseFailureReason> PurchaseFailedEvent;
  std::optional<engine::StoreProduct> PurchasedProduct;
  std::string resultString;

  void Start() override;
  void OnDestroy() override;

  void BuyProductID(const std::string& productId);
  void RestorePurchases();
  void DoPurchaseProcessSuccessEvent(int index);
  bool StoreReady() const { return controller_ != nullptr; }
  // The price the store shows for a product; empty while the store is not ready or lacks it.
  std::string PriceOf(const std::string& productId) const;

  void OnInitialized(engine::StoreController* controller) override;
  void OnInitializeFailed(const std::string& reason) override;
  engine::PurchaseProcessingResult ProcessPurchase(const engine::StoreProduct& product) override;
  void OnPurchaseFailed(const engine::StoreProduct& product, engine::PurchaseFailureReason reason) override;

  void PurchaseVerify(const std::string& receipt, const std::string& productId);
  engine::Routine IGetData(std::string queryString, std::string productId);

  // The seconds before try n (1-based) of a confirmation: 0, 1, 2, 4, 8, 16.
  static float RetryDelay(int attempt);

 private:
  void InitializePurchasing();
  bool AlreadyDelivered(const std::string& orderId) const;
  void RememberDelivered(const std::string& orderId);
  void ShowFailure(engine::PurchaseFailureReason reason);

  engine::StoreController* controller_ = nullptr;
  bool initializing_ = false;
};

}  // namespace game
