#pragma once
// The desktop's purchase service, which behaves like a phone store. A purchase asks the player in a
// dialog the game draws (product, price, Buy, Cancel). Buy records the order in the store's own
// database (committed before anyone is told) and reports it with a receipt shaped as the phone
// store's: a payload holding the purchase JSON (order id, package, product, time, token) and an
// RSA signature over it with SHA-1, by the store's private key. An order reported Pending, or one
// whose report never ended because the game was killed, is delivered again when the store starts
// next, until the game confirms it.
//
// The store keeps its key pair and orders in a folder of its own beside the game's data, so that
// deleting the game's data does not forge or forget purchases; PublicKeyPem gives the key a web
// server must trust.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/device/Purchasing.h"

struct sqlite3;

namespace platform {

struct DesktopStoreConfig {
  std::string folder;                         // the store's own folder: "store-key.pem", "orders.db"
  std::string packageName;                    // the application id the receipts name
  std::map<std::string, std::string> prices;  // product id or its last part ("us5") -> shown price
  std::set<std::string> unavailable;          // product ids or last parts that cannot be bought
};

class DesktopStore final : public engine::PurchasingService, public engine::StoreController {
 public:
  explicit DesktopStore(DesktopStoreConfig config);
  ~DesktopStore() override;
  DesktopStore(const DesktopStore&) = delete;
  DesktopStore& operator=(const DesktopStore&) = delete;

  void Initialize(const std::vector<engine::ProductDefinition>& catalogue, engine::StoreListener* listener) override;
  void Forget(engine::StoreListener* listener) override;

  const engine::StoreProduct* WithID(const std::string& id) const override;
  void InitiatePurchase(const std::string& id) override;
  void ConfirmPendingPurchase(const engine::StoreProduct& product) override;

  // Orders paid and not yet confirmed by the game.
  int PendingOrders() const;
  bool Asking() const { return asking_; }

  // The store's public key in PEM, made with the key pair on first use; empty on failure.
  static std::string PublicKeyPem(const std::string& folder);
  // The folder beside a data folder: "<data>-store".
  static std::string FolderBeside(const std::string& dataFolder);

  // The receipt of an order: {"Store","TransactionID","Payload"} with Payload {"json","signature"}.
  static std::string Receipt(const std::string& orderId, const std::string& json, const std::string& signature);

  struct Keys;

 private:
  bool Open();
  void Buy(const std::string& id);
  void Deliver(const std::string& orderId, const std::string& productId, const std::string& json,
               const std::string& signature);
  void MarkComplete(const std::string& orderId);

  DesktopStoreConfig config_;
  std::unique_ptr<Keys> keys_;
  sqlite3* db_ = nullptr;
  engine::StoreListener* listener_ = nullptr;
  std::vector<engine::StoreProduct> products_;
  bool asking_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
