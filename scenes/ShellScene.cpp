/*
 * Builds the frame that stays around the screens, then merges the play screen's parts into it.
 * MakeSlot makes a fixed slot with a sliding mover and two cues, RoundButton fills the mover, and
 * the two bar builders register the slots with UIViewController by index. BuildShell creates the
 * manager and the main view inactive, fills in their fields and wakes them last. The ShellViews it
 * returns carries the pointers that SetScreen, the page builders and AdoptPlayScreen work on, so
 * it has to run before them.
 */
#include "scenes/ShellScene.h"

#include <vector>

#include "engine/draw/Drawables.h"
#include "engine/res/Resources.h"
#include "engine/scene/View.h"
#include "game/audio/AFXButton.h"
#include "game/content/BackgroundControl.h"
#include "game/play/BonusWordBtn.h"
#include "game/play/LetterGridLayout.h"
#include "game/play/PlayerCoinManager.h"
#include "game/play/PlayerCoinText.h"
#include "game/shell/ApplicationController.h"
#include "game/shell/ApplicationSceneManager.h"
#include "game/shell/UIViewController.h"
#include "game/ui/GUISequenceAnimations.h"
#include "game/ui/ScreenLayout.h"
#include "game/ui/UIViewButton.h"
#include "scenes/KeyboardHelp.h"
#include "scenes/PlayScene.h"
#include "scenes/Theme.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Vec2;
using engine::View;
using game::UIViewController;

using game::layout::kBottomBarHeight;
using game::layout::kTopBarHeight;
// Diameter of the top bar's buttons; the bottom bar uses its own 136.
constexpr float kRoundButton = 116;
// The disc, rim and counter colours are translucent so that the background picture stays visible
// behind the toolbar.
const Color kButtonDisc{0.07f, 0.09f, 0.16f, 0.46f};
const Color kButtonRim{1, 1, 1, 0.38f};
const Color kCounterFill{0.07f, 0.09f, 0.16f, 0.52f};
const Color kPlusGreen = Color::FromBytes(0x3c, 0xc0, 0x5a);
const Color kGold = Color::FromBytes(0xff, 0xd2, 0x4a);

View* Make(const std::string& name, View* parent) { return View::Create(name, parent); }

using theme::Shape;

// Toolbar icons keep their proportions inside their slots.
engine::Image* Picture(View* v, const std::string& sprite, Color tint = Color::White()) {
  auto* image = theme::Picture(v, sprite, tint);
  image->SetPreserveAspect(true);
  return image;
}

// Toolbar labels may shrink to half their size, not further.
engine::Text* Label(View* v, const std::string& text, int size, Color color, bool bold = true) {
  auto* label = theme::Label(v, size, color, bold);
  label->SetText(text);
  // Integer division: the coin amount is made at 50, so it may shrink to 25.
  label->SetMinFontSize(size / 2);
  return label;
}

// A point-anchored child: anchor in the parent's rect, offset and size in reference pixels.
View* Place(const std::string& name, View* parent, Vec2 anchor, Vec2 position, Vec2 size) {
  // Both anchors are the same point, so the size delta is the full size, and the centred pivot
  // makes the position that of the centre. The shop button at x 84 with width 116 covers 26 to 142
  // from the left edge.
  View* v = Make(name, parent);
  v->SetAnchors(anchor, anchor);
  v->SetPivot({0.5f, 0.5f});
  v->SetSizeDelta(size);
  v->SetAnchoredPosition(position);
  return v;
}

// The button goes into the controller's slot table, while visuals are parented to the mover.
// Anything put on the slot itself would stay on screen when the mover slides out.
struct Slot {
  game::UIViewAnimatableButton* button = nullptr;
  View* mover = nullptr;  // what slides; the slot's visuals go under it
};

