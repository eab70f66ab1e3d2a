/*
 * Builds the chapter selection screen and the cards its list is made of. The root is switched off
 * at once, then filled from back to front: picture, dimming, scrolling list, header. The list
 * component gets the scroller, the content view and a function that calls BuildChapterCell, so
 * cards are made on its demand and not here. A tint component holds the background and the
 * header's disc, the parts that follow the theme.
 */
#include "scenes/ChapterSelectScene.h"

#include "game/screens/ButtonPress.h"
#include "game/screens/ChapterCell.h"
#include "game/screens/ChapterListView.h"
#include "game/screens/SelectChapterViewController.h"
#include "game/screens/ThemeTint.h"
#include "game/screens/VerticalScroller.h"
#include "game/ui/ScreenLayout.h"
#include "scenes/Theme.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Vec2;
using engine::View;
namespace t = theme;

constexpr float kCardWidth = 920;
constexpr float kCardHeight = 200;
constexpr float kToolbarHeight = game::layout::kTopBarHeight;  // the main view's top bar lies over the header's top
constexpr float kHeaderHeight = 330;

}  // namespace

// Builds a card with its parts stored in the cell, but without texts or state. The tick, play and
// lock marks are all still active on return, so the cell has to be given its chapter before it is
// shown.
game::ChapterCell* BuildChapterCell(View* parent) {
  View* card = t::Node("ChapterCard", parent, {0.5f, 1}, {0, 0}, {kCardWidth, kCardHeight});
  // With the pivot on the top edge, a card's position is where it starts, whatever its height.
  card->SetPivot({0.5f, 1});
  auto* cell = card->AddComponent<game::ChapterCell>();
  cell->group = card->AddComponent<engine::CanvasGroup>();

  View* shadow = t::Fill("Shadow", card, 0, -10, 0, 10);
  t::RoundedPanel(shadow, t::kDropShadow, 44);
  View* body = t::Fill("Body", card);
  cell->panel = t::RoundedPanel(body, t::kPanelLight, 44, true);
  cell->button = card->AddComponent<engine::Button>();
  // Button and press effect sit on the card, not on the body, so shadow and body shrink together.
  // At 0.97 the 920 wide card goes to about 892.
  card->AddComponent<game::ButtonPress>()->pressedScale = 0.97f;

  View* number = t::Node("Number", body, {0, 0.5f}, {110, 0}, {150, 150});
  cell->numberDisc = t::RoundedPanel(number, t::kGold, 36);
  cell->numberText = t::Label(t::Fill("Text", number, 0, 4, 0, 0), 76, t::kWhite, true, Color{0, 0, 0, 0.18f});

  View* range = t::Node("Range", body, {0, 0.5f}, {220, 30}, {480, 70});
  range->SetPivot({0, 0.5f});
  cell->rangeText = t::Label(range, 50, t::kInk, true, Color::Clear());
  cell->rangeText->SetAlignment(engine::TextAnchor::MiddleLeft);
  // The bar is placed by its centre, so 220 + 170 (half of 340) puts its left end at 220, in line
  // with the range text above. It ends at 560, and the count starts 20 further on.
  cell->progressFill = t::MakeBar(body, "Bar", {0, 0.5f}, {220 + 170, -40}, {340, 28}, t::kTrackOnWhite, t::kGold);
  View* count = t::Node("Count", body, {0, 0.5f}, {580, -40}, {140, 60});
  count->SetPivot({0, 0.5f});
  cell->progressText = t::Label(count, 40, t::kInkSoft, true, Color::Clear());
  cell->progressText->SetAlignment(engine::TextAnchor::MiddleLeft);

  // The state mark at the right: a tick when done, a play mark for the chapter in progress, a lock.
  View* done = t::Node("Done", body, {1, 0.5f}, {-100, 0}, {110, 110});
  // The three marks share one position, so only one of them should be active at a time. The cell
  // also gets the discs of the tick and play marks, so it can recolour them; the lock's disc keeps
  // its grey.
  cell->finishedDisc = t::Shape(done, engine::ImageShape::Circle, t::kGold);
  t::Picture(t::Node("Icon", done, {0.5f, 0.5f}, {0, 0}, {70, 70}), "ui/check");
  cell->finishedIcon = done;
  View* current = t::Node("Current", body, {1, 0.5f}, {-100, 0}, {110, 110});
  cell->currentDisc = t::Shape(current, engine::ImageShape::Circle, t::kGold);
  t::Picture(t::Node("Icon", current, {0.5f, 0.5f}, {5, 0}, {62, 62}), "ui/play");
  cell->currentIcon = current;
  View* lock = t::Node("Lock", body, {1, 0.5f}, {-100, 0}, {110, 110});
  t::Shape(lock, engine::ImageShape::Circle, Color{0.13f, 0.14f, 0.21f, 0.12f});
  t::Picture(t::Node("Icon", lock, {0.5f, 0.5f}, {0, 0}, {64, 64}), "ui/lock", t::kInkSoft);
  cell->lockedIcon = lock;
  return cell;
}

