/*
 * Builds the level complete screen as four parts in a column: greeting, brilliance points, chapter
 * progress and the next button. Each part starts inactive with its own pop-in, and
 * CompleteGameView receives them in order so it can reveal them. The builders share the labels out
 * among components on the way: wording that depends on the language goes to one LanguageObject,
 * the rest to the view, the progress component or the button. A tap on the button ends in
 * CompleteGameView::Continue.
 */
#include "scenes/CompleteScene.h"

#include "engine/res/Resources.h"
#include "game/content/LanguageObject.h"
#include "game/play/BrilliancePointText.h"
#include "game/play/OnEnableAnimation.h"
#include "game/play/PlayerCoinManager.h"
#include "game/screens/ButtonPress.h"
#include "game/screens/CompleteGameView.h"
#include "game/screens/CompleteLevelViewController.h"
#include "game/screens/CompletedLevelProgress.h"
#include "game/screens/NextBtn.h"
#include "scenes/ShellScene.h"
#include "scenes/Theme.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Vec2;
using engine::View;
namespace t = theme;

// Each part pops in when the screen reveals it.
View* Part(View* parent, const std::string& name, float y, Vec2 size) {
  // The animation sits on the part and targets that same part, so activating it is enough to start
  // the pop. That is why the part must be left inactive here: on an already active part there
  // would be no switch to react to.
  View* part = t::Node(name, parent, {0.5f, 0.5f}, {0, y}, size);
  part->AddComponent<engine::CanvasGroup>();
  auto* pop = part->AddComponent<game::OnEnableAnimation>();
  pop->kind = game::OnEnableAnimation::Kind::PopIn;
  pop->target = part;
  pop->duration = 0.35f;
  part->SetActive(false);
  return part;
}

// Title and level get no text here; the view holds both labels and has to fill them.
void BuildGreeting(View* part, game::CompleteGameView* view) {
  View* glow = t::Node("Glow", part, {0.5f, 1}, {0, -150}, {520, 520});
  t::Picture(glow, "ui/glow", Color{1, 0.93f, 0.6f, 0.75f});
  View* star = t::Node("Star", part, {0.5f, 1}, {0, -150}, {250, 250});
  t::Picture(star, "ui/star");
  // An empty child of the star carries the pulse and acts on its parent. It wakes with the
  // greeting and runs beside the pop-in, which acts on the whole part.
  auto* pulse = t::Node("Pulse", star, {0.5f, 0.5f}, {0, 0}, {1, 1})->AddComponent<game::OnEnableAnimation>();
  pulse->kind = game::OnEnableAnimation::Kind::Pulse;
  pulse->target = star;
  pulse->strength = 14;
  pulse->duration = 0.7f;

  View* title = t::Node("Title", part, {0.5f, 1}, {0, -345}, {980, 130});
  view->titleText = t::Label(title, 96);
  View* level = t::Node("Level", part, {0.5f, 1}, {0, -450}, {800, 86});
  view->levelText = t::Label(level, 62, Color{1, 1, 1, 0.92f});
}

// The caption's wording belongs to the LanguageObject. The number's component is given no pointer:
// it sits on the same view as the label it serves.
void BuildBrilliance(View* part, CompleteScreenViews& out, game::LanguageObject* texts) {
  View* card = t::Fill("Card", part);
  t::RoundedPanel(card, t::kPanelDark, 56);
  View* icon = t::Node("Star", card, {0.5f, 0.5f}, {-170, 0}, {130, 130});
  t::Picture(icon, "ui/star");
  View* caption = t::Node("Caption", card, {0.5f, 0.5f}, {-80, 34}, {380, 70});
  // Pivoted on the left edge, caption and number both start at -80, which is 25 to the right of
  // the star's edge at -105, however long their text is.
  caption->SetPivot({0, 0.5f});
  texts->obj_brilliance_complete = t::Label(caption, 48, Color{1, 1, 1, 0.85f});
  texts->obj_brilliance_complete->SetAlignment(engine::TextAnchor::MiddleLeft);
  View* number = t::Node("Points", card, {0.5f, 0.5f}, {-80, -36}, {380, 96});
  number->SetPivot({0, 0.5f});
  out.brillianceText = t::Label(number, 84, t::kGold);
  out.brillianceText->SetAlignment(engine::TextAnchor::MiddleLeft);
  number->AddComponent<game::BrilliancePointText>();
}

