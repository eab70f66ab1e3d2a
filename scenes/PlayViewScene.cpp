/*
 * Adds the running parts to a play screen that BuildPlayScreen has already made.
 * AttachPlayGameView puts the layer, the fade group, the view controller and the level view on the
 * screen's root, turns the level label into a button and adds the test panel. AttachHintPrice
 * works apart from it and finds its views by path under the hint button it is given. Both return
 * what they made, so the caller can wire it further.
 */
#include "scenes/PlayViewScene.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/play/HintPriceObject.h"
#include "game/play/LetterGridLayout.h"
#include "game/play/PlayGameView.h"
#include "game/play/TestMode.h"
#include "game/screens/ButtonPress.h"
#include "game/screens/PlayGameViewController.h"
#include "scenes/Theme.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Vec2;
using engine::View;
namespace t = theme;

void BuildTestPanel(View* root, PlayViewParts& out) {
  View* panel = t::Node("TestPanel", root, {0, 0.5f}, {24, 120}, {150, 1130});
  panel->SetPivot({0, 0.5f});
  t::OwnLayer(panel, 9);
  auto* mode = panel->AddComponent<game::TestMode>();
  out.testPanel = panel;
  out.testMode = mode;
  const std::vector<std::pair<std::string, void (game::TestMode::*)()>> controls = {
      {"+500", &game::TestMode::Add100000Coin},   {"Next", &game::TestMode::NextLevel},
      {"Prev", &game::TestMode::PreviousLevel},   {"Word", &game::TestMode::HintAWord},
      {"BG", &game::TestMode::ChangeBackground},  {"Last", &game::TestMode::UnlockToLastLevel},
      {"Ad", &game::TestMode::PlayInterisitalAD}, {"IAP", &game::TestMode::TestIAP},
      {"Hide", &game::TestMode::RemoveSelection}, {"Buy", &game::TestMode::BuyCoinPack},
      {"NoAd", &game::TestMode::BuyAdRemoval},
  };
  // Measured down from the panel's top, in steps of 100 for buttons 86 high. The eleventh row sits
  // at -1040 and ends at -1083, inside the 1130 panel; a twelfth would end at -1183 and need a
  // taller one.
  float y = -40;
  for (const auto& [label, action] : controls) {
    View* b = t::Node("Test" + label, panel, {0.5f, 1}, {0, y}, {150, 86});
    t::RoundedPanel(b, Color{0.1f, 0.1f, 0.12f, 0.72f}, 22, true);
    t::Label(t::Fill("Text", b), 36)->SetText(label);
    auto* button = b->AddComponent<engine::Button>();
    button->onClick.Add(mode, action);
    y -= 100;
  }
  mode->selection = {panel};
}

}  // namespace

PlayViewParts AttachPlayGameView(PlayScreenViews& play) {
  PlayViewParts out;
  View* root = play.root;
  auto* layer = t::OwnLayer(root, 0);
  auto* group = root->AddComponent<engine::CanvasGroup>();
  // Starts the screen fully transparent; being active is not enough to see it until this alpha is
  // raised.
  group->SetAlpha(0);

  auto* controller = root->AddComponent<game::PlayGameViewController>();
  controller->ViewCanvasGroup = group;
  controller->CanvasObject = root;
  controller->canvas = layer;
  out.controller = controller;

  View* completeLayout = t::Node("CompleteLayout", root, {0.5f, 0.5f}, {0, 0}, {1080, 1080});
  auto* view = root->AddComponent<game::PlayGameView>();
  view->letterView = play.gridArea ? play.gridArea->GetComponent<game::LetterGridLayout>() : nullptr;
  view->LevelText = play.levelText;
  view->letterTrayRect = play.wheelArea;
  view->gridLayoutRect = play.gridArea;
  view->completeLayoutRect = completeLayout;
  out.view = view;

  // The level label opens the chapter list.
  if (play.levelText) {
    // The label was built 520 wide. On a 1080 canvas the coin counter starts 224 right of the
    // middle (540 - 36 - 280), so half of 520 would overlap it, while half of 400 leaves 24 free.
    View* label = play.levelText->GetView();
    // Between the toolbar's buttons at the left and its coin counter at the right.
    label->SetSize({400, 96});
    t::RoundedPanel(label, t::kShade, 48, true);
    out.chapterButton = label->AddComponent<engine::Button>();
    label->AddComponent<game::ButtonPress>()->pressedScale = 0.96f;
    out.chapterButton->onClick.Add(view, &game::PlayGameView::SelectChapter);
  }
  BuildTestPanel(root, out);
  return out;
}

HintPriceViews AttachHintPrice(View* hintButton) {
  HintPriceViews out;
  if (!hintButton) return out;
  View* price = hintButton->Find("Price/Text");
  View* countDown = hintButton->Find("CountDown");
  View* countDownText = hintButton->Find("CountDown/Text");
  View* owner = hintButton->Find("Price");
  // With no Price view the component goes on the button itself; the price text is then null as
  // well, since its path runs through Price.
  if (!owner) owner = hintButton;
  auto* component = owner->AddComponent<game::HintPriceObject>();
  component->priceText = price ? price->GetComponent<engine::Text>() : nullptr;
  component->coundDownObject = countDown;
  component->coundDownText = countDownText ? countDownText->GetComponent<engine::Text>() : nullptr;
  out.price = component;
  out.priceText = component->priceText;
  out.countDown = countDown;
  out.countDownText = component->coundDownText;
  return out;
}

}  // namespace scenes
