/*
 * Runs the home screen's appearance and departure. On appearing, it picks the background anew and
 * replays the entrance of the listed views, and a payout of coins still owed is scheduled for when
 * the fade-in time has passed. On leaving, the same views are switched off and the event relay is
 * told.
 */
#include "game/screens/HomeViewController.h"

#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "game/content/BackgroundControl.h"
#include "game/screens/SceneFlow.h"
#include "game/screens/ScreenFade.h"
#include "game/shell/GUIEventHandler.h"
#include "game/shell/UIViewController.h"
#include "game/state/GameData.h"
#include "game/state/PendingRewards.h"

namespace game {

void HomeViewController::Awake() {
  ScreenViewController<HomeViewController>::Awake();
  // ViewWillAppear schedules the payout by this name, so the two strings must stay the same.
  RegisterInvoke("PayPendingRewards", [this] { PayPendingRewards(); });
}

void HomeViewController::Start() {
  setHomeBackground();
  flow::ScheduleTryShowPopupViewOnLaunch(kLaunchPopupDelay);
}

void HomeViewController::setHomeBackground() {
  if (!bgimg) return;
  bgimg->SetColor(engine::Color::White());
  bgimg->SetPicture(BackgroundControl::BackgroundPictureForLevel(GameData::TryGetLastPlayingLevelOrder()));
}

void HomeViewController::ViewWillAppear() {
  FadeInAndAnnounce(0, [this] {
    flow::HideBackgroundCanvas();
    // The level may have moved on since the last showing, so the picture is not kept from Start.
    setHomeBackground();
    // Hiding and showing again replays each view's entrance.
    for (auto* view : waitForPresentObjects)
      if (view) {
        view->SetActive(false);
        view->SetActive(true);
      }
  });
  // Coins a level earned on a level-complete screen the game was closed on, once it is in view.
  if (PendingRewards::Any()) Invoke("PayPendingRewards", fadeInDuration);
}

void HomeViewController::PayPendingRewards() {
  // PayAll does the paying whether or not there is a toolbar; only the coin flight needs one, and
  // it is skipped when nothing was paid.
  if (PendingRewards::PayAll() <= 0) return;
  if (auto* toolbar = UIViewController::Instance()) toolbar->PlayCoinAnimation();
}

void HomeViewController::ViewWillDisappear() {
  FadeOutAndAnnounce([this] {
    for (auto* view : waitForPresentObjects)
      if (view) view->SetActive(false);
    if (!waitForPresentObjects.empty() && waitForPresentObjects.front())
      if (auto* image = waitForPresentObjects.front()->GetComponent<engine::Image>()) image->SetAlpha(0);
  });
  if (auto* relay = GUIEventHandler::Instance()) relay->HomeViewWillDisappear();
}

void HomeViewController::ResetCanvasGroupAlpha() {
  if (ViewCanvasGroup) ViewCanvasGroup->SetAlpha(1);
}

}  // namespace game
