/*
 * Builds the small views that play creates at run time, a letter cell, a wheel letter and a coin,
 * and registers their builders as prefabs. Each builder takes a parent and returns a finished
 * view, and is registered under the template name held by the class that goes with it. The
 * components on the cell and the wheel letter get pointers to their parts, and the parts that show
 * only at times start inactive.
 */
#include "scenes/PlayPrefabs.h"

#include "engine/draw/Drawables.h"
#include "engine/res/Resources.h"
#include "engine/scene/View.h"
#include "game/play/GameLetterGridCell.h"
#include "game/play/LetterGridLayout.h"
#include "game/play/LetterTray.h"
#include "game/play/OnEnableAnimation.h"
#include "game/play/PlayerCoinManager.h"
#include "game/play/WordGestureReceiver.h"
#include "scenes/Theme.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Vec2;
using engine::View;

using theme::Picture;

}  // namespace

// The visuals lie under the inner view, while the button is its sibling on the root. Fading or
// shaking the inner view therefore leaves the press area where it is.
View* BuildLetterCell(View* parent) {
  const float size = game::GameLetterGridCell::kDesignSize;
  View* root = View::Create("LetterCell", parent);
  root->SetSize({size, size});
  root->SetPivot({0, 1});  // the layout places top-left corners
  auto* cell = root->AddComponent<game::GameLetterGridCell>();

  View* inner = View::Create("View", root);
  inner->Stretch();
  cell->viewRect = inner;
  cell->viewCanvas = inner->AddComponent<engine::CanvasGroup>();

  View* grid = View::Create("Grid", inner);
  grid->Stretch();
  // Tinted with the component's own colour, so the component has to be added before this picture
  // is made.
  cell->GridImage = Picture(grid, "ui/cell", cell->originColor);

  View* frame = View::Create("Frame", inner);
  // The negative inset lets the frame reach 6 beyond the cell on each side.
  frame->Stretch(-6, -6, -6, -6);
  cell->TipsFrameImage = Picture(frame, "ui/cell_frame");
  frame->SetActive(false);

  View* letter = View::Create("Letter", inner);
  letter->Stretch();
  auto* text = letter->AddComponent<engine::Text>();
  text->SetFontSize(104);
  text->SetBold(true);
  text->SetColor(Color::White());
  cell->LetterText = text;
  letter->SetActive(false);

  View* star = View::Create("Star", inner);
  star->SetAnchors({1, 1}, {1, 1});
  star->SetSize({64, 64});
  // The star's centre lies 22 inside the top right corner. With half its size being 32, it sticks
  // out 10 past the cell's edges.
  star->SetAnchoredPosition({-22, -22});
  cell->StarBonusImage = Picture(star, "ui/star");
  // A layer of its own lets the star be sorted apart from the cell it belongs to.
  auto* starLayer = star->AddComponent<engine::Canvas>();
  starLayer->SetOverrideSorting(true);
  starLayer->SetSortingOrder(game::GameLetterGridCell::kStarRestOrder);
  star->SetActive(false);

  View* shake = View::Create("Shake", inner);
  shake->Stretch();
  auto* shakeAnimation = shake->AddComponent<game::OnEnableAnimation>();
  shakeAnimation->kind = game::OnEnableAnimation::Kind::Shake;
  // The component sits on the shake object but moves its parent, the inner view. Switching the
  // shake object on plays the animation, which is why it starts off.
  shakeAnimation->target = inner;
  shakeAnimation->duration = 0.36f;
  shakeAnimation->strength = 16;
  cell->shakeAnimationObject = shake;
  shake->SetActive(false);

  View* button = View::Create("Button", root);
  button->Stretch();
  auto* hit = button->AddComponent<engine::HitShape>();
  // The hit shape and the button both start off, so a cell takes no presses until both are turned
  // on.
  hit->SetEnabled(false);
  cell->btn = button->AddComponent<engine::Button>();
  cell->btn->SetInteractable(false);
  return root;
}

View* BuildWheelLetter(View* parent) {
  View* root = View::Create("WheelLetter", parent);
  root->SetSize({150, 150});
  auto* hit = root->AddComponent<engine::HitShape>();
  hit->SetKind(engine::HitShapeKind::Circle);
  // Smaller than the view's half size of 75, so the outer 7 do not react to a touch.
  hit->SetRadius(68);
  auto* receiver = root->AddComponent<game::WordGestureReceiver>();
  receiver->self = root;

  View* highlight = View::Create("Highlight", root);
  // The inset of 4 makes the disc 142 across, slightly wider than the touch circle's 136.
  highlight->Stretch(4, 4, 4, 4);
  auto* disc = Picture(highlight, "ui/circle");
  disc->SetShape(engine::ImageShape::Sprite);
  receiver->wordBackground = disc;
  highlight->SetActive(false);

  View* label = View::Create("Text", root);
  label->Stretch();
  auto* text = label->AddComponent<engine::Text>();
  text->SetFontSize(98);
  text->SetBold(true);
  text->SetColor(Color::Black());
  receiver->letterText = text;
  return root;
}

// Just a picture, with no behaviour or hit area of its own.
View* BuildCoin(View* parent) {
  View* root = View::Create("Coin", parent);
  root->SetSize({90, 90});
  Picture(root, "ui/coin");
  return root;
}

// Stores the builders and makes no views. It must run before the first request for one of these
// templates, and BuildMainScene calls it ahead of everything it builds.
void RegisterPlayPrefabs() {
  engine::Resources::RegisterPrefab(game::LetterGridLayout::kCellTemplate, BuildLetterCell);
  engine::Resources::RegisterPrefab(game::LetterTray::kLetterTemplate, BuildWheelLetter);
  engine::Resources::RegisterPrefab(game::PlayerCoinManager::DefaultCoinTemplate, BuildCoin);
}

}  // namespace scenes
