/*
 * Offers a rewarded video and holds the page open until its outcome is known. ShowVideo sets
 * didClose and didShowVideo: the first makes the ordinary close paths refuse, the second lets the
 * outcome handlers react. A completed video starts the coins and a timed CloseAnyway, an
 * interrupted one closes at once. CloseAnyway skips the didClose test and goes to BeginClose,
 * where closing_ makes sure the close runs once per opening.
 */
#include "game/screens/RewardVideoFreeCoinView.h"

#include "engine/core/Log.h"
#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "engine/text/TextShaper.h"
#include "game/content/BackgroundControl.h"
#include "game/content/NumberFormat.h"
#include "game/monetization/AdController.h"
#include "game/play/FlightPath.h"
#include "game/screens/ScreenTexts.h"
#include "game/services/GameConfig.h"
#include "game/shell/GUIEventHandler.h"
#include "game/shell/UIViewController.h"
#include "game/state/GameData.h"

namespace game {
namespace {

// Without a configuration the reward is 0, for which CoinIconX gives no position.
float VideoReward() { return GameConfig::Instance() ? GameConfig::Instance()->VideoRewardCoins : 0.f; }

}  // namespace

RewardVideoFreeCoinView::RewardVideoFreeCoinView() {
  RegisterInvoke("CloseAnyway", [this] { CloseAnyway(); });
}

std::string RewardVideoFreeCoinView::Message(float reward) {
  const std::string number = ShortestNumber(reward);
  if (BackgroundControl::is_ar_language) {
    // The search runs on shaped text, so the placeholder must be shaped too; its raw letters might
    // not match the shaped forms.
    const std::string shaped = engine::TextShaper::Shape(GameData::language_video_coins);
    const std::string placeholder = engine::TextShaper::Shape(ArabicNumberPlaceholder);
    if (shaped.find(placeholder) != std::string::npos) return ScreenTexts::ReplaceAll(shaped, placeholder, number);
    // A text without the placeholder gets the number beside it, as every Arabic text does.
    return number + " " + shaped;
  }
  return ScreenTexts::WithNumber(GameData::language_video_coins, number);
}

// Picks the x by the number of digits, as a wider number needs the icon elsewhere. A reward of 25
// is not below 10 but is below 100, giving -18; exactly 10 gives -18 as well.
std::optional<float> RewardVideoFreeCoinView::CoinIconX(float reward) {
  struct Step {
    float below;
    float x;
  };
  static constexpr Step steps[] = {{10, -35}, {100, -18}, {1000, 0}, {10000, 16}, {100000, 33}, {1000000, 51}};
  // Written as a negation so that a NaN reward is turned away along with zero and negatives.
  if (!(reward > 0)) return std::nullopt;
  for (const auto& s : steps)
    if (reward < s.below) return s.x;
  return std::nullopt;
}

void RewardVideoFreeCoinView::OnEnable() {
  // A handler set in the scene data is kept; the lookup fills in an empty one.
  if (!closeViewHandler) closeViewHandler = GetView()->GetComponent<ICloseView>();
  // The view can be opened again, so the flags of the previous visit are cleared before anything
  // can read them.
  didClose = false;
  didShowVideo = false;
  closing_ = false;
  noVideo_ = false;
  SetTexts();
  if (auto* ui = UIViewController::Instance()) ui->PushViewToPresendingStack(GetView());
  if (auto* relay = GUIEventHandler::Instance()) {
    WhileEnabled(relay->onRewardVideoCompleted.Add(this, &RewardVideoFreeCoinView::OnVideoCompleted));
    WhileEnabled(relay->onRewardVideoInterrupted.Add(this, &RewardVideoFreeCoinView::OnVideoInterrupted));
  }
}

void RewardVideoFreeCoinView::OnDisable() {
  // A close still pending from this visit must not shut the page after it is reopened.
  CancelInvoke("CloseAnyway");
  if (auto* ui = UIViewController::Instance()) ui->RemovePageEntries(GetView());
}

void RewardVideoFreeCoinView::SetTexts() {
  const float reward = VideoReward();
  if (msg) {
    msg->SetText(Message(reward));
    // Shaped text is in display order: wrapped, its lines would come out last first. One line, fitted.
    if (BackgroundControl::is_ar_language) msg->SetWrap(false);
  }
  if (btntxt) btntxt->SetText(ScreenTexts::Localized(GameData::language_watch));
  if (amountText) amountText->SetText("+" + ShortestNumber(reward));
  if (watchButton) watchButton->SetInteractable(true);
  if (coinRect)
    if (auto x = CoinIconX(reward)) coinRect->SetAnchoredPosition({*x, CoinIconY});
}

void RewardVideoFreeCoinView::ShowVideo() {
  // One video per opening: a second tap while the first is on its way does nothing.
  if (didShowVideo || closing_) return;
  auto* ads = AdController::Instance();
  if (!ads || !ads->rewardVideoReady()) {
    // Nothing would start: say so, and the page stays closable.
    engine::Log::Info("Reward:novideo");
    // Neither didClose nor didShowVideo is set on this path, so the page can still be closed and a
    // later tap tries again.
    noVideo_ = true;
    if (msg) msg->SetText(ScreenTexts::Localized(GameData::language_no_video));
    return;
  }
  // Both flags are set before the call, so an outcome reported from inside it is still taken as
  // this page's own.
  didClose = true;
  didShowVideo = true;
  ads->TryShowRewardVideo();
}

// The close goes through the page stack when there is one; CloseView is the direct route without
// it.
void RewardVideoFreeCoinView::close() {
  if (didClose) return;
  if (auto* ui = UIViewController::Instance())
    ui->ClosePage(GetView());
  else
    CloseView();
}

void RewardVideoFreeCoinView::CloseView() {
  if (didClose) {
    // Waiting for the video's outcome: the page stays, and stays listed (the stack has just taken
    // it off).
    auto* ui = UIViewController::Instance();
    // A page that is closing or already inactive must not be listed again.
    if (ui && !closing_ && GetView()->ActiveSelf()) {
      bool listed = false;
      for (auto* v : ui->currentPresendingViewObjectStack) listed = listed || v == GetView();
      // Pushed back only if absent, as a direct call to CloseView may find the page still listed
      // and would add a duplicate.
      if (!listed) ui->PushViewToPresendingStack(GetView());
    }
    return;
  }
  didClose = true;
  BeginClose();
}

void RewardVideoFreeCoinView::BeginClose() {
  if (closing_) return;
  // Set before the stack and the handler are called, so a call that comes back here from either of
  // them ends at the test above.
  closing_ = true;
  if (auto* ui = UIViewController::Instance()) ui->RemovePageEntries(GetView());
  // The handler takes over the closing, including when the view goes inactive; without one the
  // view is switched off at once.
  if (closeViewHandler)
    closeViewHandler->CloseView();
  else
    GetView()->SetActive(false);
}

void RewardVideoFreeCoinView::OnVideoCompleted() {
  // The relay's notice is shared, so a video that this page did not ask for is ignored.
  if (didShowVideo) PlayCoinAnimation();
}

void RewardVideoFreeCoinView::OnVideoInterrupted() {
  if (didShowVideo) CloseAnyway();
}

void RewardVideoFreeCoinView::PlayCoinAnimation() {
  engine::Log::Info("Reward:findcoin");
  auto* world = engine::World::Current();
  engine::View* target = world ? world->FindWithTag("CoinTarget") : nullptr;
  // The page's own view stands in as the coins' parent when selfTranfsorm is empty.
  FlightPath::CoinShower(selfTranfsorm ? selfTranfsorm : GetView(), coinGeneratePlace, target, coinTemplate,
                         FlyingCoins, CoinFlightSeconds);
  engine::Log::Info("Reward:endanim");
  // The wait of 0.75 seconds outlasts the 0.5 given to the coin flight, so the page is not closed
  // under the coins midway.
  Invoke("CloseAnyway", CloseAfterAnimation);
}

void RewardVideoFreeCoinView::CloseAnyway() {
  engine::Log::Info("Reward:closedialog");
  BeginClose();
}

}  // namespace game
