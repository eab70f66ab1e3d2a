#pragma once
// The shop and the special offer, built into the shell's "IAP" and "OnSale" holders.
//
// The shop ("Shop"): a card with the title strip in the chapter's colour, the close button, the
// "you need more coins" banner and the special-offer item (each shown by IAPViewController when it
// applies, pushing the rows down), and one row per product: ads removed, then the coin packs from
// the smallest, each with its coins, what it adds and its price button ("BuyButton").
//
// The special offer ("OnSale"): a card with the title strip, the offer's coins and ad removal, its
// price button and the close button.
//
// Both pages start hidden and set the view controller's IAPPage / onSaleViewObject.

namespace engine {
class View;
}

namespace game {
class IAPViewController;
class OnSaleViewController;
}  // namespace game

namespace scenes {

struct ShellViews;

struct ShopViews {
  engine::View* root = nullptr;  // "Shop"
  game::IAPViewController* page = nullptr;
  engine::View* card = nullptr;
  engine::View* closeButton = nullptr;
  engine::View* buyButtons[7] = {};  // by catalogue index
};

struct OnSaleViews {
  engine::View* root = nullptr;  // "OnSale"
  game::OnSaleViewController* page = nullptr;
  engine::View* closeButton = nullptr;
  engine::View* buyButton = nullptr;
};

ShopViews BuildShop(const ShellViews& shell);
OnSaleViews BuildOnSale(const ShellViews& shell);

}  // namespace scenes
