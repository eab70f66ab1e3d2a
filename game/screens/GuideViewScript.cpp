/*
 * Reports a guide's type to the event relay when the view comes up and goes down, with announced_
 * pairing the two calls.
 */
#include "game/screens/GuideViewScript.h"

#include "game/shell/GUIEventHandler.h"
#include "game/shell/UIViewController.h"

namespace game {

void GuideViewScript::OnEnable() {
  announced_ = true;
  if (auto* relay = GUIEventHandler::Instance()) relay->GuideViewPresent(guideViewType);
  if (HidePopViewOnEnable)
    if (auto* main = UIViewController::Instance()) main->HideForegroundPopView();
}

// A destroyed view is disabled first, so this covers both.
void GuideViewScript::OnDisable() {
  // Without a matching enable before it, a disable sends no dismissal and brings no pop-up page
  // back.
  if (!announced_) return;
  announced_ = false;
  if (auto* relay = GUIEventHandler::Instance()) relay->GuideViewDismiss(guideViewType);
  if (ShowPopViewOnDisable)
    if (auto* main = UIViewController::Instance()) main->ShowForegroundPopView();
}

}  // namespace game
