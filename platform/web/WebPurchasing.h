#pragma once
// Purchases in the browser: the page has no store to pay in (the desktop's signed local store
// needs OpenSSL and a folder beside the data). The game's shop hears, once, that purchasing is
// unavailable, as on a phone without a store account, and shows its prices as not for sale.

#include <vector>

#include "engine/device/Purchasing.h"

namespace platform {

class WebPurchasing final : public engine::PurchasingService {
 public:
  static constexpr const char* kUnavailable = "purchases are not available in the browser";
  ~WebPurchasing() override;
  void Initialize(const std::vector<engine::ProductDefinition>& catalogue, engine::StoreListener* listener) override;
  void Forget(engine::StoreListener* listener) override;

 private:
  std::vector<engine::StoreListener*> listeners_;
};

}  // namespace platform
