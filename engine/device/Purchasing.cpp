/*
 * Holds the installed purchase service and the confirmation question for other code to fetch, and
 * turns failure reasons into text. Both are unlocked statics, and the service pointer is not
 * owned.
 */
#include "engine/device/Purchasing.h"

namespace engine {
namespace {
PurchasingService*& Installed() {
  static PurchasingService* s = nullptr;
  return s;
}
PurchaseConfirmation& Confirm() {
  static PurchaseConfirmation c;
  return c;
}
}  // namespace

const char* PurchaseFailureReasonName(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable:
      return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending:
      return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable:
      return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid:
      return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled:
      return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined:
      return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction:
      return "DuplicateTransaction";
    // Leaves the switch for the shared return, which also answers for a value outside the enum.
    // Without a default label, compilers can warn when a new reason has no case.
    case PurchaseFailureReason::Unknown:
      break;
  }
  return "Unknown";
}

void Purchasing::Install(PurchasingService* service) { Installed() = service; }
PurchasingService* Purchasing::Service() { return Installed(); }
void Purchasing::SetConfirmation(PurchaseConfirmation confirmation) { Confirm() = std::move(confirmation); }
// This refers to the stored function itself, so a later SetConfirmation changes what the caller
// holds. It is empty until set, and calling an empty std::function throws, so test it first.
const PurchaseConfirmation& Purchasing::Confirmation() { return Confirm(); }

}  // namespace engine