// Bar and chapter badge fill the same area and both start hidden, so the progress component has to
// activate the one that applies; with both on, the badge would cover the bar.
void BuildProgress(View* part, CompleteScreenViews& out, game::LanguageObject* texts) {
  auto* progress = part->AddComponent<game::CompletedLevelProgress>();
  out.progress = progress;

  View* bar = t::Fill("Bar", part);
  progress->progressObject = bar;
  t::RoundedPanel(bar, t::kPanelDark, 56);
  View* count = t::Node("Count", bar, {0.5f, 1}, {0, -62}, {600, 80});
  progress->seriesNameProgressText = t::Label(count, 60);
  progress->progressFillImage = t::MakeBar(bar, "Track", {0.5f, 0}, {0, 58}, {680, 46}, t::kTrack, t::kWhite);
  bar->SetActive(false);

  View* badge = t::Fill("ChapterComplete", part);
  progress->seriesCompletedObject = badge;
  t::RoundedPanel(badge, t::kGold, 56);
  View* check = t::Node("Check", badge, {0, 0.5f}, {100, 0}, {110, 110});
  t::Shape(check, engine::ImageShape::Circle, Color{1, 1, 1, 0.3f});
  t::Picture(t::Node("Icon", check, {0.5f, 0.5f}, {0, 0}, {76, 76}), "ui/check");
  View* label = t::Fill("Label", badge, 180, 0, 40, 0);
  progress->seriesCompletedText = t::Label(label, 64);
  // Two components now hold this label, the progress component and the LanguageObject, so a change
  // to how either writes it has to take the other into account.
  texts->obj_chapter_complete = progress->seriesCompletedText;
  // Being a child of the badge, this node wakes when the badge is activated, so the badge gets a
  // pop of its own even if the part around it has long been showing.
  auto* pop = t::Node("Pop", badge, {0.5f, 0.5f}, {0, 0}, {1, 1})->AddComponent<game::OnEnableAnimation>();
  pop->kind = game::OnEnableAnimation::Kind::PopIn;
  pop->target = badge;
  badge->SetActive(false);
}

