/*
 * Builds the play screen from the current level whenever the view controller announces it, and
 * fits the wheel and grid into the height that the bars and banner leave. Start binds the lasting
 * listeners; OnEnable reopens the buttons and clears the level-completed mark. Banner notices
 * rerun only the layout, so they do not rebuild the grid. One flag, buttonCanResponse, gates the
 * chapter button, and its last writer wins, whoever closed it.
 */
#include "game/play/PlayGameView.h"

#include "engine/core/Log.h"
#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "game/content/BackgroundControl.h"
#include "game/content/GameInfoHolder.h"
#include "game/play/BonusWordBtn.h"
#include "game/play/LetterGridLayout.h"
#include "game/screens/PlayGameViewController.h"
#include "game/screens/SceneFlow.h"
#include "game/screens/ScreenTexts.h"
#include "game/shell/GUIEventHandler.h"
#include "game/shell/GameEventController.h"
#include "game/shell/GuideTypes.h"
#include "game/shell/ShellServices.h"
#include "game/state/GameData.h"
#include "game/ui/ExpandView.h"
#include "game/ui/ScaleControl.h"
#include "game/ui/ScreenLayout.h"

namespace game {

bool PlayGameView::ShouldShowBannerAD() { return ShellServices::BannerShown(); }

float PlayGameView::UIBannerAdHeight() { return ShellServices::BannerHeight(); }

void PlayGameView::OnEnable() {
  if (auto* relay = GUIEventHandler::Instance()) {
    relay->EnterPlayGameView();
    WhileEnabled(relay->onUserBuyRemoveAd.Add(this, &PlayGameView::handleBannerAdLayout));
  }
  buttonCanResponse = true;
  // Cleared on both enable and disable, so the mark does not carry over from one showing to the
  // next.
  flow::IsLevelCompletedSetToFalse();
}

void PlayGameView::OnDisable() { flow::IsLevelCompletedSetToFalse(); }

void PlayGameView::Start() {
  controller_ = PlayGameViewController::Instance();
  if (controller_) {
    ForLife(controller_->onViewWillAppear.Add(this, &PlayGameView::prepareGameView));
    ForLife(controller_->onViewWillDisAppear.Add(this, &PlayGameView::HideGrid));
  } else {
    engine::Log::Error("PlayGameView: no play view controller; levels are never prepared");
  }
  if (auto* relay = GUIEventHandler::Instance()) {
    ForLife(relay->onBannerADAboutToShow.Add(this, &PlayGameView::handleBannerAdLayout));
    ForLife(relay->testOnAdHeightChange.Add(this, &PlayGameView::handleBannerAdLayout));
    ForLife(relay->onGuideViewPresent.Add(this, &PlayGameView::OnGuideViewPresent));
    ForLife(relay->onGuideViewDismiss.Add(this, &PlayGameView::OnGuideViewDismiss));
  }
  if (auto* hub = GameEventController::Instance())
    ForLife(hub->onWordCollectCompleted.Add(this, &PlayGameView::disableButtonOnGameComplete));
}

void PlayGameView::prepareGameView() {
  SetBackgrounImage();
  // The areas are sized before LayoutLetterView fills the grid.
  handleBannerAdLayout();
  LayoutLetterView();
  SetLevelText();
  TryShowBonusWordBtn();
  if (auto* bonus = BonusWordBtn::Instance()) bonus->UpdateText();
}

void PlayGameView::SetBackgrounImage() {
  if (auto* control = BackgroundControl::Instance()) control->SetBackgrounImage();
}

void PlayGameView::handleBannerAdLayout() {
  const float r = ScaleControl::currentRatio();
  float wheelScale = kWheelScale;
  using namespace layout;
  // These starting values stand when the ratio is 1 or more and no banner shows: full bar height,
  // wheel at its base scale and position.
  float gridBottom = kBottomBarHeight;
  engine::Vec2 wheelPosition{0, 0};
  if (!ShouldShowBannerAD()) {
    if (r < 1) {
      gridBottom = BottomBarHeight(r);
      // The wheel shrinks in step with its bar: a bar at 80% of kBottomBarHeight gives 0.8 * 0.975
      // = 0.78.
      wheelScale = gridBottom / kBottomBarHeight * kWheelScale;
    }
    // The scale is a tenth larger without a banner: a ratio of 0.9 gives 0.99 here against 0.9 in
    // the other branch.
    if (completeLayoutRect) completeLayoutRect->SetLocalScale(engine::Vec3{r * 1.1f, r * 1.1f, 1});
  } else {
    const float banner = UIBannerAdHeight();
    wheelPosition = {0, banner - kBannerOverlap};
    if (r < 1) {
      // Only the bar's own share sets the wheel's scale; the banner's height is added afterwards
      // for the grid's lower edge.
      const float a = BottomBarHeight(r, banner);
      wheelScale = a / kBottomBarHeight * kWheelScale;
      gridBottom = a + banner;
    } else {
      gridBottom = banner + kBottomBarHeight;
    }
    // The wheel was raised by the banner less this overlap, so the grid's lower edge gives up the
    // same amount and the two stay aligned.
    gridBottom -= kBannerOverlap;
    if (completeLayoutRect) completeLayoutRect->SetLocalScale(engine::Vec3{r, r, 1});
  }
  if (letterTrayRect) {
    letterTrayRect->SetAnchoredPosition(wheelPosition);
    letterTrayRect->SetLocalScale(engine::Vec3{wheelScale, wheelScale, 1});
  }
  if (gridLayoutRect) {
    // Full-stretch anchors come first, so the insets that follow are measured from the parent's
    // edges.
    gridLayoutRect->SetAnchors({0, 0}, {1, 1});
    ExpandView::SetRect(gridLayoutRect, 0, kTopBarHeight, 0, gridBottom);
  }
}

void PlayGameView::LayoutLetterView() {
  auto* holder = GameInfoHolder::Instance();
  const WordLevel* level = holder ? holder->currentLevel() : nullptr;
  if (!letterView || !level) {
    engine::Log::Warning("PlayGameView: no grid or no current level to lay out");
    return;
  }
  letterView->SetSubviewLayout(*level);
  letterView->ShowLetterGridWithAnimation();
}

void PlayGameView::SetLevelText() {
  auto* holder = GameInfoHolder::Instance();
  const WordLevel* level = holder ? holder->currentLevel() : nullptr;
  if (LevelText && level) LevelText->SetText(ScreenTexts::LevelCaption(level->order));
}

void PlayGameView::TryShowBonusWordBtn() {
  auto* data = GameData::Instance();
  // This can only show the button, when the stored list has at least one word; an empty list
  // leaves it as it was.
  if (data && !GameData::stringToList(data->BonusDictionaryWordString()).empty()) flow::ShowBonusWordBtn();
}

void PlayGameView::SelectChapter() {
  if (buttonCanResponse) flow::SwitchToSelectChapterScene();
}

void PlayGameView::GameCompleted() { flow::SwitchToCompleteGameScene(); }

void PlayGameView::DisableButtonFor(float delay) {
  buttonCanResponse = false;
  // The flag is set back by a delayed call; a guide leaving or the view being enabled can reopen
  // the buttons sooner.
  Invoke("EnableButton", delay, [this] { EnableButton(); });
}

void PlayGameView::EnableButton() { buttonCanResponse = true; }

void PlayGameView::disableButtonOnGameComplete() { buttonCanResponse = false; }

void PlayGameView::OpenDictionary() {
  // The toolbar's dictionary action, which does nothing.
}

void PlayGameView::OnGuideViewPresent(const std::string&) { buttonCanResponse = false; }

void PlayGameView::OnGuideViewDismiss(const std::string& type) {
  // The first guide hands over to the next one at once; the buttons wait for that.
  if (type != GuideType::FirstEnterGame1) buttonCanResponse = true;
}

void PlayGameView::HideGrid() {
  if (letterView) letterView->HideLetterGridWithAnimation();
}

}  // namespace game
