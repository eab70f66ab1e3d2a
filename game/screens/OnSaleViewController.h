#pragma once
// The special offer: a pop-up page selling one catalogue product, shown at launch or when a level
// starts short of coins (UIViewController decides when). A successful purchase closes it; a failed
// or cancelled one leaves it open. A success that arrives after the page closed touches nothing:
// the page closes only itself, never whatever page is on top.
//
// Scene data: purchaseId (the product its buy button sells), the entrance and exit cues, and the
// buy button's price label.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tweens.h"
#include "game/shell/ToolbarInterfaces.h"

namespace engine {
class Image;
class Text;
class View;
}  // namespace engine

namespace game {

class OnSaleViewController : public engine::Component, public IPopupView {
 public:
  static constexpr float HideSeconds = 0.3f;

  int purchaseId = 6;
  static constexpr float ShadowAlpha = 0.7f;
  engine::Image* backgroundShadow = nullptr;  // darkens in as the page opens, clears as it closes
  engine::View* showAnimationObj = nullptr;
  engine::View* hideAnimationObj = nullptr;
  engine::Text* priceText = nullptr;

  OnSaleViewController();
  void OnEnable() override;
  void OnDisable() override;

  // The buy button.
  void Buy(int id);
  void BuyOffer() { Buy(purchaseId); }
  // After a successful purchase.
  void closeViewOnSale();
  void CloseView() override;
  // The close button: the page closes itself through the stack, whatever lies above it.
  void CloseByButton();
  bool Closing() const { return closing_; }

 private:
  void HideAnimations();
  void Finish();

  void FadeShadow(float alpha, float seconds);

  engine::Connections purchaseWiring_;
  engine::Tween fade_;
  bool closing_ = false;
};

}  // namespace game