// A toolbar slot: the slot itself never moves; its "Mover" starts off screen (hidden) and the
// "Enter" / "Leave" cues slide it in and out when the button re-activates them.
Slot MakeSlot(View* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, Vec2 hiddenOffset) {
  View* slot = Place(name, parent, anchor, position, size);
  // AdoptPlayScreen looks this child up by the name "Mover", so the name must not change.
  View* mover = Make("Mover", slot);
  mover->Stretch();
  // The mover is stretched over the slot, so its anchored position is a plain offset from rest:
  // {0, 0} lies exactly on the slot.
  mover->SetAnchoredPosition(hiddenOffset);

  View* enter = Make("Enter", slot);
  // The cue plays when it is enabled, so it must be inactive before the component is added.
  // Otherwise the slot would start sliding during the build.
  enter->SetActive(false);
  auto* in = enter->AddComponent<game::GUIAnchorMoveSequenceAnimation>();
  in->self = mover;
  in->PlayOnEnable = true;
  in->allSequence = {game::GUIAnchorMove{{0, 0}, 0.35f, {}, true, engine::Ease::OutBack}};

  View* leave = Make("Leave", slot);
  leave->SetActive(false);
  auto* out = leave->AddComponent<game::GUIAnchorMoveSequenceAnimation>();
  out->self = mover;
  out->PlayOnEnable = true;
  // Leaving ends at the same offset the mover was built with, so the next entrance starts from the
  // hidden place.
  out->allSequence = {game::GUIAnchorMove{hiddenOffset, 0.25f, {}, true, engine::Ease::InBack}};

  // This component sits on the slot, the mover's parent. AdoptPlayScreen relies on that when it
  // goes from the registered button to its "Mover".
  auto* button = slot->AddComponent<game::UIViewAnimatableButton>();
  button->EnterAnimationControlObject = {enter};
  button->EvacuateAnimationControlObject = {leave};
  return {button, mover};
}

// A round tappable button filling its parent: dark disc, light rim, white icon, press feedback and
// the click sound.
View* RoundButton(View* parent, const std::string& icon, void (UIViewController::*action)(),
                  UIViewController* controller, game::UIAFX sound = game::UIAFX::ui_click) {
  // The child name "Button" is also a key: AdoptPlayScreen finds the plain bonus button by it.
  View* button = Make("Button", parent);
  button->Stretch();
  Shape(button, engine::ImageShape::Circle, kButtonDisc, true);
  View* rim = Make("Rim", button);
  rim->Stretch();
  auto* ring = Shape(rim, engine::ImageShape::Ring, kButtonRim);
  ring->SetRingWidth(4);
  View* glyph = Make("Icon", button);
  // An inset of 26 on every side leaves a 64 pixel icon in the top bar's 116 buttons and 84 in the
  // bottom bar's 136 ones.
  glyph->Stretch(26, 26, 26, 26);
  Picture(glyph, icon);
  auto* tap = button->AddComponent<engine::Button>();
  tap->onClick.Add(controller, action);
  button->AddComponent<game::UIViewButton>();
  button->AddComponent<game::AFXButton>()->UIAFXType = sound;
  return button;
}

// Fills controller slots 0 to 3 and sets out.coinTarget, which BuildShell passes on to the
// controller afterwards.
void BuildTopBar(View* topBar, UIViewController* c, ShellViews& out) {
  const Vec2 topLeft{0, 1}, topRight{1, 1};
  const Vec2 up{0, 260};
  const Vec2 round{kRoundButton, kRoundButton};
  // Measured down from the bar's top edge, half the bar's height centres the buttons vertically.
  const float y = -kTopBarHeight / 2;

  Slot shop = MakeSlot(topBar, "ShopButton", topLeft, {84, y}, round, up);
  RoundButton(shop.mover, "ui/shop", &UIViewController::OpenIAP, c);
  Slot setting = MakeSlot(topBar, "SettingButton", topLeft, {206, y}, round, up);
  RoundButton(setting.mover, "ui/settings", &UIViewController::OpenSettingPage, c);
  // Back takes the same place as the shop button, x 84, so the two must not be on screen together.
  Slot back = MakeSlot(topBar, "BackButton", topLeft, {84, y}, round, up);
  RoundButton(back.mover, "ui/back", &UIViewController::GoBack, c, game::UIAFX::close_click);

  // Coin counter: the balance in a pill, the coin that flying coins land on, and a plus that says
  // "tap for the shop". Both ends of the top bar stay clear of the play screen's level label.
  Slot coins = MakeSlot(topBar, "CoinCounter", topRight, {-176, y}, {280, 96}, up);
  // The slot is 280 wide with its centre 176 from the right edge, so the counter covers 316 to 36
  // from that edge.
  View* counter = Make("Counter", coins.mover);
  counter->Stretch();
  auto* pill = Shape(counter, engine::ImageShape::RoundedRect, kCounterFill, true);
  // Half of the counter's height of 96, which makes the ends full half circles.
  pill->SetCornerRadius(48);
  // The whole counter is the tap area. The plus on it has no button of its own.
  counter->AddComponent<engine::Button>()->onClick.Add(c, &UIViewController::OpenIAP);
  counter->AddComponent<game::UIViewButton>();
  counter->AddComponent<game::AFXButton>();
  View* coin = Place("Coin", counter, {0, 0.5f}, {44, 0}, {88, 88});
  Picture(coin, "ui/coin");
  // The tag marks where flying coins land. AdoptPlayScreen takes the play screen's coin out of
  // this role, so that one target remains.
  coin->SetTag("CoinTarget");
  View* amount = Make("Amount", counter);
  // The side insets clear the neighbours: the coin ends at 44 + 44 = 88 from the left, and the
  // plus begins 36 + 28 = 64 from the right.
  amount->Stretch(90, 8, 64, 8);
  // The label starts empty, and PlayerCoinText is added to the same view so that it sits beside
  // the text it serves.
  Label(amount, "", 50, Color::White());
  amount->AddComponent<game::PlayerCoinText>();
  View* plus = Place("Plus", counter, {1, 0.5f}, {-36, 0}, {56, 56});
  Shape(plus, engine::ImageShape::Circle, kPlusGreen);
  View* plusSign = Make("Sign", plus);
  plusSign->Stretch();
  Label(plusSign, "+", 46, Color::White());
  out.coinTarget = coin;

  // These positions are the controller's slot numbers. Swapping two of them would make the wrong
  // button slide in and out.
  c->ButtonAnimationController[0] = shop.button;
  c->ButtonAnimationController[1] = setting.button;
  c->ButtonAnimationController[2] = back.button;
  c->ButtonAnimationController[3] = coins.button;
}

