/*
 * Registers a template from which the free-coins video page is built whenever it is asked for. The
 * popup frame supplies the backdrop, the card and the two animation objects; the shadow controller
 * takes those over, and the reward view closes the page through it. The reward view also receives
 * the message, the amount, the coin and the Watch button, so it can fill and move them.
 * Registration can be repeated without effect, and it brings in the coin template the page relies
 * on.
 */
#include "scenes/FreeCoinsScene.h"

#include "engine/draw/Drawables.h"
#include "engine/res/Resources.h"
#include "engine/scene/View.h"
#include "game/audio/AFXButton.h"
#include "game/screens/GuideViewController.h"
#include "game/screens/RewardVideoFreeCoinView.h"
#include "game/screens/ThemeTint.h"
#include "game/ui/GUIShadowViewController.h"
#include "scenes/PopupCard.h"
#include "scenes/ShellScene.h"
#include "scenes/Theme.h"

namespace scenes {
namespace {

namespace t = theme;
using engine::Color;
using engine::View;

const Color kWatchGreen = Color::FromBytes(0x2f, 0xb3, 0x4f);
const Color kCloseDisc{0.13f, 0.14f, 0.21f, 0.55f};

View* BuildPanel(View* parent) {
  PopupCard frame = MakePopupCard(parent, "FreeCoinsRewardVideoPanel", {900, 980}, {0, 40});
  View* card = frame.card;
  // The backdrop darkens by itself when the page shows and fades the page out when it closes.
  auto* shadow = frame.root->AddComponent<game::GUIShadowViewController>();
  // The backdrop and both animations come from the same popup frame, so the shadow controller
  // fades and moves this page as one piece.
  shadow->BackgroundShadow = frame.shade;
  shadow->settingViewAppearAnimationObject = frame.appear;
  shadow->settingViewDisppearAnimationObject = frame.disappear;
  auto* view = frame.root->AddComponent<game::RewardVideoFreeCoinView>();
  // The view does not take itself off the screen alone: it needs this handler for the closing
  // fade.
  view->closeViewHandler = shadow;
  view->selfTranfsorm = frame.root;
  view->coinTemplate = kCoinPrefab;

  // The video badge in the chapter's colour.
  auto* tint = frame.root->AddComponent<game::ThemeTint>();
  View* badge = t::Node("Badge", card, {0.5f, 1}, {0, -150}, {200, 200});
  tint->targets.push_back({t::Shape(badge, engine::ImageShape::Circle, t::kGold), nullptr, 0.1f, 1});
  t::Picture(t::Node("Icon", badge, {0.5f, 0.5f}, {0, 0}, {120, 120}), "ui/video");

  View* message = t::Node("Message", card, {0.5f, 0.5f}, {0, 110}, {780, 220});
  view->msg = t::Label(message, 56, t::kInk, true, Color::Clear());
  view->msg->SetWrap(true);
  view->msg->SetBestFit(true);
  view->msg->SetMinFontSize(30);

  // The reward: "+25" with the coin beside it, moved by the number's length.
  View* prize = t::Node("Prize", card, {0.5f, 0.5f}, {0, -120}, {600, 0});
  auto* amount =
      t::Label(t::Node("Amount", prize, {0.5f, 0.5f}, {-60, game::RewardVideoFreeCoinView::CoinIconY}, {360, 120}), 84,
               t::kInk, true, Color::Clear());
  // The coin's slot sits right of the number's middle; the page moves the coin in it by the
  // number's length.
  View* slot = t::Node("CoinSlot", prize, {0.5f, 0.5f}, {115, 0}, {0, 0});
  // The slot keeps the fixed distance of 115 from the centre, so the page can set the coin's own x
  // from the number's length, starting at 0. The coin and the amount share CoinIconY and so stay
  // on one line.
  View* coin = t::Node("Coin", slot, {0.5f, 0.5f}, {0, game::RewardVideoFreeCoinView::CoinIconY}, {110, 110});
  t::Picture(coin, "ui/coin");
  view->coinRect = coin;
  // The same view is both moved and used as the flight's start, so coins leave from where the coin
  // stands at that moment.
  view->coinGeneratePlace = coin;
  view->amountText = amount;

  auto watch = t::MakePill(card, "WatchButton", {0.5f, 0}, {0, 140}, {560, 150}, kWatchGreen, t::kWhite, "ui/video",
                           t::kGold, 64);
  watch.label->SetBestFit(true);
  watch.label->SetMinFontSize(32);
  watch.button->onClick.Add(view, &game::RewardVideoFreeCoinView::ShowVideo);
  watch.view->AddComponent<game::AFXButton>();
  view->btntxt = watch.label;
  view->watchButton = watch.button;

  auto close = t::MakeRoundButton(card, "CloseButton", {1, 1}, {-8, -8}, 110, "ui/close", kCloseDisc);
  close.button->onClick.Add(view, &game::RewardVideoFreeCoinView::close);
  close.view->AddComponent<game::AFXButton>()->UIAFXType = game::UIAFX::close_click;
  return frame.root;
}

}  // namespace

void RegisterFreeCoinsPrefab() {
  const std::string& path = game::GuideViewController::rewardVideoViewPath;
  // The path itself marks the work as done, so later calls return before registering anything
  // twice.
  if (engine::Resources::HasPrefab(path)) return;
  // The page names kCoinPrefab as its coin template, so that template is registered along with the
  // page.
  RegisterCoinPrefab();
  engine::Resources::RegisterPrefab(path, [](View* parent) {
    View* root = BuildPanel(parent);
    // Switched on last, after BuildPanel has filled the fields, so nothing on the page runs half
    // wired.
    root->SetActive(true);
    return root;
  });
}

}  // namespace scenes
