/*
 * Assembles the play screen as a tree of views under one inactive root and wires the game's
 * components to each other by pointer. BuildPlayScreen passes one PlayScreenViews through the
 * section builders, which store the views they make in it for later builders to read. The order of
 * calls therefore matters: the top bar supplies the coin target for the grid, the bonus button and
 * the coin manager, and the wheel area must exist before the sections placed in it. Afterwards the
 * attached components run the screen.
 */
#include "scenes/PlayScene.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "game/audio/CoinSoundControl.h"
#include "game/audio/SoundManager.h"
#include "game/content/AccessWordDictionary.h"
#include "game/content/BackgroundControl.h"
#include "game/content/ColorConfig.h"
#include "game/content/GameInfoHolder.h"
#include "game/content/LevelData.h"
#include "game/content/WordDictionary.h"
#include "game/play/BonusWordBtn.h"
#include "game/play/CellsizeCalctor.h"
#include "game/play/CounterBadge.h"
#include "game/play/FlyBonusWordController.h"
#include "game/play/FlyWordController.h"
#include "game/play/GUILinePath.h"
#include "game/play/GameNofitication.h"
#include "game/play/GestureController.h"
#include "game/play/KeyboardPlay.h"
#include "game/play/LetterGridLayout.h"
#include "game/play/LetterTray.h"
#include "game/play/MatchedWordHandler.h"
#include "game/play/OnEnableAnimation.h"
#include "game/play/PickupLetterTextController.h"
#include "game/play/PickupedLetterHandler.h"
#include "game/play/PlayInputGate.h"
#include "game/play/PlayerCoinManager.h"
#include "game/play/PlayerCoinText.h"
#include "game/screens/ThemeTint.h"
#include "game/services/GameConfig.h"
#include "game/shell/GUIEventHandler.h"
#include "game/shell/GameController.h"
#include "game/shell/GameEventController.h"
#include "game/state/GameData.h"
#include "game/state/GameSetting.h"
#include "game/ui/ExpandView.h"
#include "game/ui/ObjectPoolSimple.h"
#include "game/ui/ScreenLayout.h"
#include "scenes/Theme.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Vec2;
using engine::View;

// The reference layout without a banner: the top bar, and the wheel area at the bottom.
using game::layout::kTopBarHeight;
constexpr float kWheelAreaHeight = game::layout::kBottomBarHeight;
// Applied to the whole wheel area about its bottom-centre pivot, so sizes and heights given inside
// it shrink too: the 640 tray comes out 624 wide on the canvas, and its centre at 390 lands at
// about 380.
constexpr float kWheelScale = 0.975f;
constexpr float kGridSideMargin = 36;
constexpr float kTraySize = 640;
// Heights inside the wheel area are measured from its bottom edge, before scaling. The 640 tray
// reaches from 70 to 710, and the 116 high picked word, centred on 790, starts at 732, which
// leaves a gap of 22.
constexpr float kTrayCentreY = 390;
constexpr float kPickedWordY = 790;
constexpr int kLinePieces = 16;  // more than the longest letter set
// With all slots in use the row still fits its 1000 width: 12 x 78 plus 11 gaps of 4 is 980. One
// more slot would need narrower slots or a wider row.
constexpr int kFlySlots = 12;    // at least the longest answer
constexpr int kLineOrder = game::GUILinePath::kRestOrder;
constexpr int kLettersOrder = 3;
constexpr int kFlyOrder = 4;
using theme::kShade;
using theme::OwnLayer;
using theme::Picture;
constexpr auto Child = theme::Node;

// The play screen's labels keep their authored size: the letters and counters must not shrink.
engine::Text* Label(View* v, int size, Color color = Color::White(), bool bold = true) {
  auto* text = theme::Label(v, size, color, bold);
  text->SetBestFit(false);
  return text;
}

