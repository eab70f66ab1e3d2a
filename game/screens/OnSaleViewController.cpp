/*
 * Runs a pop-up page through opening, buying and a timed exit. Opening lists the page on the
 * pop-up stack and darkens the shadow. The close button and a successful purchase both go through
 * CloseByButton, while CloseView starts the exit and Finish switches the view off once it has
 * played. The closing_ flag spans that exit and blocks further purchases and closes.
 */
#include "game/screens/OnSaleViewController.h"

#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "game/screens/PagePurchase.h"
#include "game/shell/UIViewController.h"

namespace game {

OnSaleViewController::OnSaleViewController() {
  RegisterInvoke("Finish", [this] { Finish(); });
}

void OnSaleViewController::HideAnimations() {
  if (showAnimationObj) showAnimationObj->SetActive(false);
  if (hideAnimationObj) hideAnimationObj->SetActive(false);
}

void OnSaleViewController::OnEnable() {
  closing_ = false;
  HideAnimations();
  if (showAnimationObj) showAnimationObj->SetActive(true);
  if (backgroundShadow) backgroundShadow->SetAlpha(0);
  FadeShadow(ShadowAlpha, 0.3f);
  if (priceText) priceText->SetText(PagePurchase::Price(purchaseId));
  if (auto* ui = UIViewController::Instance()) ui->PushViewToPresendingStack(GetView());
}

// Cancelling Finish matters when the page is switched off during its exit: a leftover timer could
// otherwise hide it after it is opened again.
void OnSaleViewController::OnDisable() {
  HideAnimations();
  fade_.Kill();
  CancelInvoke("Finish");
  // A purchase still open when the page went away is no longer this page's business.
  purchaseWiring_.DisconnectAll();
  if (auto* ui = UIViewController::Instance()) ui->RemovePageEntries(GetView());
}

void OnSaleViewController::Buy(int id) {
  if (closing_) return;
  purchaseWiring_.DisconnectAll();
  purchaseWiring_.Keep(PagePurchase::Buy(id, [this](int) { closeViewOnSale(); }));
}

void OnSaleViewController::closeViewOnSale() {
  if (!GetView()->ActiveSelf() || closing_) return;
  CloseByButton();
}

void OnSaleViewController::CloseByButton() {
  if (auto* ui = UIViewController::Instance())
    ui->ClosePage(GetView());
  else
    CloseView();
}

void OnSaleViewController::CloseView() {
  if (closing_ || !GetView()->ActiveSelf()) return;
  closing_ = true;
  // The entry goes as the exit starts, so the stack does not list a page that is already leaving.
  // OnDisable repeats this for a page switched off without CloseView.
  if (auto* ui = UIViewController::Instance()) ui->RemovePageEntries(GetView());
  HideAnimations();
  if (hideAnimationObj) hideAnimationObj->SetActive(true);
  FadeShadow(0, HideSeconds);
  Invoke("Finish", HideSeconds);
}

void OnSaleViewController::Finish() {
  closing_ = false;
  GetView()->SetActive(false);
}

void OnSaleViewController::FadeShadow(float alpha, float seconds) {
  // Opening and closing both fade the same shadow, and a close within the first 0.3 seconds would
  // otherwise leave two tweens setting its alpha.
  fade_.Kill();
  if (backgroundShadow) fade_ = engine::Tweens::Fade(backgroundShadow, alpha, seconds);
}

}  // namespace game