// Fills the shuffle, hint and bonus slots. Positions count up from the bar's lower corners, with
// shuffle and hint mirroring each other.
void BuildBottomBar(View* bar, UIViewController* c, ShellViews& out) {
  const Vec2 left{0, 0}, right{1, 0};
  const Vec2 round{136, 136};

  // Hidden, the centre lies at 104 - 320 = -216. With a half width of 68 the button ends 148
  // pixels beyond the left edge.
  Slot shuffle = MakeSlot(bar, "ShuffleButton", left, {104, 190}, round, {-320, 0});
  RoundButton(shuffle.mover, "ui/shuffle", &UIViewController::ShuffleWord, c);

  Slot hint = MakeSlot(bar, "HintButton", right, {-104, 190}, round, {320, 0});
  // The button is kept because the price and the countdown are its children, so they slide in and
  // out with it.
  View* hintButton = RoundButton(hint.mover, "ui/hint", &UIViewController::TakeTheHint, c);
  // The price under the bulb and the half-price countdown above it.
  View* price = Place("Price", hintButton, {0.5f, 0}, {0, -18}, {132, 52});
  auto* tag = Shape(price, engine::ImageShape::RoundedRect, kCounterFill);
  tag->SetCornerRadius(26);
  View* priceCoin = Place("Coin", price, {0, 0.5f}, {24, 0}, {40, 40});
  Picture(priceCoin, "ui/coin");
  View* priceText = Make("Text", price);
  // The left inset is where the small coin ends: centre 24 plus half of 40.
  priceText->Stretch(44, 4, 8, 4);
  Label(priceText, "", 36, Color::White());
  View* countDown = Place("CountDown", hintButton, {0.5f, 1}, {0, 22}, {150, 48});
  auto* countTag = Shape(countDown, engine::ImageShape::RoundedRect, kGold);
  countTag->SetCornerRadius(24);
  View* countText = Make("Text", countDown);
  countText->Stretch(6, 2, 6, 2);
  Label(countText, "--:--", 34, Color::FromBytes(0x5a, 0x36, 0x00));
  // Built hidden with a dummy time, so no countdown shows until other code activates this view.
  countDown->SetActive(false);

  // The bonus-word button's own counter and flights come with the play screen (AdoptPlayScreen
  // moves its button in here); until then the slot holds a plain button that opens the list.
  Slot bonus = MakeSlot(bar, "BonusWordButton", left, {104, 420}, round, {-320, 0});
  // The slot stands 230 above shuffle's, which leaves 94 between the two buttons. AdoptPlayScreen
  // destroys this button when the play screen brings its own.
  RoundButton(bonus.mover, "ui/bonus", &UIViewController::CheckBonusWord, c);
  out.hintButton = hintButton;

  c->ButtonAnimationController[game::UIViewController::kShuffleSlot] = shuffle.button;
  c->ButtonAnimationController[game::UIViewController::kHintSlot] = hint.button;
  c->ButtonAnimationController[game::UIViewController::kBonusWordSlot] = bonus.button;
}

