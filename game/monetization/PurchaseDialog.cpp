/*
 * Asks the player to confirm a store purchase and shows short notices about failed ones. Awake
 * registers Ask with the purchase service; Ask keeps the service's answer function until Buy,
 * Cancel or OnDestroy calls it through Answer. Notices run on their own, closed by Update when
 * their time is up.
 */
#include "game/monetization/PurchaseDialog.h"

#include <utility>

#include "engine/core/Time.h"
#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "game/monetization/GUIIAPHandler.h"

namespace game {
namespace {
// A comma goes in wherever a multiple of three digits remains: for 7500, three remain at position
// 1, giving "7,500", while 250 stays as it is. Describe passes only counts above zero.
std::string Grouped(int n) {
  std::string digits = std::to_string(n), out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}
}  // namespace

void PurchaseDialog::Awake() {
  if (dialog) dialog->SetActive(false);
  if (notice) notice->SetActive(false);
  noticeUntil_ = -1;
  engine::Purchasing::SetConfirmation([this](const engine::StoreProduct& product, std::function<void(bool)> answer) {
    Ask(product, std::move(answer));
  });
}

void PurchaseDialog::OnDestroy() {
  // Unhooked first, because the registered function holds a pointer to this dialog and must not be
  // called once it is gone.
  engine::Purchasing::SetConfirmation(nullptr);
  // A store waiting for an answer hears that the player left.
  if (answer_) Answer(false);
}

void PurchaseDialog::Update() {
  // Uses unscaled time, so a notice still closes while the game's own time is slowed or stopped.
  if (notice && notice->ActiveSelf() && engine::Time::unscaledTime() >= noticeUntil_) notice->SetActive(false);
}

// Index 3 reads "1,500 coins + no ads", index 1 "250 coins" and index 0 "No ads"; an unknown
// product shows its raw id.
std::string PurchaseDialog::Describe(const std::string& productId) {
  const int idx = GUIIAPHandler::IndexOf(productId);
  if (idx < 0) return productId;
  const auto i = static_cast<std::size_t>(idx);
  const int coins = GUIIAPHandler::iapCoinsNumber[i];
  const bool noAds = GUIIAPHandler::iapRemoveAdFlag[i];
  if (coins <= 0) return noAds ? "No ads" : productId;
  return Grouped(coins) + " coins" + (noAds ? " + no ads" : "");
}

void PurchaseDialog::Ask(const engine::StoreProduct& product, std::function<void(bool)> answer) {
  // Only one question can be open: a second one is refused at once, and the first keeps its texts
  // and its answer.
  if (answer_) {
    answer(false);
    return;
  }
  answer_ = std::move(answer);
  if (productText) productText->SetText(Describe(product.id));
  if (priceText) priceText->SetText(product.price.empty() ? "Free" : product.price);
  if (dialog) dialog->SetActive(true);
}

void PurchaseDialog::Buy() { Answer(true); }
void PurchaseDialog::Cancel() { Answer(false); }

void PurchaseDialog::Answer(bool buy) {
  if (dialog) dialog->SetActive(false);
  // Taken out and emptied before the call, so each question is answered once and the function
  // called may open a new question straight away.
  auto answer = std::move(answer_);
  answer_ = nullptr;
  if (answer) answer(buy);
}

void PurchaseDialog::ShowNotice(const std::string& text) {
  if (noticeText) noticeText->SetText(text);
  if (notice) notice->SetActive(true);
  // A new notice replaces the text and restarts the full display time.
  noticeUntil_ = engine::Time::unscaledTime() + NoticeSeconds;
}

bool PurchaseDialog::NoticeShown() const { return notice && notice->ActiveSelf(); }

}  // namespace game