// Must run before the grid and the bonus button are built, because both copy play.coinTarget,
// which is set here; built earlier, they would keep a null pointer.
void BuildTopBar(PlayScreenViews& play) {
  View* bar = View::Create("TopBar", play.root);
  bar->SetAnchors({0, 1}, {1, 1});
  bar->SetPivot({0.5f, 1});
  bar->SetSizeDelta({0, kTopBarHeight});
  play.topBar = bar;

  View* level = Child("LevelText", bar, {0.5f, 0.5f}, {0, 0}, {520, 100});
  play.levelText = Label(level, 60);
  play.levelText->SetBestFit(true);

  View* counter = Child("CoinCounter", bar, {1, 0.5f}, {-36, 0}, {280, 96});
  counter->SetPivot({1, 0.5f});
  Picture(counter, "ui/button", kShade);
  play.coinCounter = counter;
  View* icon = Child("CoinIcon", counter, {0, 0.5f}, {50, 0}, {88, 88});
  icon->SetTag("CoinTarget");
  Picture(icon, "ui/coin");
  play.coinTarget = icon;
  View* amount = View::Create("CoinText", counter);
  // The icon, 88 wide around x 50, ends at 94, so the amount starts at 100 to stay clear of it.
  amount->Stretch(100, 0, 24, 0);
  auto* text = Label(amount, 52);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetBestFit(true);
  amount->AddComponent<game::PlayerCoinText>();
}

// Reserves the space between the two bars by insets, then fills it with a cell container, a cell
// pool and the hint effect. The layout component is handed pointers to all three, so they are made
// first.
void BuildGrid(PlayScreenViews& play) {
  // A margin at the sides, so that a wide grid does not touch the screen's edges; the grid area
  // itself is laid out in it edge to edge (and around the banner by the play view).
  View* frame = View::Create("GridFrame", play.root);
  frame->Stretch(kGridSideMargin, 0, kGridSideMargin, 0);
  View* area = View::Create("GridArea", frame);
  area->SetAnchors({0, 0}, {1, 1});
  // The bottom inset is the unscaled wheel height, while the wheel area is drawn at 0.975 of it,
  // so a strip of 2.5 percent of that height stays free between the two.
  game::ExpandView::SetRect(area, 0, kTopBarHeight, 0, kWheelAreaHeight);
  play.gridArea = area;
  area->AddComponent<game::CellsizeCalctor>();

  View* container = View::Create("Container", area);
  View* pool = View::Create("CellPool", area);
  pool->SetActive(false);
  auto* cells = pool->AddComponent<game::ObjectPoolSimple>();
  cells->viewTemplate = game::LetterGridLayout::kCellTemplate;

  // The hint effect: a glow that pulses on the cell a hint uncovers.
  View* hint = Child("HintEffect", container, {0.5f, 0.5f}, {0, 0}, {158, 158});
  View* glow = View::Create("Glow", hint);
  // Negative insets push the glow 70 past the 158 cell on each side, 298 in all, so that it shows
  // around the cell.
  glow->Stretch(-70, -70, -70, -70);
  Picture(glow, "ui/glow", Color{1, 1, 0.85f, 0.95f});
  auto* pulse = glow->AddComponent<game::OnEnableAnimation>();
  pulse->kind = game::OnEnableAnimation::Kind::Pulse;
  pulse->target = glow;
  pulse->strength = 25;
  pulse->duration = 0.6f;
  hint->SetActive(false);

  auto* grid = area->AddComponent<game::LetterGridLayout>();
  grid->containerTransform = container;
  grid->objectPool = cells;
  grid->hintObjectRect = hint;
  grid->coinTarget = play.coinTarget;
}

