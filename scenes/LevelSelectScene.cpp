/*
 * Builds the level selection screen as a tree of views and wires its parts into the components
 * that run it. BuildLevelSelectScreen makes the root, the background, the header card and the grid
 * panel, and stores pointers to them in the controller and in LevelSelectView. BuildLevelCell
 * supplies the cells, which are all made up front and carry no level yet. The code here fixes
 * sizes and starting states; the cells' places and contents are left to the components.
 */
#include "scenes/LevelSelectScene.h"

#include <string>

#include "game/play/OnEnableAnimation.h"
#include "game/screens/ButtonPress.h"
#include "game/screens/LevelCell.h"
#include "game/screens/LevelSelectView.h"
#include "game/screens/SelectLevelViewController.h"
#include "game/ui/GUISequenceAnimations.h"
#include "scenes/Theme.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using engine::View;
namespace t = theme;

constexpr float kCellSize = 160;
// With cells of 160, a pitch of 184 leaves 24 between neighbours. Five in a row take 4 * 184 + 160
// = 896, which fits the 980 wide grid panel.
constexpr float kCellPitch = 184;
// At five in a row this makes four rows, 3 * 184 + 160 = 712 high, inside the panel's 900.
constexpr int kMaxLevels = 20;

}  // namespace

// The cell comes back with its ring and check badge off, its lock on and no number set. It is
// centred in the parent, so several cells lie on top of each other until they are placed.
game::LevelCell* BuildLevelCell(View* parent) {
  View* slot = t::Node("LevelCell", parent, {0.5f, 0.5f}, {0, 0}, {kCellSize, kCellSize});
  auto* cell = slot->AddComponent<game::LevelCell>();

  // The ring around the next level pulses gently.
  View* ring = t::Node("Ring", slot, {0.5f, 0.5f}, {0, 0}, {kCellSize + 34, kCellSize + 34});
  auto* ringImage = t::Shape(ring, engine::ImageShape::Ring, t::kWhite);
  ringImage->SetRingWidth(8);
  auto* pulse = ring->AddComponent<game::GUIScaleSequenceAnimation>();
  pulse->PlayOnEnable = true;
  pulse->isLoop = true;
  // Two steps, out and back, make one loop. At its widest the ring reaches 194 * 1.07 / 2, about
  // 103.8 from the centre, just short of the next disc's edge at 184 - 80 = 104; a larger scale
  // would overlap it.
  pulse->allSequence = {{Vec3{1.07f, 1.07f, 1}, 0.55f}, {Vec3{1, 1, 1}, 0.55f}};
  cell->ring = ring;
  cell->ringImage = ringImage;

  View* button = t::Fill("Button", slot);
  View* shadow = t::Node("Shadow", button, {0.5f, 0.5f}, {0, -8}, {kCellSize, kCellSize});
  t::Shape(shadow, engine::ImageShape::Circle, t::kDropShadow);
  View* discView = t::Fill("Disc", button);
  // The disc is the part that takes presses; the shadow is made without that flag.
  cell->disc = t::Shape(discView, engine::ImageShape::Circle, t::kWhite, true);
  cell->button = button->AddComponent<engine::Button>();
  button->AddComponent<game::ButtonPress>();
  cell->numberText = t::Label(t::Fill("Number", discView, 10, 4, 10, 0), 66, t::kWhite, true, Color::Clear());

  View* lock = t::Node("Lock", discView, {0.5f, 0.5f}, {0, 0}, {70, 70});
  t::Picture(lock, "ui/lock", Color{1, 1, 1, 0.75f});
  cell->lockIcon = lock;

  // The badge hangs on the slot and not on the button, at the bottom right corner, 24 inwards on
  // both axes.
  View* check = t::Node("Check", slot, {1, 0}, {-24, 24}, {58, 58});
  cell->checkDisc = t::Shape(check, engine::ImageShape::Circle, t::kGold);
  t::Picture(t::Node("Icon", check, {0.5f, 0.5f}, {0, 0}, {38, 38}), "ui/check");
  cell->checkBadge = check;
  ring->SetActive(false);
  check->SetActive(false);
  return cell;
}

