#pragma once
// The shop: a pop-up page with a buy button per catalogue product. It adapts to how it was opened
// (by the player, or because coins ran short: then a banner says more coins are needed), lists the
// special-offer item once the special offer has shown in this run, starts purchases and closes
// itself after a successful one. Leaving without buying hands over, 0.5 s later when the close
// animation is done, to the free-coins video page if a video is ready. A success that arrives
// during those 0.5 s cancels the hand-over, and one that arrives after it closes the free-coins
// page again if the player has not asked for its video: a player who just paid is not offered
// free coins.
//
// Scene data: AppearController, DisappearController (cues whose activation plays the open and
// close animations), needMoreCoinMsg, onSale, View (the card), rows (the product rows under the
// banner and the offer item), priceTexts.

#include <array>
#include <memory>

#include "engine/core/Event.h"
#include "engine/scene/SingleInstance.h"
#include "engine/tween/Tweens.h"
#include "game/shell/ToolbarInterfaces.h"

namespace engine {
class Image;
class Text;
class View;
}  // namespace engine

namespace game {

class IAPViewController : public engine::SingleInstance<IAPViewController>, public IPopupView {
 public:
  static constexpr float Width = 950.7f;
  static constexpr float BaseHeight = 1162.5f;
  static constexpr float NeedMoreCoinHeight = 98;
  static constexpr float OnSaleHeight = 178;
  static constexpr float HeaderHeight = 200;  // the title strip above the banner, the offer and the rows
  static constexpr float HandOverDelay = 0.5f;
  // The catalogue index the offer item sells.
  static constexpr int OnSaleProduct = 6;

  static constexpr float ShadowAlpha = 0.7f;
  engine::Image* backgroundShadow = nullptr;  // darkens in as the page opens, clears as it closes
  engine::View* AppearController = nullptr;
  engine::View* DisappearController = nullptr;
  engine::View* needMoreCoinMsg = nullptr;
  engine::View* onSale = nullptr;
  engine::View* View = nullptr;
  engine::View* rows = nullptr;
  // The price label of each catalogue entry's button (by index; empty where the shop has none).
  std::array<engine::Text*, 7> priceTexts{};
  bool didBuyStaff = false;
  bool didClickClose = false;

  IAPViewController();
  void OnEnable() override;
  void OnDisable() override;

  // The product buttons.
  void Buy(int purchaseId);
  void OnPurchaseSuccess();
  void CloseView() override;
  // The close button: the shop closes itself through the stack, whatever lies above it.
  void CloseByButton();
  // The free-coins page this shop handed over to, while it is open.
  engine::View* HandedOver() const;

 private:
  void SetupView();
  void DeactiveGameobject();
  void HideAnimations();

  void FadeShadow(float alpha, float seconds);

  engine::Connections purchaseWiring_;
  engine::Tween fade_;
  std::weak_ptr<engine::View> handedOver_;
};

}  // namespace game