// Builds the plate that shows the picked letters. The controller sits on the outer view, which is
// left active, while the tray inside it is switched off at the end, so the controller does not go
// off together with the picture it shows and hides.
void BuildPickedWord(PlayScreenViews& play) {
  View* display = Child("PickedWord", play.wheelArea, {0.5f, 0}, {0, kPickedWordY}, {720, 116});
  play.pickedWord = display;
  auto* controller = display->AddComponent<game::PickupLetterTextController>();

  View* tray = View::Create("Tray", display);
  tray->Stretch();
  controller->PickupLetterTray = tray;
  controller->canvasGroup = tray->AddComponent<engine::CanvasGroup>();
  controller->textBackground = Picture(tray, "ui/button");
  View* word = View::Create("Text", tray);
  word->Stretch(40, 0, 40, 0);
  controller->pickupLetterText = Label(word, 72);
  controller->pickupLetterText->SetBestFit(true);

  // The two cues carry no picture: activating one plays its animation on the tray. As children of
  // the tray they can run only while the tray itself is active, so it has to be shown first.
  View* correct = View::Create("Correct", tray);
  auto* pulse = correct->AddComponent<game::OnEnableAnimation>();
  pulse->kind = game::OnEnableAnimation::Kind::Pulse;
  pulse->target = tray;
  pulse->duration = 0.35f;
  pulse->strength = 12;
  correct->SetActive(false);
  controller->correctAnimation = correct;

  View* wrong = View::Create("Wrong", tray);
  auto* shake = wrong->AddComponent<game::OnEnableAnimation>();
  shake->kind = game::OnEnableAnimation::Kind::Shake;
  shake->target = tray;
  shake->duration = 0.4f;
  shake->strength = 22;
  wrong->SetActive(false);
  controller->wrongAnimation = wrong;
  tray->SetActive(false);
}

// The appear and disappear cues animate the body, which holds the picture, the trace line and the
// letters. The cues, the pool and the LetterTray component stay outside the body, so what happens
// to the body does not touch them.
void BuildTray(PlayScreenViews& play) {
  View* trayView = Child("Tray", play.wheelArea, {0.5f, 0}, {0, kTrayCentreY}, {kTraySize, kTraySize});
  play.tray = trayView;

  View* body = View::Create("Body", trayView);
  body->Stretch();
  body->AddComponent<engine::CanvasGroup>();
  View* picture = View::Create("TrayImage", body);
  picture->Stretch();
  auto* trayImage = Picture(picture, "ui/tray_light");

  View* line = View::Create("Line", body);
  line->Stretch();
  auto* path = line->AddComponent<game::GUILinePath>();
  for (int i = 0; i < kLinePieces; ++i) {
    View* piece = View::Create("Piece" + std::to_string(i), line);
    piece->Stretch();
    auto* renderer = piece->AddComponent<engine::LineRenderer>();
    renderer->SetWidth(26);
    renderer->SetSortingOrder(kLineOrder);
    path->LineSegment.push_back(renderer);
  }

  View* letters = View::Create("Letters", body);
  letters->Stretch();
  // Gives the letters a drawing order of their own, above the line pieces; in the screen's own
  // order they would be covered by the trace line.
  OwnLayer(letters, kLettersOrder);
  play.letters = letters;
  View* pool = View::Create("LetterPool", trayView);
  pool->SetActive(false);
  auto* letterPool = pool->AddComponent<game::ObjectPoolSimple>();
  letterPool->viewTemplate = game::LetterTray::kLetterTemplate;

  View* appear = View::Create("Appear", trayView);
  auto* popIn = appear->AddComponent<game::OnEnableAnimation>();
  popIn->kind = game::OnEnableAnimation::Kind::PopIn;
  popIn->target = body;
  popIn->duration = 0.35f;
  appear->SetActive(false);
  View* disappear = View::Create("Disappear", trayView);
  auto* popOut = disappear->AddComponent<game::OnEnableAnimation>();
  popOut->kind = game::OnEnableAnimation::Kind::PopOut;
  popOut->target = body;
  popOut->duration = 0.3f;
  disappear->SetActive(false);

  auto* tray = trayView->AddComponent<game::LetterTray>();
  tray->letterTransform = letters;
  tray->objectPool = letterPool;
  tray->appear = appear;
  tray->disappear = disappear;
  tray->trayImage = trayImage;
}

