/*
 * Builds the purchase question and the notice as two branches under one root and hands their
 * texts, buttons and views to the PurchaseDialog component. The component sits on the root, which
 * is left active, so either branch can be shown while the other is off. The product, price and
 * notice labels get no text here.
 */
#include "scenes/PurchaseDialogScene.h"

#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "game/monetization/PurchaseDialog.h"
#include "scenes/Theme.h"

namespace scenes {
namespace {

namespace t = theme;
using engine::Color;
using engine::View;

constexpr int kPurchaseLayer = 1100;  // over the ad screen too
// Not the theme's kShade: theme names are reached through t:: in this file, so the bare name means
// this colour.
const Color kShade{0.02f, 0.03f, 0.06f, 0.72f};
const Color kCancel{0.86f, 0.85f, 0.82f, 1};

// Makes a 340 x 130 pill, its corner radius of 65 being half the height, anchored to the bottom
// middle of its parent. A tap does nothing until the caller adds an action to the returned button.
engine::Button* DialogButton(View* parent, const std::string& name, engine::Vec2 position, Color color,
                             const std::string& text, Color textColor) {
  View* v = t::Node(name, parent, {0.5f, 0}, position, {340, 130});
  t::RoundedPanel(v, color, 65, true);
  t::Label(t::Fill("Text", v), 54, textColor, true, Color::Clear())->SetText(text);
  return v->AddComponent<engine::Button>();
}

}  // namespace

PurchaseDialogViews BuildPurchaseDialog(View* canvas) {
  PurchaseDialogViews out;
  View* root = t::Fill("PurchaseDialog", canvas);
  t::OwnLayer(root, kPurchaseLayer);
  auto* dialog = root->AddComponent<game::PurchaseDialog>();

  // The question: a shade that takes every tap, and a card.
  View* ask = t::Fill("Ask", root);
  t::Shape(ask, engine::ImageShape::Rect, kShade, true);
  View* card = t::Node("Card", ask, {0.5f, 0.5f}, {0, 0}, {860, 780});
  t::DropShadow(card, 44);
  t::RoundedPanel(card, t::kCardPaper, 44, true);
  t::Label(t::Node("Store", card, {0.5f, 1}, {0, -90}, {760, 70}), 40, t::kInkSoft, false, Color::Clear())
      ->SetText("Glyphora Store");
  View* coin = t::Node("Coin", card, {0.5f, 1}, {0, -220}, {150, 150});
  t::Picture(coin, "ui/coin");
  dialog->productText =
      t::Label(t::Node("Product", card, {0.5f, 0.5f}, {0, -40}, {780, 90}), 64, t::kInk, true, Color::Clear());
  dialog->priceText =
      t::Label(t::Node("Price", card, {0.5f, 0.5f}, {0, -130}, {780, 80}), 56, t::kInkSoft, true, Color::Clear());
  // Centred 190 to either side of the middle, the two 340 wide buttons leave a gap of 40 between
  // them.
  auto* cancel = DialogButton(card, "Cancel", {-190, 100}, kCancel, "Cancel", t::kInk);
  cancel->onClick.Add(dialog, &game::PurchaseDialog::Cancel);
  auto* buy = DialogButton(card, "Buy", {190, 100}, t::kGold, "Buy", t::kInk);
  buy->onClick.Add(dialog, &game::PurchaseDialog::Buy);
  dialog->dialog = ask;
  dialog->buyButton = buy->GetView();
  dialog->cancelButton = cancel->GetView();

  // The notice: a dark pill between the grid and the wheel.
  View* notice = t::Node("Notice", root, {0.5f, 0}, {0, 830}, {900, 120});
  t::RoundedPanel(notice, {0.08f, 0.09f, 0.14f, 0.9f}, 60);
  dialog->noticeText = t::Label(t::Fill("Text", notice), 46, t::kWhite, true, Color::Clear());
  dialog->notice = notice;

  // Nothing shows until the store asks.
  ask->SetActive(false);
  notice->SetActive(false);
  out.root = root;
  out.dialog = dialog;
  return out;
}

}  // namespace scenes
