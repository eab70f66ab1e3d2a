/*
 * Builds the hidden bonus word page inside the holder the shell provides and registers the prefab
 * its word chips are made from. The page controller gets the dimming layer, the words container,
 * the prefab's name and a show and a hide cue; it is then published through the shell's view
 * controller. Chips are not created here: the controller has the name and the container to make
 * them with.
 */
#include "scenes/BonusWordListScene.h"

#include "engine/draw/Drawables.h"
#include "engine/res/Resources.h"
#include "engine/scene/View.h"
#include "game/screens/BonusDictionaryItem.h"
#include "game/screens/BonusDictionaryViewController.h"
#include "game/shell/UIViewController.h"
#include "scenes/PopupCard.h"
#include "scenes/ShellScene.h"
#include "scenes/Theme.h"

namespace scenes {
namespace {

namespace t = theme;
using engine::Color;
using engine::View;

const Color kWordChip{0.13f, 0.14f, 0.21f, 0.07f};

// Does nothing when the name is already registered, so building the page again is harmless.
void RegisterItemPrefab() {
  if (engine::Resources::HasPrefab(kBonusWordItemPrefab)) return;
  engine::Resources::RegisterPrefab(kBonusWordItemPrefab, [](View* parent) {
    View* v = View::Create("BonusWordItem", parent);
    v->SetSizeDelta({240, 96});
    t::RoundedPanel(v, kWordChip, 28, true);
    auto* item = v->AddComponent<game::BonusDictionaryItem>();
    item->WordText = t::Label(t::Fill("Word", v, 12, 6, 12, 6), 52, t::kInk, true, Color::Clear());
    v->AddComponent<engine::Button>()->onClick.Add(item, &game::BonusDictionaryItem::checkDetail);
    return v;
  });
}

}  // namespace

// Without a holder or a view controller nothing is built and each returned pointer is null, so
// check them before use.
BonusWordListViews BuildBonusWordList(const ShellViews& shell) {
  BonusWordListViews out;
  View* holder = shell.pages.bonusWordDictionary;
  if (!holder || !shell.viewController) return out;
  RegisterItemPrefab();

  View* root = t::Fill("BonusWordList", holder);
  root->SetActive(false);
  root->AddComponent<engine::CanvasGroup>();

  View* shadow = t::Fill("Shadow", root);
  // Starts at zero alpha but already takes taps, which keeps them from the screen behind once the
  // page is active.
  auto* shade = t::Shape(shadow, engine::ImageShape::Rect, {0.02f, 0.03f, 0.06f, 0}, true);

  View* card = t::Node("Card", root, {0.5f, 0.5f}, {0, 60}, {940, 1320});
  t::DropShadow(card, 48);
  t::RoundedPanel(card, t::kCardPaper, 48, true);
  View* icon = t::Node("Icon", card, {0.5f, 1}, {0, -110}, {150, 150});
  t::Picture(icon, "ui/bonus", t::kGold);
  // The top inset of 220 clears the icon, which ends 185 below the card's edge. The remaining
  // width of 860 has room for three 240 wide chips and their gaps.
  View* words = t::Fill("Words", card, 40, 60, 40, 220);

  auto close =
      t::MakeRoundButton(card, "CloseButton", {1, 1}, {-20, -20}, 110, "ui/close", {0.13f, 0.14f, 0.21f, 0.55f});
  auto* page = root->AddComponent<game::BonusDictionaryViewController>();
  close.button->onClick.Add(page, &game::BonusDictionaryViewController::CloseByButton);

  page->backgroundShadow = shade;
  page->wordItemTransform = words;
  page->itemTemplate = kBonusWordItemPrefab;
  page->showAnimationObj = MakePopupCue("Show", root, card, true);
  page->hideAnimationObj = MakePopupCue("Hide", root, card, false);
  shell.viewController->BonusWordDictionaryPage = root;

  out.root = root;
  out.page = page;
  out.closeButton = close.view;
  out.words = words;
  return out;
}

}  // namespace scenes