void BuildBonusButton(PlayScreenViews& play) {
  // At 432 left of the middle and 132 wide, the button spans 366 to 498 and so clears the tray,
  // whose edge is at 320.
  View* button = Child("BonusButton", play.wheelArea, {0.5f, 0}, {-432, 300}, {132, 132});
  play.bonusButton = button;
  Picture(button, "ui/circle", kShade, true);
  View* icon = Child("Icon", button, {0.5f, 0.5f}, {0, 0}, {84, 84});
  Picture(icon, "ui/bonus");
  View* badge = Child("Badge", button, {1, 1}, {-14, -14}, {58, 58});
  auto* dot = Picture(badge, "ui/circle", Color::FromBytes(0xe8, 0x4a, 0x3c));
  View* count = View::Create("Count", badge);
  count->Stretch();
  auto* text = Label(count, 34);
  text->SetOutlineColor(Color::Clear());
  // The badge and the button component below are given the same text, so one number on the dot
  // serves both.
  auto* shown = badge->AddComponent<game::CounterBadge>();
  shown->badge = dot;
  shown->counter = text;
  auto* bonus = button->AddComponent<game::BonusWordBtn>();
  bonus->bonusWordNumberText = text;
  bonus->coinTemplate = game::PlayerCoinManager::DefaultCoinTemplate;
  bonus->coinAnimationDestination = play.coinTarget;
}

// The free-coins video button, opposite the bonus-word button; the ad front shows it while a video
// is ready.
void BuildVideoIcon(PlayScreenViews& play) {
  View* button = Child("VideoIcon", play.wheelArea, {0.5f, 0}, {432, 430}, {132, 132});
  play.videoIcon = button;
  Picture(button, "ui/circle", kShade, true);
  View* icon = Child("Icon", button, {0.5f, 0.5f}, {0, 0}, {84, 84});
  Picture(icon, "ui/video");
  button->SetActive(false);
}

void BuildFlyLayer(PlayScreenViews& play) {
  // Found words leave from the picked-word display, above everything else on the screen.
  View* slots = Child("FlySlots", play.wheelArea, {0.5f, 0}, {0, kPickedWordY}, {1000, 120});
  OwnLayer(slots, kFlyOrder);
  auto* layout = slots->AddComponent<engine::LayoutGroup>();
  layout->SetSpacing(4);
  auto* fly = slots->AddComponent<game::FlyWordController>();
  fly->LayoutGroup = layout;
  for (int i = 0; i < kFlySlots; ++i) {
    // The slot is what the layout group positions; the letter is a child of its own, so it can fly
    // off without shifting its neighbours.
    View* slot = View::Create("Slot" + std::to_string(i), slots);
    slot->SetSize({78, 110});
    View* moving = View::Create("Letter", slot);
    moving->SetSize({78, 110});
    // In the theme's colour, edged in white: it shows over hidden cells of light and dark themes.
    auto* text = Label(moving, 88);
    text->SetOutlineColor(Color{1, 1, 1, 0.95f});
    auto* tint = slot->AddComponent<game::ThemeTint>();
    tint->targets.push_back({nullptr, text, 0.1f, 1});
    // The three lists are parallel: index i must give the same slot, its text and its moving view,
    // so they have to grow together.
    fly->wordContainers.push_back(slot);
    fly->wordText.push_back(text);
    fly->wordTextRect.push_back(moving);
    slot->SetActive(false);
  }

  View* bonusAnchor = Child("FlyBonusWord", play.wheelArea, {0.5f, 0}, {0, kPickedWordY}, {10, 10});
  OwnLayer(bonusAnchor, kFlyOrder);
  View* label = Child("Label", bonusAnchor, {0.5f, 0.5f}, {0, 0}, {600, 110});
  auto* flyingBonus = bonusAnchor->AddComponent<game::FlyBonusWordController>();
  flyingBonus->bonusWordText = Label(label, 70);
  flyingBonus->bonusWordRect = label;
}

}  // namespace