// Builds the button with two faces, "Next" and "Collect", and gives NextBtn both so it can swap
// them.
void BuildNextButton(View* part, CompleteScreenViews& out, game::LanguageObject* texts, View* coinTarget) {
  const Vec2 size{640, 180};
  View* frame = t::Node("NextButton", part, {0.5f, 0.5f}, {0, 0}, size);
  View* shadow = t::Fill("Shadow", frame, 0, -12, 0, 12);
  // Half the height, 90, as the radius makes the ends full half circles.
  t::RoundedPanel(shadow, t::kDropShadow, size.y / 2);
  View* body = t::Fill("Body", frame);
  auto* bodyImage = t::RoundedPanel(body, t::kWhite, size.y / 2, true);
  auto* button = frame->AddComponent<engine::Button>();
  frame->AddComponent<game::ButtonPress>();
  out.nextButton = button;

  auto* next = frame->AddComponent<game::NextBtn>();
  out.nextBtn = next;
  next->btn = button;
  next->btnImg = bodyImage;
  // Only the prefab's name is passed, so it must be registered before coins are made;
  // BuildCompleteScreen sees to that first.
  next->coinTemplate = game::PlayerCoinManager::DefaultCoinTemplate;
  // This view belongs to the caller and is kept as a plain pointer, so it must live as long as the
  // button can send coins to it.
  next->coinTarget = coinTarget;

  // "Next": a round play badge and the label.
  View* nextLabel = t::Fill("NextLabel", body);
  next->nextTextObj = nextLabel;
  View* disc = t::Node("Icon", nextLabel, {0, 0.5f}, {90, 0}, {152, 152});
  // The disc's centre is 90 from the left, the centre of the rounded end too, so a 152 disc leaves
  // an even margin of 14 in the 180 high button.
  t::Shape(disc, engine::ImageShape::Circle, Color::FromBytes(0x2e, 0xc4, 0x6b));
  t::Picture(t::Node("Glyph", disc, {0.5f, 0.5f}, {5, 0}, {86, 86}), "ui/play");
  View* nextText = t::Fill("Text", nextLabel, 180, 0, 60, 0);
  texts->obj_next = t::Label(nextText, 76, t::kInk, true, Color::Clear());

  // "Collect 50": the coin and the reward.
  View* collect = t::Fill("CollectLabel", body);
  next->collectObj = collect;
  t::Picture(t::Node("Coin", collect, {0, 0.5f}, {90, 0}, {130, 130}), "ui/coin");
  View* collectText = t::Fill("Text", collect, 170, 0, 50, 0);
  texts->obj_collect_x = t::Label(collectText, 68, t::kInk, true, Color::Clear());
  collect->SetActive(false);

  // Draws nothing: it marks the area where the coins appear, and lies within the 640 by 180
  // button.
  View* burst = t::Node("CoinGeneratePlace", frame, {0.5f, 0.5f}, {0, 0}, {420, 160});
  next->coinGeneratePlace = burst;
}

}  // namespace

// The coin target is passed on to the next button. The root is returned inactive.
CompleteScreenViews BuildCompleteScreen(View* canvas, View* coinTarget) {
  // Registered only if the name is still free, since another scene may have done it already.
  if (!engine::Resources::HasPrefab(game::PlayerCoinManager::DefaultCoinTemplate)) RegisterCoinPrefab();
  CompleteScreenViews out;
  auto root = t::MakeScreenRoot(canvas, "CompleteScreen");
  out.root = root.view;
  root.view->SetActive(false);

  auto* controller = root.view->AddComponent<game::CompleteLevelViewController>();
  controller->ViewCanvasGroup = root.group;
  controller->CanvasObject = root.view;
  controller->canvas = root.canvas;
  out.controller = controller;
  auto* texts = root.view->AddComponent<game::LanguageObject>();

  View* column = t::Node("Content", root.view, {0.5f, 0.5f}, {0, 40}, {1080, 1600});
  auto* view = column->AddComponent<game::CompleteGameView>();
  view->controller = controller;
  out.view = view;

  // Positions are the parts' centres. The greeting spans 790 to 150, brilliance 130 to -90,
  // progress -170 to -390 and the button -490 to -710, so none overlap and all stay within the
  // column's 800 either way.
  out.parts[0] = Part(column, "Greeting", 470, {1000, 640});
  BuildGreeting(out.parts[0], view);
  out.parts[1] = Part(column, "Brilliance", 20, {780, 220});
  BuildBrilliance(out.parts[1], out, texts);
  out.parts[2] = Part(column, "Progress", -280, {780, 220});
  BuildProgress(out.parts[2], out, texts);
  out.parts[3] = Part(column, "Button", -600, {700, 220});
  BuildNextButton(out.parts[3], out, texts, coinTarget);

  // The index is the part's place in the column, greeting 0 to button 3, so reordering the parts
  // above also changes what the view finds at each index.
  for (int i = 0; i < 4; ++i) view->objects[static_cast<std::size_t>(i)] = out.parts[i];
  view->nextBtnObject = out.nextButton;
  view->nextBtn = out.nextBtn;
  out.nextButton->onClick.Add(view, &game::CompleteGameView::Continue);
  return out;
}

}  // namespace scenes