LevelSelectViews BuildLevelSelectScreen(View* canvas) {
  LevelSelectViews out;
  auto root = t::MakeScreenRoot(canvas, "LevelSelectScreen");
  out.root = root.view;
  // Off before the components are added, so they are not enabled while their fields are still
  // empty.
  root.view->SetActive(false);

  View* background = t::Fill("Background", root.view);
  out.background = t::Picture(background, "bg/bgi0");

  auto* controller = root.view->AddComponent<game::SelectLevelViewController>();
  controller->ViewCanvasGroup = root.group;
  controller->CanvasObject = root.view;
  controller->canvas = root.canvas;
  out.controller = controller;

  View* content = t::Fill("Content", root.view);
  auto* view = content->AddComponent<game::LevelSelectView>();
  view->background = out.background;
  view->cellPitch = kCellPitch;
  out.view = view;

  // Header card: the chapter's number, its levels and how many are done.
  View* header = t::Node("Header", content, {0.5f, 1}, {0, -300}, {920, 250});
  View* headerShadow = t::Fill("Shadow", header, 0, -12, 0, 12);
  t::RoundedPanel(headerShadow, t::kDropShadow, 50);
  View* card = t::Fill("Card", header);
  t::RoundedPanel(card, t::kPanelLight, 50);
  View* number = t::Node("Number", card, {0, 0.5f}, {140, 0}, {180, 180});
  view->headerDisc = t::RoundedPanel(number, t::kGold, 44);
  view->chapterNumberText = t::Label(t::Fill("Text", number, 0, 4, 0, 0), 96, t::kWhite, true, Color{0, 0, 0, 0.18f});
  View* range = t::Node("Range", card, {0, 0.5f}, {270, 38}, {600, 84});
  range->SetPivot({0, 0.5f});
  view->rangeText = t::Label(range, 60, t::kInk, true, Color::Clear());
  view->rangeText->SetAlignment(engine::TextAnchor::MiddleLeft);
  // The bar is placed by its centre: 270 + 210, half its width, puts its left edge at 270 under
  // the range text. It ends at 690, and the count starts at 712.
  view->progressFill = t::MakeBar(card, "Bar", {0, 0.5f}, {270 + 210, -46}, {420, 32}, t::kTrackOnWhite, t::kGold);
  View* count = t::Node("Count", card, {0, 0.5f}, {712, -46}, {170, 64});
  count->SetPivot({0, 0.5f});
  view->progressText = t::Label(count, 44, t::kInkSoft, true, Color::Clear());
  view->progressText->SetAlignment(engine::TextAnchor::MiddleLeft);
  // The animation sits on a small child of its own and acts on the whole header through target.
  auto* pop = t::Node("Pop", header, {0.5f, 0.5f}, {0, 0}, {1, 1})->AddComponent<game::OnEnableAnimation>();
  pop->kind = game::OnEnableAnimation::Kind::PopIn;
  pop->target = header;

  // The levels, on dark glass, centred in the space below the header.
  View* gridPanel = t::Node("GridPanel", content, {0.5f, 1}, {0, -480}, {980, 900});
  // Hung from its top edge. The header ends at 300 + 125 = 425, so the panel at 480 leaves a gap
  // of 55 and reaches down to 1380.
  gridPanel->SetPivot({0.5f, 1});
  t::RoundedPanel(gridPanel, t::kPanelDark, 60);
  View* grid = t::Fill("Grid", gridPanel);
  view->grid = grid;
  view->gridPanel = gridPanel;
  for (int i = 0; i < kMaxLevels; ++i) view->cells.push_back(BuildLevelCell(grid));
  return out;
}

}  // namespace scenes