View* Holder(View* popups, const std::string& name) {
  // An empty, active container: a page built into it shows when the page itself is activated.
  View* holder = Make(name, popups);
  // The holder covers the whole main view, so a page stretched inside it, shade included, covers
  // it too.
  holder->Stretch();
  return holder;
}

// Overriding the sorting gives a view its own drawing order instead of its parent's. Pop-ups
// therefore get order 10 although they are nested in the main view, whose order is 5.
engine::Canvas* OwnLayer(View* v, int order) {
  auto* canvas = v->AddComponent<engine::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(order);
  return canvas;
}

}  // namespace

void RegisterCoinPrefab() {
  // Makes repeated calls do nothing, so BuildShell can register the prefab without knowing whether
  // that has already happened.
  if (engine::Resources::HasPrefab(kCoinPrefab)) return;
  // The function runs for each coin requested and builds a fresh one under the given parent. It
  // captures nothing, so it does not depend on any shell staying alive.
  engine::Resources::RegisterPrefab(kCoinPrefab, [](View* parent) {
    View* coin = Make("coinPrefab", parent);
    coin->SetSizeDelta({96, 96});
    Picture(coin, "ui/coin");
    return coin;
  });
}

// Ignores the call when there is no manager or the type has no screen slot. The range test comes
// before the cast because a negative index would turn into a huge unsigned one.
void ShellViews::SetScreen(game::SceneType type, engine::View* root) const {
  const int index = game::SceneIndex(type);
  if (!sceneManager || index < 0 || index >= game::kScreenCount) return;
  sceneManager->SceneObjects[static_cast<std::size_t>(index)] = root;
}

ShellViews BuildShell(engine::View* canvas) {
  ShellViews out;
  RegisterCoinPrefab();

  // Built inactive and switched on at the end, so every component wakes with its fields set.
  View* managerView = Make("SceneManager", canvas);
  managerView->SetActive(false);
  out.sceneManager = managerView->AddComponent<game::ApplicationSceneManager>();
  out.applicationController = managerView->AddComponent<game::ApplicationController>();

  View* background = Make("Background", canvas);
  // Unlike the manager and the main view, this layer is still inactive when BuildShell returns.
  // The scene manager receives both the view and its fade group.
  background->SetActive(false);
  background->Stretch();
  OwnLayer(background, -1);
  auto* fade = background->AddComponent<engine::CanvasGroup>();
  fade->SetAlpha(0);
  // The layer covers the screen, so it must not catch taps, whatever its alpha.
  fade->SetBlocksRaycasts(false);
  View* picture = Make("Picture", background);
  picture->Stretch();
  auto* bgImage = picture->AddComponent<engine::Image>();
  // Level 1's picture is just the starting one; BackgroundControl is given the image so that it
  // can change it.
  bgImage->SetPicture(game::BackgroundControl::BackgroundPictureForLevel(1));
  bgImage->SetRaycastTarget(false);
  auto* backgroundControl = background->AddComponent<game::BackgroundControl>();
  backgroundControl->backgroundImage = bgImage;
  out.sceneManager->BackgroundCanvas = background;
  out.sceneManager->backgroundCanvasGroup = fade;
  out.background = background;

  View* mainView = Make("MainView", canvas);
  mainView->SetActive(false);
  mainView->Stretch();
  OwnLayer(mainView, 5);
  auto* controller = mainView->AddComponent<game::UIViewController>();
  out.viewController = controller;
  out.mainView = mainView;

  View* topBar = Make("TopBar", mainView);
  // Anchored along the whole top edge, so a width delta of 0 means full width. The pivot on the
  // upper edge makes the bar hang down from it.
  topBar->SetAnchors({0, 1}, {1, 1});
  topBar->SetPivot({0.5f, 1});
  topBar->SetSizeDelta({0, kTopBarHeight});
  topBar->SetAnchoredPosition({0, 0});
  out.topBar = topBar;
  BuildTopBar(topBar, controller, out);

  View* bottomBar = Make("BottomBar", mainView);
  bottomBar->SetAnchors({0, 0}, {1, 0});
  bottomBar->SetPivot({0.5f, 0});
  bottomBar->SetSizeDelta({0, kBottomBarHeight});
  bottomBar->SetAnchoredPosition({0, 0});
  controller->BottomViewRect = bottomBar;
  out.bottomBar = bottomBar;
  BuildBottomBar(bottomBar, controller, out);

  View* showerPlace = Place("CoinShowerPlace", mainView, {0.5f, 0.5f}, {0, 120}, {360, 360});
  controller->coinGeneratePlace = showerPlace;
  controller->coinTemplate = kCoinPrefab;
  // Depends on BuildTopBar having run; before that out.coinTarget is still null.
  controller->coinTarget = out.coinTarget;

  View* popups = Make("Popups", mainView);
  popups->Stretch();
  OwnLayer(popups, 10);
  out.popups = popups;
  // Creation order is also drawing order among the holders, so a page in a later one covers a page
  // in an earlier one.
  out.pages.dailyReward = Holder(popups, "DailyReward");
  out.pages.onSale = Holder(popups, "OnSale");
  out.pages.simpleDictionary = Holder(popups, "SimpleDictionary");
  out.pages.setting = Holder(popups, "Setting");
  out.pages.iap = Holder(popups, "IAP");
  out.pages.mainDictionary = Holder(popups, "MainDictionary");
  out.pages.bonusWordDictionary = Holder(popups, "BonusWordDictionary");
  out.pages.rate = Holder(popups, "Rate");
  BuildKeyboardHelp(canvas);  // over the play screen and the pop-ups, under the ad layer

  // The components wake here. Whatever they read on waking has to be assigned above these two
  // lines.
  managerView->SetActive(true);
  mainView->SetActive(true);
  return out;
}

