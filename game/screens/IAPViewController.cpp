/*
 * Runs one showing of the shop from opening to hand-over. OnEnable resets the flags, lays out the
 * card and puts the page on the stack; CloseView starts the close animation and a timer, and
 * DeactiveGameobject ends the showing. The flag didBuyStaff links the purchase callback to that
 * timer: set in time, it keeps the free-coins page from opening. The weak reference handedOver_
 * lets a later success find that page again.
 */
#include "game/screens/IAPViewController.h"

#include "engine/core/Log.h"
#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "game/monetization/AdController.h"
#include "game/screens/GuideViewController.h"
#include "game/screens/PagePurchase.h"
#include "game/screens/RewardVideoFreeCoinView.h"
#include "game/shell/ShellServices.h"
#include "game/shell/UIViewController.h"

namespace game {

IAPViewController::IAPViewController() {
  // CloseView starts its timer with this name, so both strings must match.
  RegisterInvoke("DeactiveGameobject", [this] { DeactiveGameobject(); });
}

void IAPViewController::HideAnimations() {
  if (AppearController) AppearController->SetActive(false);
  if (DisappearController) DisappearController->SetActive(false);
}

void IAPViewController::OnEnable() {
  didBuyStaff = false;
  didClickClose = false;
  // A page handed over to in an earlier showing must not be closed by a purchase from this one.
  handedOver_.reset();
  HideAnimations();
  if (AppearController) AppearController->SetActive(true);
  if (backgroundShadow) backgroundShadow->SetAlpha(0);
  FadeShadow(ShadowAlpha, 0.3f);
  SetupView();
  if (auto* ui = UIViewController::Instance()) ui->PushViewToPresendingStack(GetView());
}

void IAPViewController::OnDisable() {
  HideAnimations();
  fade_.Kill();
  // Hidden before its close finished (the scene went away): nothing of it stays on the stack.
  if (auto* ui = UIViewController::Instance()) ui->RemovePageEntries(GetView());
}

void IAPViewController::SetupView() {
  float extra = 0;
  const bool normal = ShellServices::IAPShowNormalView;
  if (needMoreCoinMsg) {
    needMoreCoinMsg->SetActive(!normal);
    needMoreCoinMsg->SetAnchoredPosition({0, -HeaderHeight});
  }
  if (!normal) extra += NeedMoreCoinHeight;
  auto* ui = UIViewController::Instance();
  const bool offer = ui && ui->displayedOnsaleThisLaunch;
  if (onSale) {
    onSale->SetActive(offer);
    // With the banner shown, the offer sits at -(200 + 98) = -298, otherwise directly under the
    // header at -200.
    onSale->SetAnchoredPosition({0, -(HeaderHeight + extra)});
  }
  if (offer) extra += OnSaleHeight;
  // The banner and the offer item push the product rows down; the card grows by as much.
  if (rows) rows->SetAnchoredPosition({0, -(HeaderHeight + extra)});
  // With both banner and offer, extra is 98 + 178 = 276: the rows start at -476 and the card is
  // 1438.5 high.
  if (View) View->SetSizeDelta({Width, BaseHeight + extra});
  for (std::size_t i = 0; i < priceTexts.size(); ++i)
    if (priceTexts[i]) priceTexts[i]->SetText(PagePurchase::Price(static_cast<int>(i)));
}

void IAPViewController::Buy(int purchaseId) {
  if (didClickClose) return;
  // Drops the wiring of an earlier purchase first, so only the latest one reports its success
  // here.
  purchaseWiring_.DisconnectAll();
  purchaseWiring_.Keep(PagePurchase::Buy(purchaseId, [this](int) { OnPurchaseSuccess(); }));
}

void IAPViewController::OnPurchaseSuccess() {
  didBuyStaff = true;
  if (GetView()->ActiveSelf()) {
    // Open, or closing: either way no free-coins page follows.
    if (!didClickClose) CloseByButton();
    return;
  }
  // Already handed over: take back the offer of free coins the player has not taken up.
  if (engine::View* panel = HandedOver()) {
    auto* freeCoins = panel->GetComponent<RewardVideoFreeCoinView>();
    if (freeCoins && !freeCoins->didShowVideo) {
      if (auto* ui = UIViewController::Instance())
        ui->ClosePage(panel);
      else
        freeCoins->CloseView();
    }
  }
}

void IAPViewController::CloseByButton() {
  if (auto* ui = UIViewController::Instance())
    ui->ClosePage(GetView());
  else
    CloseView();
}

void IAPViewController::CloseView() {
  // A second close during the animation would start the timer again, so the first one wins.
  if (didClickClose || !GetView()->ActiveSelf()) return;
  didClickClose = true;
  if (AppearController) AppearController->SetActive(false);
  if (DisappearController) {
    // Off and on again, because the cue plays on activation and an already active one would stay
    // still.
    DisappearController->SetActive(false);
    DisappearController->SetActive(true);
  }
  // The shadow is gone after 0.4 s, shortly before the page itself goes at 0.5 s.
  FadeShadow(0, HandOverDelay * 0.8f);
  if (auto* ui = UIViewController::Instance()) ui->RemovePageEntries(GetView());
  Invoke("DeactiveGameobject", HandOverDelay);
}

void IAPViewController::DeactiveGameobject() {
  auto* ads = AdController::Instance();
  // Read only now, not when closing began, so that a success during the delay still counts.
  if (!didBuyStaff && ads && ads->rewardVideoReady()) {
    if (auto* guides = GuideViewController::Instance()) {
      guides->ShowRewardVideoPanel();
      if (guides->rewardVideoPanel) handedOver_ = guides->rewardVideoPanel->Weak();
    }
  }
  // Comes last because it triggers OnDisable, which hides the cues and kills the fade.
  GetView()->SetActive(false);
}

engine::View* IAPViewController::HandedOver() const {
  auto panel = handedOver_.lock();
  // The panel may have been destroyed or closed since; either way there is nothing left to take
  // back.
  if (!panel || panel->IsDestroyed() || !panel->ActiveSelf()) return nullptr;
  return panel.get();
}

void IAPViewController::FadeShadow(float alpha, float seconds) {
  fade_.Kill();
  if (backgroundShadow) fade_ = engine::Tweens::Fade(backgroundShadow, alpha, seconds);
}

}  // namespace game
