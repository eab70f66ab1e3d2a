#pragma once
// A purchase started from a page (the shop, the special offer, the remove-ads offer): the page's success callback waits
// on the purchase listener for this purchase only, the coming pause is marked as the store's, and
// the mark is taken back at once when the store never opened (no handler, a bad index, no
// listener), so the player's own next return still counts as a pause.

#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace game {

class PagePurchase {
 public:
  // Buys catalogue entry purchaseId. Returns the callback's connection; empty when nothing started
  // (a purchase already open keeps its own callbacks and this tap does nothing) or when no
  // callback was given.
  static engine::Connection Buy(int purchaseId, std::function<void(int)> onSuccess);
  // The store's price of catalogue entry purchaseId, or a dash while the store cannot tell.
  static std::string Price(int purchaseId);
};

}  // namespace game
