#pragma once
// In-app purchases: the platform's purchase service, as the game's purchase listener sees it. The
// game registers its catalogue with a listener; the service answers ready or failed, then reports
// every paid purchase (also ones paid in an earlier run and never reported complete) and every
// failed one. A purchase the listener answers Pending stays with the service, which delivers it
// again at its next start, until the listener confirms it.
//
// Every callback runs on the main thread.

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

struct ProductDefinition {
  std::string id;
  bool consumable = true;
  std::map<std::string, std::string> storeIds;  // store name ("GooglePlay") -> store-specific id
};

struct StoreProduct {
  std::string id;
  std::string storeSpecificId;
  bool availableToPurchase = false;
  std::string price;    // as the store shows it
  std::string receipt;  // after a purchase: the store's receipt text
  std::string transactionId;
};

enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown,
};
const char* PurchaseFailureReasonName(PurchaseFailureReason reason);

enum class PurchaseProcessingResult { Complete, Pending };

class StoreController {
 public:
  virtual ~StoreController() = default;
  // Null when the catalogue has no such product.
  virtual const StoreProduct* WithID(const std::string& id) const = 0;
  virtual void InitiatePurchase(const std::string& id) = 0;
  // The goods of a purchase answered Pending are delivered now: the service forgets it.
  virtual void ConfirmPendingPurchase(const StoreProduct& product) = 0;
};

class StoreListener {
 public:
  virtual ~StoreListener() = default;
  virtual void OnInitialized(StoreController* controller) = 0;
  virtual void OnInitializeFailed(const std::string& reason) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(const StoreProduct& product) = 0;
  virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
};

class PurchasingService {
 public:
  virtual ~PurchasingService() = default;
  virtual void Initialize(const std::vector<ProductDefinition>& catalogue, StoreListener* listener) = 0;
  // The listener goes away: no callback reaches it afterwards.
  virtual void Forget(StoreListener* listener) = 0;
};

// Where the player confirms a purchase on a platform whose store has no screen of its own: the
// game draws the question and answers once, true to buy.
using PurchaseConfirmation = std::function<void(const StoreProduct& product, std::function<void(bool buy)> answer)>;

class Purchasing {
 public:
  static void Install(PurchasingService* service);
  static PurchasingService* Service();
  static void SetConfirmation(PurchaseConfirmation confirmation);
  static const PurchaseConfirmation& Confirmation();
};

}  // namespace engine