namespace {

// The notice bar waits above the top edge and slides down over the toolbar for a moment.
void BuildNoticeBar(PlayScreenViews& play) {
  View* bar = View::Create("NoticeBar", play.root);
  bar->SetAnchors({0.5f, 1}, {0.5f, 1});
  bar->SetPivot({0.5f, 1});
  bar->SetSizeDelta({1000, 120});
  // The bar hangs by its top edge, so at 130 above the screen's top its 120 height ends 10 above
  // it, just out of sight. A bar taller than 130 would show while it waits.
  bar->SetAnchoredPosition({0, 130});
  theme::OwnLayer(bar, 9);
  auto* body = theme::RoundedPanel(bar, theme::kWhite, 36);
  View* textView = theme::Fill("Text", bar, 30, 10, 30, 10);
  auto* text = theme::Label(textView, 50, theme::kWhite, true);
  text->SetBestFit(true);
  text->SetMinFontSize(26);
  auto* notice = bar->AddComponent<game::GameNofitication>();
  notice->rt = bar;
  notice->content = text;
  notice->img = body;
}

}  // namespace

PlayScreenViews BuildPlayScreen(View* canvas) {
  PlayScreenViews play;
  View* root = View::Create("PlayScreen", canvas);
  // Done before anything is attached, so that the components below are wired to each other before
  // the screen is first shown.
  root->SetActive(false);  // shown by the scene flow (or the stand-in)
  root->Stretch();
  root->SetTag("PlayView");
  play.root = root;
  // Each showing reloads the level's found bonus words before the bonus counter reads them.
  root->AddComponent<game::AccessWordDictionary>();

  // The hub first: its start wires the whole-run singletons in a fixed order.
  View* controllers = View::Create("PlayControllers", root);
  play.controllers = controllers;
  controllers->AddComponent<game::GameEventController>();
  controllers->AddComponent<game::GameController>();
  controllers->AddComponent<game::MatchedWordHandler>();
  controllers->AddComponent<game::PickupedLetterHandler>();
  controllers->AddComponent<game::PlayInputGate>();
  auto* gesture = controllers->AddComponent<game::GestureController>();
  controllers->AddComponent<game::KeyboardPlay>();

  BuildTopBar(play);
  BuildGrid(play);

  View* wheel = Child("WheelArea", root, {0.5f, 0}, {0, 0}, {game::layout::kReferenceWidth, kWheelAreaHeight});
  wheel->SetPivot({0.5f, 0});
  wheel->SetLocalScale({kWheelScale, kWheelScale, 1});
  play.wheelArea = wheel;
  BuildPickedWord(play);
  BuildTray(play);
  // Possible only now: the gesture controller was added with the others above, but the letter
  // layer it watches is created by BuildTray.
  gesture->targetRect = play.letters;
  BuildBonusButton(play);
  BuildVideoIcon(play);

  View* shower = Child("CoinGenerationPlace", wheel, {0.5f, 0}, {0, kTrayCentreY}, {520, 300});
  shower->SetTag("CoinGenerationPlace");
  play.coinGenerationPlace = shower;
  BuildFlyLayer(play);
  BuildNoticeBar(play);

  // The coin manager is run-long (a video watched from home pays too); the play screen gives it
  // the places of its coin shower.
  auto* coins = game::PlayerCoinManager::Instance();
  // An existing manager is reused and its places are overwritten, so they point at the screen
  // built last. Without one, it is created on the play root.
  if (!coins) coins = root->AddComponent<game::PlayerCoinManager>();
  coins->coinGeneratePlace = shower;
  coins->playViewPlace = root;
  coins->coinTemplate = game::PlayerCoinManager::DefaultCoinTemplate;
  coins->coinTarget = play.coinTarget;
  return play;
}

}  // namespace scenes
