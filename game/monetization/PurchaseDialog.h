#pragma once
// The purchase question of a store that has no screen of its own (the desktop's): the product,
// its price, Buy and Cancel, over everything; and a short notice when a purchase fails or is
// cancelled. The back key cancels.

#include <functional>
#include <string>

#include "engine/device/Purchasing.h"
#include "engine/scene/SingleInstance.h"

namespace engine {
class Text;
class View;
}  // namespace engine

namespace game {

class PurchaseDialog : public engine::SingleInstance<PurchaseDialog> {
 public:
  static inline const std::string CancelledText = "Purchase cancelled";
  static inline const std::string FailedText = "The purchase did not go through";
  static constexpr float NoticeSeconds = 2.5f;

  // Scene data.
  engine::View* dialog = nullptr;
  engine::View* buyButton = nullptr;
  engine::View* cancelButton = nullptr;
  engine::Text* productText = nullptr;
  engine::Text* priceText = nullptr;
  engine::View* notice = nullptr;
  engine::Text* noticeText = nullptr;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void Ask(const engine::StoreProduct& product, std::function<void(bool)> answer);
  void Buy();
  void Cancel();
  bool Asking() const { return static_cast<bool>(answer_); }
  void ShowNotice(const std::string& text);
  bool NoticeShown() const;

  // "750 coins", "No ads", "1,500 coins + no ads".
  static std::string Describe(const std::string& productId);

 private:
  void Answer(bool buy);
  std::function<void(bool)> answer_;
  double noticeUntil_ = -1;
};

}  // namespace game