// Call it once both the shell and the play screen are built. The play screen's parts are checked
// one by one, so a missing part skips its own step and not the rest.
void AdoptPlayScreen(const ShellViews& shell, const PlayScreenViews& play) {
  auto* controller = shell.viewController;
  if (!controller) return;
  engine::View* target = shell.coinTarget;

  // The bonus-word button goes into toolbar slot 6, in place of the plain one.
  auto* slot = controller->ButtonAnimationController[game::UIViewController::kBonusWordSlot];
  View* mover = slot ? slot->GetView()->Find("Mover") : nullptr;
  if (mover && play.bonusButton) {
    // The plain button goes before the new one arrives, so the search by name cannot hit the
    // adopted button.
    if (View* placeholder = mover->Find("Button")) placeholder->Destroy();
    View* button = play.bonusButton;
    button->SetParent(mover, false);
    // The button still has its play-screen layout. Anchors, pivot, position, size and scale are
    // all reset so that it fills the mover, 136 by 136, and slides with it.
    button->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    button->SetPivot({0.5f, 0.5f});
    button->SetAnchoredPosition({0, 0});
    button->SetSizeDelta(mover->Size());
    button->SetLocalScale({1, 1, 1});
    // A button that already has a Button component keeps its own handlers; adding another would
    // answer one tap twice.
    if (!button->GetComponent<engine::Button>()) {
      button->AddComponent<engine::Button>()->onClick.Add(controller, &UIViewController::CheckBonusWord);
      button->AddComponent<game::UIViewButton>();
      button->AddComponent<game::AFXButton>();
    }
    if (auto* bonus = button->GetComponent<game::BonusWordBtn>()) bonus->coinAnimationDestination = target;
  }

  // The free-coins video button plays through the toolbar, like the other play-screen buttons.
  if (play.videoIcon && !play.videoIcon->GetComponent<engine::Button>()) {
    play.videoIcon->AddComponent<engine::Button>()->onClick.Add(controller, &UIViewController::PlayRewardVideo);
    play.videoIcon->AddComponent<game::UIViewButton>();
    play.videoIcon->AddComponent<game::AFXButton>();
  }

  // One coin counter for every screen: the toolbar's. Whatever flew to the play screen's flies there.
  if (play.coinCounter) play.coinCounter->SetActive(false);
  // The comparison protects the toolbar's coin from losing its tag if the play screen was given
  // that same coin.
  if (play.coinTarget && play.coinTarget != target) play.coinTarget->SetTag("Untagged");
  if (play.root && target) {
    if (auto* coins = game::PlayerCoinManager::Instance()) coins->coinTarget = target;
    // Passing true includes inactive views, since the play screen may not be showing yet when it
    // is adopted.
    if (auto* grid = play.root->GetComponentInChildren<game::LetterGridLayout>(true)) grid->coinTarget = target;
  }
}

}  // namespace scenes
