/*
 * Builds the daily reward page as a hidden tree of views under the shell's holder and hands the
 * parts to the page controller, which runs the page from then on. The gift boxes, the coin prize
 * and the half-price prize share one stage, so the prizes start inactive, as do the sparkles and
 * the Collect and Watch buttons. A tap on a box goes to that box, while taps on the other buttons
 * go to the controller. The controller is added after the parts exist, because its fields point at
 * them, and the shell learns of the page through dailyRewardPanel.
 */
#include "scenes/DailyRewardScene.h"

#include <string>

#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "game/audio/AFXButton.h"
#include "game/content/BackgroundControl.h"
#include "game/screens/DailyRewardBox.h"
#include "game/screens/DailyRewardViewController.h"
#include "game/screens/ScreenTexts.h"
#include "game/screens/ThemeTint.h"
#include "game/shell/UIViewController.h"
#include "game/state/GameData.h"
#include "game/ui/UIViewButton.h"
#include "scenes/ShellScene.h"
#include "scenes/Theme.h"

namespace scenes {
namespace {

namespace t = theme;
using engine::Color;
using engine::View;

const Color kSparkle{1.0f, 0.88f, 0.45f, 0.9f};
const Color kVideoGreen{0.18f, 0.68f, 0.42f, 1};

// The box handles its own taps: its button calls Select on the box component of the same view, and
// the page reaches the boxes through its candidate list.
game::DailyRewardBox* MakeBox(View* parent, int i) {
  // Centres are 290 apart: i = 0, 1, 2 gives x = -290, 0, 290, which leaves 40 between boxes 250
  // wide. The offset of one centres a row of three; another count needs another offset.
  const engine::Vec2 home{static_cast<float>(i - 1) * 290, 0};
  View* v = t::Node("Box" + std::to_string(i + 1), parent, {0.5f, 0.5f}, home, {250, 250});
  auto* group = v->AddComponent<engine::CanvasGroup>();
  View* shadow = t::Node("Shadow", v, {0.5f, 0}, {0, 6}, {190, 34});
  t::RoundedPanel(shadow, t::kDropShadow, 17);
  View* face = t::Fill("Face", v);
  auto* picture = t::Picture(face, "ui/gift", t::kWhite, true);
  View* mask = t::Fill("Flash", v, 18, 18, 18, 18);
  auto* flash = t::RoundedPanel(mask, Color{1, 1, 1, 1}, 30);
  // The flash is opaque white over the picture, so without this it would hide the closed box from
  // the start.
  flash->SetAlpha(0);
  auto* button = v->AddComponent<engine::Button>();
  v->AddComponent<game::UIViewButton>();
  v->AddComponent<game::AFXButton>();
  auto* box = v->AddComponent<game::DailyRewardBox>();
  box->btn = button;
  box->canvasGroup = group;
  box->giftBoxMask = flash;
  box->picture = picture;
  box->closedSprite = "ui/gift";
  box->openSprite = "ui/gift_open";
  // The same vector that placed the view, so the remembered spot and the real one stay equal when
  // the spacing changes.
  box->homePosition = home;
  button->onClick.Add(box, &game::DailyRewardBox::Select);
  return box;
}

// Makes a text that shrinks to fit its box, down to half the given size: 84 may shrink to 42.
// Callers that need the view itself take it from the returned text with GetView().
engine::Text* Caption(const std::string& name, View* parent, engine::Vec2 anchor, engine::Vec2 position,
                      engine::Vec2 size, int fontSize, Color color) {
  auto* text = t::Label(t::Node(name, parent, anchor, position, size), fontSize, color, true, Color::Clear());
  text->SetBestFit(true);
  text->SetMinFontSize(fontSize / 2);
  return text;
}

}  // namespace

DailyRewardViews BuildDailyRewardPage(const ShellViews& shell) {
  DailyRewardViews out;
  View* holder = shell.pages.dailyReward;
  auto* ui = shell.viewController;
  // Without a holder or a view controller nothing is built and dailyRewardPanel is left as it was;
  // the caller gets a result whose pointers are all null.
  if (!holder || !ui) return out;

  View* root = t::Fill("DailyRewardPage", holder);
  // Switched off before any component is added, so the page cannot show while its fields are still
  // empty. Nothing below switches it on again.
  root->SetActive(false);
  root->AddComponent<engine::CanvasGroup>();
  auto* tint = root->AddComponent<game::ThemeTint>();

  // The dimming layer starts at alpha 0; the page controller receives it as backgroundShadow.
  auto* shade = t::Shape(t::Fill("Shadow", root), engine::ImageShape::Rect, {0.02f, 0.03f, 0.06f, 0}, true);

  View* card = t::Node("Card", root, {0.5f, 0.5f}, {0, 40}, {940, 1120});
  t::DropShadow(card, 48);
  t::RoundedPanel(card, t::kCardPaper, 48, true);

  // The title on a ribbon of the chapter's colour, so the page belongs to every theme.
  View* ribbon = t::Node("Ribbon", card, {0.5f, 1}, {0, -110}, {700, 130});
  auto* ribbonBody = t::RoundedPanel(ribbon, t::kGold, 65);
  tint->targets.push_back({ribbonBody, nullptr, 0.1f, 1});
  auto* title = t::Label(t::Fill("Title", ribbon, 40, 8, 40, 8), 64, t::kWhite, true, t::kTextShadow);
  title->SetBestFit(true);
  title->SetMinFontSize(34);

  auto* message = Caption("Message", card, {0.5f, 1}, {0, -270}, {820, 110}, 60, t::kInk);

  View* stage = t::Node("Stage", card, {0.5f, 0.5f}, {0, 30}, {900, 420});
  View* glow = t::Node("Glow", stage, {0.5f, 0.5f}, {0, 0}, {620, 620});
  t::Picture(glow, "ui/glow", Color{1, 0.85f, 0.35f, 0.35f});
  tint->targets.push_back({glow->GetComponent<engine::Image>(), nullptr, 0, 0.3f, false});

  View* boxes = t::Fill("Boxes", stage);
  std::vector<game::DailyRewardBox*> candidates;
  for (int i = 0; i < 3; ++i) {
    candidates.push_back(MakeBox(boxes, i));
    // The result array holds exactly three views, so the loop bound, this array and the row offset
    // in MakeBox have to change together.
    out.boxes[static_cast<std::size_t>(i)] = candidates.back()->GetView();
  }

  std::vector<View*> sparkles;
  const engine::Vec2 spots[] = {{-190, 130}, {200, 150}, {-230, -60}, {240, -40}, {-90, 210}, {110, -170}};
  // The count follows the table of offsets from the stage's centre, so adding a point there adds a
  // sparkle, named and handed to the page like the others.
  for (std::size_t i = 0; i < std::size(spots); ++i) {
    View* s = t::Node("Sparkle" + std::to_string(i + 1), stage, {0.5f, 0.5f}, spots[i], {110, 110});
    t::Picture(s, "ui/star", kSparkle);
    s->SetActive(false);
    sparkles.push_back(s);
  }

  // The coin prize: a big coin over its count.
  View* coin = t::Node("RotateCoin", stage, {0.5f, 0.5f}, {0, 0}, {300, 340});
  // Each prize has a canvas group of its own, so the page can fade the coin and the half-price
  // card independently.
  auto* coinGroup = coin->AddComponent<engine::CanvasGroup>();
  t::Picture(t::Node("Coin", coin, {0.5f, 1}, {0, -120}, {230, 230}), "ui/coin");
  auto* reward = Caption("Reward", coin, {0.5f, 0}, {0, 40}, {300, 100}, 84, t::Deeper(t::kGold, 0.35f));
  // The coin stands at the centre of the stage, over the middle box, so it must stay hidden until
  // a box has been opened.
  coin->SetActive(false);

  // The half-price prize: a card with the hint's two prices and how long it lasts.
  View* halfPrize = t::Node("HalfPrice", stage, {0.5f, 0.5f}, {0, 0}, {760, 360});
  auto* halfGroup = halfPrize->AddComponent<engine::CanvasGroup>();
  View* half = t::Fill("Card", halfPrize);
  t::DropShadow(half, 40);
  t::RoundedPanel(half, t::kWhite, 40);
  View* hintDisc = t::Node("HintIcon", half, {0.5f, 1}, {-200, -110}, {150, 150});
  auto* disc = t::Shape(hintDisc, engine::ImageShape::Circle, t::kGold);
  tint->targets.push_back({disc, nullptr, 0, 1});
  t::Picture(t::Fill("Bulb", hintDisc, 26, 26, 26, 26), "ui/hint");
  View* prices = t::Node("Prices", half, {0.5f, 1}, {90, -110}, {420, 150});
  View* coinIcon = t::Node("CoinIcon", prices, {0, 0.5f}, {40, 0}, {80, 80});
  t::Picture(coinIcon, "ui/coin");
  auto* halfPrice = Caption("HalfPriceText", prices, {0, 0.5f}, {170, 0}, {160, 110}, 86, t::kInk);
  auto* normalPrice = Caption("NormalPriceText", prices, {0, 0.5f}, {320, 4}, {120, 80}, 52, t::kInkSoft);
  // The strike is a child of the normal price's view, so it moves and hides with that price. Its
  // corner radius of 3 is half its height of 6, which rounds the ends.
  View* strike = t::Node("Strike", normalPrice->GetView(), {0.5f, 0.5f}, {0, 0}, {110, 6});
  t::RoundedPanel(strike, Color{0.85f, 0.2f, 0.2f, 0.9f}, 3);
  strike->SetLocalRotation(-12);
  auto* halfMessage = Caption("HalfPriceMessage", half, {0.5f, 0}, {0, 90}, {680, 120}, 52, t::kInk);
  halfMessage->SetWrap(true);
  halfPrize->SetActive(false);

  auto collect =
      t::MakePill(card, "CollectButton", {0.5f, 0}, {0, 260}, {560, 150}, t::kGold, t::kInk, "", t::kGold, 60);
  collect.label->SetText(game::ScreenTexts::Localized(game::GameData::language_collect));
  collect.view->AddComponent<game::AFXButton>();
  collect.view->SetActive(false);

  auto watch = t::MakePill(card, "WatchButton", {0.5f, 0}, {0, 105}, {560, 130}, kVideoGreen, t::kWhite, "ui/video",
                           Color{0.12f, 0.5f, 0.3f, 1}, 52);
  // "Watch ×2", the doubling read last in either direction.
  const std::string watchText = game::ScreenTexts::Localized(game::GameData::language_watch);
  // The language flag and the translated word are read once, while the page is built; this code
  // does not refresh the label afterwards.
  watch.label->SetText(game::BackgroundControl::is_ar_language ? "\u00d72 " + watchText : watchText + " \u00d72");
  watch.view->AddComponent<game::AFXButton>();
  // Collect and Watch both wait for the page to show them, while the close button below is left
  // active.
  watch.view->SetActive(false);

  auto close =
      t::MakeRoundButton(card, "CloseButton", {1, 1}, {-20, -20}, 110, "ui/close", {0.13f, 0.14f, 0.21f, 0.55f});
  close.view->AddComponent<game::AFXButton>()->UIAFXType = game::UIAFX::close_click;

  // A child of the spinning coin with the same anchor and offset as the coin picture, so the glow
  // stays centred on it wherever the coin moves.
  View* particle = t::Node("CoinGlow", coin, {0.5f, 1}, {0, -120}, {200, 200});
  t::Picture(particle, "ui/glow", Color{1, 0.85f, 0.3f, 0.8f});
  particle->SetActive(false);

  auto* page = root->AddComponent<game::DailyRewardViewController>();
  page->candicateBoxs = candidates;
  page->backgroundShadow = shade;
  page->card = card;
  page->titleText = title;
  page->msgText = message;
  page->rewardText = reward;
  page->particleObjects = sparkles;
  page->rotateCoinObject = coin;
  page->rotateCoinCanvasGroup = coinGroup;
  page->halfPriceObject = halfPrize;
  page->halfPriceCanvasGroup = halfGroup;
  page->halfPriceText = halfPrice;
  page->normalPriceText = normalPrice;
  page->halfPriceMessageText = halfMessage;
  page->WatchVideoBtnObject = watch.view;
  page->CollectBtnRect = collect.view;
  page->closeButton = close.view;
  page->coinGeneratePlace = coin;
  // The shell's own coin template wins; the shared coin prefab is used when the shell leaves the
  // name empty.
  page->coinTemplate = ui->coinTemplate.empty() ? kCoinPrefab : ui->coinTemplate;
  page->coinParticle = particle;
  page->coinTarget = shell.coinTarget;
  collect.button->onClick.Add(page, &game::DailyRewardViewController::TakeReward);
  watch.button->onClick.Add(page, &game::DailyRewardViewController::WatchVideo);
  close.button->onClick.Add(page, &game::DailyRewardViewController::CloseByButton);
  // From here the shell can open the page. A second call would build another page and point the
  // shell at that one.
  ui->dailyRewardPanel = root;

  out.root = root;
  out.page = page;
  out.collectButton = collect.view;
  out.watchButton = watch.view;
  out.closeButton = close.view;
  out.halfPriceCard = halfPrize;
  out.coin = coin;
  return out;
}

}  // namespace scenes
