/*
 * Builds the two purchase pop-ups, the shop with its product rows and the single special offer.
 * Both start from MakePopupCard, whose root, shade and appear and disappear cues are handed to a
 * page component that also takes the buy and close clicks. The product id ties everything
 * together: it indexes the coin and ad tables, the page's price labels and the returned buy
 * buttons, and it is what Buy receives. Price labels are left without text and passed to the page.
 * Rows are laid out left to right, then flipped as a last step for Arabic.
 */
#include "scenes/ShopScene.h"

#include <string>

#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "game/audio/AFXButton.h"
#include "game/content/BackgroundControl.h"
#include "game/monetization/GUIIAPHandler.h"
#include "game/screens/IAPViewController.h"
#include "game/screens/OnSaleViewController.h"
#include "game/screens/ScreenTexts.h"
#include "game/screens/ThemeTint.h"
#include "game/shell/UIViewController.h"
#include "game/state/GameData.h"
#include "scenes/PopupCard.h"
#include "scenes/ShellScene.h"
#include "scenes/Theme.h"

namespace scenes {
namespace {

namespace t = theme;
using engine::Color;
using engine::Vec2;
using engine::View;
using game::IAPViewController;

// At 6% alpha this merely tints the card, enough to set a row apart from it.
const Color kRow{0.13f, 0.14f, 0.21f, 0.06f};
const Color kBuyGreen = Color::FromBytes(0x2f, 0xb3, 0x4f);
const Color kBanner = Color::FromBytes(0xff, 0xe7, 0xa3);
const Color kSaleRed = Color::FromBytes(0xe8, 0x3b, 0x4a);
const Color kCloseDisc{0.13f, 0.14f, 0.21f, 0.55f};

constexpr float kRowWidth = 880;
constexpr float kRowHeight = 148;
constexpr float kRowGap = 10;

// Text shrinks to fit its box, down to half the given size: a title at 72 may drop to 36.
engine::Text* Text(View* v, int size, Color color, engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
  auto* label = t::Label(v, size, color, true, Color::Clear());
  label->SetBestFit(true);
  label->SetMinFontSize(size / 2);
  label->SetAlignment(align);
  return label;
}

// Arabic reads from the right: the parts of a row (or of the title strip) change sides, and text
// that starts at the left starts at the right.
void MirrorForArabic(View* v) {
  // Call it once, after all the parts have been added. It flips the direct children present at
  // that moment, and a second call would flip them back.
  if (!game::BackgroundControl::is_ar_language) return;
  for (std::size_t i = 0; i < v->ChildCount(); ++i) {
    View* part = v->Child(i);
    // Copies are needed because the new left anchor comes from the old right one and the other way
    // round. An icon anchored at 0 with x 90 ends up at 1 with x -90.
    const Vec2 min = part->AnchorMin(), max = part->AnchorMax();
    part->SetAnchors({1 - max.x, min.y}, {1 - min.x, max.y});
    part->SetPivot({1 - part->Pivot().x, part->Pivot().y});
    // This also swaps uneven insets. The banner text, inset 100 on the left and 30 on the right,
    // sits 35 right of centre; moved to -35 it has 30 on the left and 100 on the right.
    part->SetAnchoredPosition({-part->AnchoredPosition().x, part->AnchoredPosition().y});
    if (auto* text = part->GetComponent<engine::Text>()) {
      // Centred text needs no change, so it is left alone.
      if (text->alignment() == engine::TextAnchor::MiddleLeft) text->SetAlignment(engine::TextAnchor::MiddleRight);
    }
  }
}

// The title strip across the top of a card, in the chapter's colour (darkened as far as its white
// text needs), with the page's icon and title.
void TitleStrip(View* card, game::ThemeTint* tint, const std::string& icon, engine::Text** title) {
  // Leaves 20 of the card free on either side; the offer's card of 900 gets a strip of 860. The
  // size delta equals the width here because the card has a fixed size.
  View* strip = t::Node("Title", card, {0.5f, 1}, {0, -100}, {card->SizeDelta().x - 40, 160});
  // Gold is the colour the panel is made with. Registering it as a target lets ThemeTint recolour
  // it for the chapter.
  tint->targets.push_back({t::RoundedPanel(strip, t::kGold, 40), nullptr, 0.15f, 1});
  t::Picture(t::Node("Icon", strip, {0.5f, 0.5f}, {-210, 0}, {96, 96}), icon);
  *title = Text(t::Node("Text", strip, {0.5f, 0.5f}, {40, 0}, {440, 120}), 72, t::kWhite);
  MirrorForArabic(strip);
}

// A template because the two pages are separate classes. Page is deduced from both arguments, so
// the handler has to belong to the page's own type.
template <typename Page>
View* CloseButton(View* card, Page* page, void (Page::*close)()) {
  auto button = t::MakeRoundButton(card, "CloseButton", {1, 1}, {-8, -8}, 110, "ui/close", kCloseDisc);
  button.view->AddComponent<game::AFXButton>()->UIAFXType = game::UIAFX::close_click;
  button.button->onClick.Add(page, close);
  return button.view;
}

// A price button at the right of a row or a card.
t::Pill PriceButton(View* parent, Vec2 anchor, Vec2 position, Vec2 size, int fontSize) {
  // No price is set here. The callers store the label in their page, which is where the price text
  // arrives.
  auto pill = t::MakePill(parent, "BuyButton", anchor, position, size, kBuyGreen, t::kWhite, "", t::kGold, fontSize);
  pill.label->SetBestFit(true);
  pill.label->SetMinFontSize(fontSize / 2);
  pill.view->AddComponent<game::AFXButton>();
  return pill;
}

// A small coloured tag ("Hot", "Best", "Sale") on a row's corner.
engine::Text* Tag(View* parent, const std::string& name, Vec2 anchor, Vec2 position, Color color) {
  View* tag = t::Node(name, parent, anchor, position, {150, 52});
  // The radius is half the tag's height of 52, giving it round ends.
  t::RoundedPanel(tag, color, 26);
  return Text(t::Fill("Text", tag, 10, 2, 10, 2), 34, t::kWhite);
}

// Keeps the parts that are still needed after layout: the buy button to bind, the price label for
// the page, and the detail and amount that DescribeRow adjusts.
struct ProductRow {
  View* view = nullptr;
  View* buy = nullptr;
  engine::Text* price = nullptr;
  engine::Text* detail = nullptr;
  View* amount = nullptr;
};

// One product: its picture, the coins it gives (or "Remove Ads"), a line of what it adds, and the
// price button.
ProductRow MakeProductRow(View* parent, const std::string& name, int idx, float height, Color body) {
  // idx is used as a table index without a check, so it must be a valid product id.
  ProductRow row;
  View* v = t::Node(name, parent, {0.5f, 1}, {0, 0}, {kRowWidth, height});
  // With the pivot on the upper edge, a row's y is where it begins, whatever its height.
  v->SetPivot({0.5f, 1});
  t::RoundedPanel(v, body, 32);
  row.view = v;
  // Zero coins marks the product that just removes ads. That one test picks the picture, its tint
  // and the headline.
  const auto coins = game::GUIIAPHandler::iapCoinsNumber[static_cast<std::size_t>(idx)];
  View* icon = t::Node("Icon", v, {0, 0.5f}, {90, 0}, {104, 104});
  t::Picture(icon, coins > 0 ? "ui/coin" : "ui/shop", coins > 0 ? t::kWhite : t::kInk);
  // The text covers 160 to 580. The icon ends at 142 and the buy button begins at 880 - 150 - 130
  // = 600, so a wider text or button would make them meet.
  View* amount = t::Node("Amount", v, {0, 0.5f}, {370, 18}, {420, 80});
  row.amount = amount;
  auto* amountText = Text(amount, 60, t::kInk, engine::TextAnchor::MiddleLeft);
  amountText->SetText(coins > 0 ? std::to_string(coins)
                                : game::ScreenTexts::Localized(game::GameData::language_remove_ads));
  View* detail = t::Node("Detail", v, {0, 0.5f}, {370, -36}, {420, 46});
  row.detail = Text(detail, 34, t::kInkSoft, engine::TextAnchor::MiddleLeft);
  auto buy = PriceButton(v, {1, 0.5f}, {-150, 0}, {260, 110}, 46);
  row.buy = buy.view;
  row.price = buy.label;
  return row;
}

// "20% more" in the content language (Arabic: the number beside the shaped text).
std::string MoreText(int percent) {
  const std::string number = std::to_string(percent);
  if (game::BackgroundControl::is_ar_language)
    return number + "% " + game::ScreenTexts::Localized(game::GameData::language_more);
  // The number goes wherever the text has its "{0}", so each language keeps its own word order.
  return game::ScreenTexts::ReplaceAll(game::GameData::language_more, "{0}", number);
}

// Two notes on one line, in reading order (the first at the right in Arabic).
std::string Both(const std::string& first, const std::string& second) {
  // An empty first note returns the second without a separator. There is no such test for second,
  // so callers must pass real text there.
  if (first.empty()) return second;
  return game::BackgroundControl::is_ar_language ? second + "  \xC2\xB7  " + first : first + "  \xC2\xB7  " + second;
}

// What a pack adds besides its coins: how many coins more per money than the smallest pack, and
// the ads removed.
void DescribeRow(ProductRow& row, int idx) {
  const auto i = static_cast<std::size_t>(idx);
  const bool removesAds = game::GUIIAPHandler::iapRemoveAdFlag[i];
  // The percentages are fixed per product id and not computed, so a change to prices or coin
  // amounts has to be repeated here. The other products get no such note.
  const int percent = idx == 3 ? 20 : idx == 4 ? 30 : idx == 5 ? 50 : 0;
  const std::string more = percent > 0 ? MoreText(percent) : std::string();
  // A product without coins already says "Remove Ads" in its headline, so its detail line stays
  // empty.
  if (game::GUIIAPHandler::iapCoinsNumber[i] > 0)
    row.detail->SetText(removesAds ? Both(more, game::ScreenTexts::Localized(game::GameData::language_remove_ads))
                                   : more);
  // A row with nothing to add shows its one line in the middle.
  if (row.detail->text().empty()) row.amount->SetAnchoredPosition({row.amount->AnchoredPosition().x, 0});
}

}  // namespace

ShopViews BuildShop(const ShellViews& shell) {
  ShopViews out;
  View* holder = shell.pages.iap;
  if (!holder || !shell.viewController) return out;
  // The size comes from the page's own constants, so the card and the page's layout share the same
  // numbers.
  PopupCard frame = MakePopupCard(holder, "Shop", {IAPViewController::Width, IAPViewController::BaseHeight}, {0, 0});
  View* card = frame.card;
  auto* tint = frame.root->AddComponent<game::ThemeTint>();
  auto* page = frame.root->AddComponent<IAPViewController>();
  page->AppearController = frame.appear;
  page->DisappearController = frame.disappear;
  page->backgroundShadow = frame.shade;
  page->View = card;

  engine::Text* title = nullptr;
  TitleStrip(card, tint, "ui/shop", &title);
  title->SetText(game::ScreenTexts::Localized(game::GameData::language_shop));

  // The banner: shown when the shop opened because coins ran short.
  View* banner =
      t::Node("NeedMoreCoins", card, {0.5f, 1}, {0, 0}, {kRowWidth, IAPViewController::NeedMoreCoinHeight - 14});
  // The banner and the offer row are both created at y 0, the card's top edge, and not placed any
  // further here. The page receives them together with the rows container.
  banner->SetPivot({0.5f, 1});
  t::RoundedPanel(banner, kBanner, 30);
  t::Picture(t::Node("Coin", banner, {0, 0.5f}, {56, 0}, {64, 64}), "ui/coin");
  Text(t::Fill("Text", banner, 100, 6, 30, 6), 44, t::kInk)
      ->SetText(game::ScreenTexts::Localized(game::GameData::language_need_more_coins));
  MirrorForArabic(banner);
  page->needMoreCoinMsg = banner;

  // The special-offer item: listed once the offer has shown in this run.
  ProductRow sale = MakeProductRow(card, "OnSale", IAPViewController::OnSaleProduct,
                                   IAPViewController::OnSaleHeight - 14, Color{0.91f, 0.23f, 0.29f, 0.1f});
  sale.detail->SetText(game::ScreenTexts::Localized(game::GameData::language_remove_ads));
  Tag(sale.view, "Sale", {0, 1}, {96, -6}, kSaleRed)
      ->SetText(game::ScreenTexts::Localized(game::GameData::language_sale));
  // Buy needs the product id, so a lambda supplies it. The page component sits on the same pop-up
  // as the button.
  sale.buy->GetComponent<engine::Button>()->onClick.Add([page] { page->Buy(IAPViewController::OnSaleProduct); });
  // Comes after the tag so that the tag changes corner too.
  MirrorForArabic(sale.view);
  page->onSale = sale.view;
  // The offer's id must differ from the ids 0 to 5 below, or the loop would overwrite this label
  // and button.
  page->priceTexts[IAPViewController::OnSaleProduct] = sale.price;
  out.buyButtons[IAPViewController::OnSaleProduct] = sale.buy;

  // The rows: ads removed first, then the coin packs from the smallest.
  View* rows = t::Node("Rows", card, {0.5f, 1}, {0, -IAPViewController::HeaderHeight},
                       {kRowWidth, IAPViewController::BaseHeight - IAPViewController::HeaderHeight});
  rows->SetPivot({0.5f, 1});
  page->rows = rows;
  const struct {
    int idx;
    const char* name;
  } products[] = {{0, "RemoveAds"}, {1, "Coins250"},  {2, "Coins750"},
                  {3, "Coins1500"}, {4, "Coins3250"}, {5, "Coins7500"}};
  // y is the distance already used from the top. It grows by 158 per row, so the rows start at 0,
  // 158, 316, 474, 632 and 790, and the last ends at 938.
  float y = 0;
  for (const auto& p : products) {
    ProductRow row = MakeProductRow(rows, p.name, p.idx, kRowHeight, kRow);
    row.view->SetAnchoredPosition({0, -y});
    y += kRowHeight + kRowGap;
    DescribeRow(row, p.idx);
    // The tag's centre lies 6 below the row's top edge, so it sticks out by 20: across the gap of
    // 10 and 10 into the row above. It stays visible because later rows draw over earlier ones.
    if (p.idx == 3)
      Tag(row.view, "Hot", {0, 1}, {96, -6}, kSaleRed)
          ->SetText(game::ScreenTexts::Localized(game::GameData::language_hot));
    if (p.idx == 5)
      Tag(row.view, "Best", {0, 1}, {96, -6}, t::kGold)
          ->SetText(game::ScreenTexts::Localized(game::GameData::language_best));
    // A copy for the lambda to hold by value. The products array is gone once this function
    // returns, while the buttons live on.
    const int idx = p.idx;
    row.buy->GetComponent<engine::Button>()->onClick.Add([page, idx] { page->Buy(idx); });
    page->priceTexts[static_cast<std::size_t>(idx)] = row.price;
    out.buyButtons[idx] = row.buy;
    MirrorForArabic(row.view);
  }

  out.closeButton = CloseButton(card, page, &IAPViewController::CloseByButton);
  shell.viewController->IAPPage = frame.root;
  out.root = frame.root;
  out.page = page;
  out.card = card;
  return out;
}

OnSaleViews BuildOnSale(const ShellViews& shell) {
  OnSaleViews out;
  View* holder = shell.pages.onSale;
  if (!holder || !shell.viewController) return out;
  PopupCard frame = MakePopupCard(holder, "OnSale", {900, 1040}, {0, 40});
  View* card = frame.card;
  auto* tint = frame.root->AddComponent<game::ThemeTint>();
  auto* page = frame.root->AddComponent<game::OnSaleViewController>();
  // The same product as the shop's offer row. It has to be set before the coin amount is looked up
  // below.
  page->purchaseId = IAPViewController::OnSaleProduct;
  page->showAnimationObj = frame.appear;
  page->hideAnimationObj = frame.disappear;
  page->backgroundShadow = frame.shade;

  engine::Text* title = nullptr;
  TitleStrip(card, tint, "ui/gift", &title);
  title->SetText(game::ScreenTexts::Localized(game::GameData::language_sale));

  // The goods: a coin with the coins under it, and the ads removed.
  View* glow = t::Node("Glow", card, {0.5f, 0.5f}, {0, 150}, {420, 420});
  // Created before the coin so that it lies behind it.
  t::Picture(glow, "ui/glow", Color{1, 0.85f, 0.3f, 0.9f});
  t::Picture(t::Node("Coin", card, {0.5f, 0.5f}, {0, 150}, {230, 230}), "ui/coin");
  const auto coins = game::GUIIAPHandler::iapCoinsNumber[static_cast<std::size_t>(page->purchaseId)];
  // Everything below the title strip is centred on x 0, so this card needs no flipping for Arabic
  // beyond the strip itself.
  auto* amount = Text(t::Node("Coins", card, {0.5f, 0.5f}, {0, -40}, {700, 110}), 96, t::kInk);
  amount->SetText(std::to_string(coins));
  View* noAds = t::Node("RemoveAds", card, {0.5f, 0.5f}, {0, -150}, {700, 80});
  t::RoundedPanel(noAds, kBanner, 40);
  Text(t::Fill("Text", noAds, 20, 4, 20, 4), 46, t::kInk)
      ->SetText(game::ScreenTexts::Localized(game::GameData::language_remove_ads));

  auto buy = PriceButton(card, {0.5f, 0}, {0, 140}, {560, 150}, 64);
  // BuyOffer takes no argument, so the handler is bound directly; the product was set in
  // purchaseId above.
  buy.button->onClick.Add(page, &game::OnSaleViewController::BuyOffer);
  page->priceText = buy.label;

  out.closeButton = CloseButton(card, page, &game::OnSaleViewController::CloseByButton);
  shell.viewController->onSaleViewObject = frame.root;
  out.root = frame.root;
  out.page = page;
  out.buyButton = buy.view;
  return out;
}

}  // namespace scenes
