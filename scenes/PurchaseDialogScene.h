#pragma once
// The purchase question of the desktop store and the notice of a failed purchase, over everything
// in the main scene, run by game::PurchaseDialog.
//
//   scenes::BuildPurchaseDialog(canvas);   // a child of the main canvas in its own top layer

namespace engine {
class View;
}

namespace game {
class PurchaseDialog;
}

namespace scenes {

struct PurchaseDialogViews {
  engine::View* root = nullptr;
  game::PurchaseDialog* dialog = nullptr;
};

PurchaseDialogViews BuildPurchaseDialog(engine::View* canvas);

}  // namespace scenes
