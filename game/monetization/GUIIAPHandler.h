#pragma once
// The seven products by catalogue index, and the grant of what was bought: coins (with the coin
// flight of the main view), the purchase count and, for most products, ads removed for good.
//
// One purchase is in flight at a time: a second Buy while one is open does nothing, so one payment
// can never be granted twice. The grant is always for the product the store delivered, whatever
// was asked for last.

#include <array>
#include <cstdint>
#include <string>

#include "engine/scene/SingleInstance.h"

namespace game {

class GUIIAPHandler : public engine::SingleInstance<GUIIAPHandler> {
 public:
  static constexpr int ProductCount = 7;
  static inline const std::array<const char*, ProductCount> productSuffix = {".noad", ".us1",  ".us3",       ".us5",
                                                                             ".us10", ".us20", ".specialus3"};
  static inline std::array<std::int32_t, ProductCount> iapCoinsNumber = {0, 250, 750, 1500, 3250, 7500, 500};
  static inline std::array<bool, ProductCount> iapRemoveAdFlag = {true, false, false, true, true, true, true};
  // The product that only removes the ads (".noad").
  static constexpr int RemoveAdsIndex = 0;

  std::int32_t purchasedIndex = 0;
  bool testIAP = false;

  // Buys catalogue entry idx. Callers add their own success callback to the purchase listener's
  // PurchaseProcessSuccessEvent first.
  void BuyItem(int idx);
  bool PurchaseInFlight() const { return inFlight_; }
  void EndPurchase() { inFlight_ = false; }

  // The grant of catalogue entry idx (the coin flight with animate); false when the player's
  // state is not there to take it.
  bool OnPurchasedSuccess(int idx, bool animate = true);
  // The catalogue index of a product id, or -1.
  static int IndexOf(const std::string& productId);
  static std::string ProductId(int idx);

 private:
  bool inFlight_ = false;
};

}  // namespace game