// Returns the views the caller needs to register the screen and drive it. The root is still
// inactive then.
ChapterSelectViews BuildChapterSelectScreen(View* canvas) {
  ChapterSelectViews out;
  auto root = t::MakeScreenRoot(canvas, "ChapterSelectScreen");
  out.root = root.view;
  root.view->SetActive(false);

  View* background = t::Fill("Background", root.view);
  out.background = t::Picture(background, "bg/bgi0");
  t::Shape(t::Fill("Dim", root.view), engine::ImageShape::Rect, Color{0, 0, 0, 0.18f});
  auto* tint = root.view->AddComponent<game::ThemeTint>();
  tint->backgroundPicture = out.background;

  auto* controller = root.view->AddComponent<game::SelectChapterViewController>();
  controller->ViewCanvasGroup = root.group;
  controller->CanvasObject = root.view;
  controller->canvas = root.canvas;
  out.controller = controller;

  // The list scrolls between the header and the toolbar's band.
  View* viewport = t::Fill("Viewport", root.view, 0, 0, 0, kHeaderHeight - 30);
  // The viewport draws nothing itself, so it needs a hit shape for a drag that starts between two
  // cards to be felt. Its top inset of 300 lets it reach 30 units under the 330 high header, which
  // hides the edge where cards are cut off.
  viewport->AddComponent<engine::HitShape>();
  View* content = t::Node("Content", viewport, {0.5f, 1}, {0, 0}, {1080, 100});
  // Pinned by its top edge, the content grows downwards when its height changes, and the first
  // card stays at the top.
  content->SetPivot({0.5f, 1});
  auto* scroller = viewport->AddComponent<game::VerticalScroller>();
  scroller->viewport = viewport;
  scroller->content = content;
  out.scroller = scroller;

  auto* list = viewport->AddComponent<game::ChapterListView>();
  list->scroller = scroller;
  list->content = content;
  // Must be the height BuildChapterCell gives a card, hence the shared constant; otherwise cards
  // overlap or drift apart. With the spacing, one card takes 230 units.
  list->cellHeight = kCardHeight;
  list->spacing = 30;
  list->padding = 40;
  list->makeCell = [](View* parent) { return BuildChapterCell(parent); };
  out.list = list;

  // The header lies over the list's top edge, so cards slide under it.
  View* header = t::Node("Header", root.view, {0.5f, 1}, {0, 0}, {1080, kHeaderHeight});
  header->SetPivot({0.5f, 1});
  View* glass = t::Fill("Glass", header);
  // Takes taps, so a card that has slid under the header cannot be opened through it.
  t::Shape(glass, engine::ImageShape::Rect, Color{0.05f, 0.06f, 0.1f, 0.78f}, true);
  // The player's own next level, one tap away.
  View* badge = t::Node("Badge", header, {0.5f, 0}, {0, (kHeaderHeight - kToolbarHeight) / 2}, {560, 120});
  // The badge's offset centres it in the part of the header below the main view's top bar. With a
  // bar of 130, for example, 200 units stay free and the centre lies 100 above the header's lower
  // edge.
  t::RoundedPanel(badge, t::kWhite, 60, true);
  out.playNext = badge->AddComponent<engine::Button>();
  badge->AddComponent<game::ButtonPress>();
  // PlayNextLevel is static, so the handler captures nothing and does not depend on the list's
  // lifetime.
  out.playNext->onClick.Add([] { game::ChapterListView::PlayNextLevel(); });
  View* icon = t::Node("Icon", badge, {0, 0.5f}, {60, 0}, {96, 96});
  auto* disc = t::Shape(icon, engine::ImageShape::Circle, t::kGold);
  tint->targets.push_back({disc, nullptr, 0, 1});
  t::Picture(t::Node("Glyph", icon, {0.5f, 0.5f}, {3, 0}, {56, 56}), "ui/play");
  out.headerText = t::Label(t::Fill("Text", badge, 120, 0, 40, 0), 58, t::kInk, true, Color::Clear());
  // The list holds the same text that is returned to the caller, so it can name the next level
  // when the player's progress changes.
  list->headerText = out.headerText;
  return out;
}

}  // namespace scenes
