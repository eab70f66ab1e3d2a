/*
 * Runs the daily gift page as a small state machine in stage_: Picking, Opening, Revealed, perhaps
 * WaitingForVideo, then Paid, Closing and Hidden. OnEnable settles the prize before anything is
 * shown; the boxes' events carry the page to the reveal, and the collect or video button pays
 * through DailyRewardRecord. Handlers and late callbacks check the stage first, so a tap or tween
 * that arrives out of turn does nothing. A video's answer is tracked apart from the stage in
 * videoPending_, because it may come after the page has closed.
 */
#include "game/screens/DailyRewardViewController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "game/audio/SoundKey.h"
#include "game/content/NumberFormat.h"
#include "game/monetization/AdController.h"
#include "game/play/FlightPath.h"
#include "game/play/PlaySounds.h"
#include "game/screens/DailyRewardBox.h"
#include "game/screens/ScreenTexts.h"
#include "game/shell/GUIEventHandler.h"
#include "game/shell/UIViewController.h"
#include "game/state/DailyRewardRecord.h"
#include "game/state/GameData.h"
#include "game/ui/GUIBezierPathTool.h"

namespace game {

namespace {
// A weight below 0 counts as 0: it can neither win nor shift the others' bounds backwards. A
// prize of no count (or a negative one, which would take coins) is broken data and never wins.
float Weight(const DailyRewardItem& item) { return item.count > 0 && item.prob > 0 ? item.prob : 0.f; }
}  // namespace

// Picks an entry by weight, with r expected from 0 up to but not including DrawSteps. With 1000
// steps, weights 3 and 1 give the bounds 750 and 1000, so r = 749 wins entry 0 and r = 750 entry
// 1. The result is empty when no entry can win.
std::optional<std::size_t> DailyRewardViewController::calculateDailyReward(const std::vector<DailyRewardItem>& table,
                                                                           int r) {
  // Bounds in float, as the weights are: 0.6 of 1 is the bound 600, not a hair above it.
  float sum = 0;
  for (const auto& item : table) sum += Weight(item);
  // With no usable weight there is nothing to draw, and the division by sum below would be by
  // zero.
  if (!(sum > 0)) return std::nullopt;
  float running = 0;
  for (std::size_t j = 0; j < table.size(); ++j) {
    const float weight = Weight(table[j]);
    running += weight;
    // Strictly above r, so an entry that adds nothing to the running weight never wins.
    if (weight > 0 && running / sum * static_cast<float>(DrawSteps) > static_cast<float>(r)) return j;
  }
  // Rounding can leave the last bound a hair under DrawSteps: the last entry that can win takes it.
  for (std::size_t j = table.size(); j-- > 0;)
    if (Weight(table[j]) > 0) return j;
  return std::nullopt;
}

DailyRewardViewController::DailyRewardViewController() {
  // Registered by name, so that the calls to Invoke that give only a name and a delay find their
  // action.
  RegisterInvoke("Hide", [this] { Hide(); });
  RegisterInvoke("Dismiss", [this] { GetView()->SetActive(false); });
}

void DailyRewardViewController::WireBoxes() {
  // OnEnable comes here at each showing; wiring twice would make each box event run its handler
  // twice.
  if (boxesWired_) return;
  boxesWired_ = true;
  for (auto* box : candicateBoxs) {
    if (!box) continue;
    boxWiring_.Keep(box->onSelectSelfAsDailyReward.Add(this, &DailyRewardViewController::PickABox));
    boxWiring_.Keep(box->onOpenGiftBox.Add(this, &DailyRewardViewController::openGiftBox));
  }
}

// Settles today's prize and returns false when the page should not show. A prize already kept is
// used again, so closing and reopening the page does not draw a new one.
bool DailyRewardViewController::PreparePrize() {
  if (!DailyRewardRecord::Pending()) {
    engine::Log::Info("DailyReward: today's gift was taken or declined; the page stays closed");
    return false;
  }
  if (auto kept = DailyRewardRecord::Prize()) {
    dailyReward = *kept;
    return true;
  }
  auto* config = GameConfig::Instance();
  // Nothing is recorded in this case, so the gift stays pending; an unusable table below is
  // recorded as declined instead.
  if (!config) {
    engine::Log::Warning("DailyReward: no configuration yet; the gift waits for the next start");
    return false;
  }
  const auto index = calculateDailyReward(config->DailyReward, engine::Random::Range(0, DrawSteps));
  if (!index) {
    engine::Log::Warning("DailyReward: the prize table is empty or has no positive weight; no gift today");
    DailyRewardRecord::Decline();
    return false;
  }
  dailyReward = config->DailyReward[*index];
  // Kept before the page shows it, so the prize stays the same if the page is closed before
  // payment.
  DailyRewardRecord::KeepPrize(dailyReward);
  return true;
}

// Undoes what an earlier showing may have left behind, in whatever stage it stopped. It needs
// dailyReward to be set already, since each box receives a copy of it.
void DailyRewardViewController::ResetLook() {
  selectedBoxs = nullptr;
  for (auto* box : candicateBoxs)
    if (box) {
      box->reward = dailyReward;
      box->ResetBox();
    }
  if (msgText) {
    // A fade left from the last opening would go on changing the alpha set on the next line.
    engine::Tweens::Kill(msgText);
    msgText->SetAlpha(1);
    msgText->SetText(ScreenTexts::Localized(GameData::language_pick_your_gift));
  }
  if (titleText) titleText->SetText(ScreenTexts::Localized(GameData::language_daily_reward));
  for (auto* p : particleObjects)
    if (p) p->SetActive(false);
  if (rotateCoinObject) rotateCoinObject->SetActive(false);
  if (halfPriceObject) halfPriceObject->SetActive(false);
  if (WatchVideoBtnObject) WatchVideoBtnObject->SetActive(false);
  if (CollectBtnRect) CollectBtnRect->SetActive(false);
  if (closeButton) closeButton->SetActive(true);
  if (coinParticle) coinParticle->SetActive(false);
}

void DailyRewardViewController::OnEnable() {
  if (videoPending_) {
    // Shown again while its video still plays: the answer will settle it; nothing restarts.
    if (auto* ui = UIViewController::Instance()) ui->PushViewToPresendingStack(GetView());
    return;
  }
  // The order matters: the boxes are wired and the prize is settled before the stage allows
  // picking.
  WireBoxes();
  if (!PreparePrize()) {
    stage_ = Stage::Hidden;
    // The page is hidden by a queued call, not in the middle of its own enabling. It has not been
    // pushed on the page stack yet, so switching the view off is enough.
    Invoke("Dismiss", 0);
    return;
  }
  stage_ = Stage::Picking;
  ResetLook();
  // Ends a fade that may still be running on the shadow before a new one starts from alpha 0.
  fade_.Kill();
  if (backgroundShadow) {
    backgroundShadow->SetAlpha(0);
    fade_ = engine::Tweens::Fade(backgroundShadow, ShadowAlpha, ShowSeconds);
  }
  if (card) {
    engine::Tweens::Kill(card);
    card->SetLocalScale(engine::Vec3{0.6f, 0.6f, 1});
    engine::Tweens::Scale(card, 1.f, ShowSeconds).SetEase(engine::Ease::OutBack);
  }
  if (auto* ui = UIViewController::Instance()) ui->PushViewToPresendingStack(GetView());
  playsounds::Effect(SoundKey::daily);
}

void DailyRewardViewController::OnDisable() {
  // Only these timers are cancelled; the video listeners stay connected, so an answer can still be
  // paid while the page is away.
  fade_.Kill();
  // An opening cut short by the back key starts afresh next time.
  for (const char* step : {"Hide", "ShowPrize", "HideParticles", "FadeChosenBox"}) CancelInvoke(step);
}

void DailyRewardViewController::PickABox(DailyRewardBox* box) {
  // Only the first pick counts, because it moves the stage on before anything else happens.
  if (stage_ != Stage::Picking) return;
  stage_ = Stage::Opening;
  selectedBoxs = box;
  // While the box opens there is nothing to decline yet; the back key still puts the page away.
  if (closeButton) closeButton->SetActive(false);
  if (msgText)
    engine::Tweens::Fade(msgText, 0, 0.3f).OnComplete([this] {
      msgText->SetText(ScreenTexts::Localized(GameData::language_congratulation));
    });
  // The chosen box carries on by itself and raises onOpenGiftBox once it has reached the middle,
  // which leads to openGiftBox.
  for (auto* other : candicateBoxs)
    if (other && other != box) other->Abandon();
}

void DailyRewardViewController::openGiftBox() {
  // A box may finish its slide after the page has begun to close; the stage is then no longer
  // Opening and the event is ignored.
  if (stage_ != Stage::Opening) return;
  for (auto* p : particleObjects)
    if (p) {
      p->SetActive(true);
      p->SetLocalScale(engine::Vec3{0.3f, 0.3f, 1});
      engine::Tweens::Scale(p, 1.f, 0.45f).SetEase(engine::Ease::OutQuad);
    }
  // The prize appears 0.15 seconds after the lid opens, and the particles go at 0.5, just after
  // their growth of 0.45 seconds ends. Any type other than "coins" is shown as a half-price
  // period.
  Invoke("ShowPrize", 0.15f, [this] {
    if (dailyReward.type == "coins")
      ShowRotateCoin();
    else
      ShowHalfPriceObject();
  });
  Invoke("HideParticles", 0.5f, [this] {
    for (auto* p : particleObjects)
      if (p) p->SetActive(false);
  });
  playsounds::Effect(SoundKey::open);
}

void DailyRewardViewController::ShowRotateCoin() {
  if (rewardText) rewardText->SetText("+" + std::to_string(dailyReward.count));
  if (msgText) engine::Tweens::Fade(msgText, 1, 0.5f);
  // Without the coin object there is nothing to animate, so the buttons come at once; otherwise
  // the reveal could not be finished.
  if (!rotateCoinObject) {
    ShowButton();
    return;
  }
  rotateCoinObject->SetActive(true);
  rotateCoinObject->SetAnchoredPosition({0, 0});
  rotateCoinObject->SetLocalScale(engine::Vec3{0.6f, 0.6f, 1});
  if (rotateCoinCanvasGroup) {
    rotateCoinCanvasGroup->SetAlpha(0);
    engine::Tweens::Fade(rotateCoinCanvasGroup, 1, 0.1f);
  }
  Invoke("FadeChosenBox", 0.2f, [this] {
    if (selectedBoxs) selectedBoxs->FadeOut();
  });
  // The coin rises for 0.4 seconds, then falls back for 0.5 while it grows to full size, as Join
  // runs the scale beside the fall. The buttons therefore appear after 0.9 seconds.
  auto rise = engine::Tweens::Sequence();
  rise.Append(engine::Tweens::AnchorPosY(rotateCoinObject, 85, 0.4f).SetEase(engine::Ease::OutQuad))
      .Append(engine::Tweens::AnchorPosY(rotateCoinObject, 0, 0.5f).SetEase(engine::Ease::InOutQuad))
      .Join(engine::Tweens::Scale(rotateCoinObject, 1.f, 0.5f))
      .AppendCallback([this] { ShowButton(); });
}

// Shows the hint price beside half of it, so a price of 100 is set against 50; without a
// configuration both count as 0. The message takes the prize's count in place of "{0}".
void DailyRewardViewController::ShowHalfPriceObject() {
  auto* config = GameConfig::Instance();
  const float price = config ? config->HintRequiredCoins : 0;
  if (halfPriceText) halfPriceText->SetText(ShortestNumber(price * 0.5f));
  if (normalPriceText) normalPriceText->SetText(ShortestNumber(price));
  if (halfPriceMessageText)
    halfPriceMessageText->SetText(ScreenTexts::ReplaceAll(HalfPriceMessage, "{0}", std::to_string(dailyReward.count)));
  if (msgText) engine::Tweens::Fade(msgText, 1, 0.5f);
  if (!halfPriceObject) {
    ShowButton();
    return;
  }
  halfPriceObject->SetActive(true);
  halfPriceObject->SetLocalScale(engine::Vec3{0.5f, 0.5f, 1});
  engine::Tweens::Scale(halfPriceObject, 1.f, 0.5f).SetEase(engine::Ease::OutBack);
  Invoke("FadeChosenBox", 0.2f, [this] {
    if (selectedBoxs) selectedBoxs->FadeOut();
  });
  // The buttons wait for the half-second fade when there is one to wait for, and otherwise come at
  // once.
  if (halfPriceCanvasGroup) {
    halfPriceCanvasGroup->SetAlpha(0);
    engine::Tweens::Fade(halfPriceCanvasGroup, 1, 0.5f).OnComplete([this] { ShowButton(); });
  } else {
    ShowButton();
  }
}

void DailyRewardViewController::ShowButton() {
  // This is reached from tween callbacks, which can arrive after the page has started to close;
  // the buttons must not come back then.
  if (stage_ != Stage::Opening) return;
  stage_ = Stage::Revealed;
  // A video doubles coins; a half-price period is only collected.
  const bool coins = dailyReward.type == "coins";
  if (CollectBtnRect) {
    CollectBtnRect->SetActive(true);
    // The collect button sits at 260 when the video button is shown as well, and at 160 when it
    // stands alone.
    CollectBtnRect->SetAnchoredPosition({0, coins ? 260.f : 160.f});
    CollectBtnRect->SetLocalScale(engine::Vec3{0.8f, 0.8f, 1});
    engine::Tweens::Scale(CollectBtnRect, 1.f, 0.25f).SetEase(engine::Ease::OutBack);
  }
  if (WatchVideoBtnObject) {
    WatchVideoBtnObject->SetActive(coins);
    if (coins) {
      WatchVideoBtnObject->SetLocalScale(engine::Vec3{0.8f, 0.8f, 1});
      engine::Tweens::Scale(WatchVideoBtnObject, 1.f, 0.25f).SetEase(engine::Ease::OutBack).SetDelay(0.08f);
    }
  }
  if (closeButton) closeButton->SetActive(true);
}

// Pays the plain prize. A successful payment moves the stage to Paid, so a second tap fails the
// first check; when the record refuses, the page just closes.
void DailyRewardViewController::TakeReward() {
  if (stage_ != Stage::Revealed) return;
  if (!DailyRewardRecord::Pay(1)) {
    Hide();
    return;
  }
  Paid(dailyReward.type == "coins" ? static_cast<float>(dailyReward.count) : 0);
}

void DailyRewardViewController::WatchVideo() {
  if (stage_ != Stage::Revealed) return;
  // Both are set before any service is called, because OnVideoEnded does nothing unless
  // videoPending_ is true, and the branch without a service calls it right here.
  stage_ = Stage::WaitingForVideo;
  videoPending_ = true;
  if (CollectBtnRect) CollectBtnRect->SetActive(false);
  if (WatchVideoBtnObject) WatchVideoBtnObject->SetActive(false);
  if (closeButton) closeButton->SetActive(false);
  auto* relay = GUIEventHandler::Instance();
  auto* ads = AdController::Instance();
  if (!relay || !ads) {
    engine::Log::Warning("DailyReward: no rewarded video service; the gift is paid once");
    OnVideoEnded(false);
    return;
  }
  // Kept while the page is put away too: a video the player watched is paid whatever is on screen.
  videoWiring_.Keep(relay->onRewardVideoCompleted.Add([this] { OnVideoEnded(true); }));
  videoWiring_.Keep(relay->onRewardVideoInterrupted.Add([this] { OnVideoEnded(false); }));
  // The listeners are connected before the video is requested, so an answer that comes at once is
  // not missed.
  relay->ClaimNextRewardVideo();
  ads->TryShowRewardVideo();
}

void DailyRewardViewController::OnVideoEnded(bool completed) {
  // The first answer disconnects both listeners, and videoPending_ stops any other that still gets
  // through, so one video leads to one payment. A count of 50 pays 100 after a completed video and
  // 50 after an interrupted one.
  videoWiring_.DisconnectAll();
  if (!videoPending_) return;
  videoPending_ = false;
  // Exactly twice the count for a watched video, the count itself when it was cut short or
  // there was none: paid here and nowhere else.
  const int multiplier = completed ? 2 : 1;
  if (!DailyRewardRecord::Pay(multiplier)) {
    // The page closes only if it is still the one waiting; after it was put away there is nothing
    // to hide.
    if (stage_ == Stage::WaitingForVideo) Hide();
    return;
  }
  Paid(dailyReward.type == "coins" ? static_cast<float>(multiplier * dailyReward.count) : 0);
}

// The payment is already made when this runs; only the screen follows here. coins is 0 for a
// half-price period, which skips the coin effects.
void DailyRewardViewController::Paid(float coins) {
  // Closing and Hidden are kept, as a late video answer must not make a page that has gone look
  // active again.
  if (stage_ != Stage::Closing && stage_ != Stage::Hidden) stage_ = Stage::Paid;
  if (CollectBtnRect) CollectBtnRect->SetActive(false);
  if (WatchVideoBtnObject) WatchVideoBtnObject->SetActive(false);
  if (closeButton) closeButton->SetActive(false);
  // Off screen or on its way out, the page needs neither effects nor another request to hide.
  if (!GetView()->ActiveSelf() || stage_ == Stage::Closing) return;
  if (coins > 0) {
    if (rewardText) rewardText->SetText("+" + ShortestNumber(coins));
    PlayCoinAnimation();
    AnimateParticle();
  }
  Invoke("Hide", 1.f);
}

void DailyRewardViewController::PlayCoinAnimation() {
  FlightPath::CoinShower(GetView(), coinGeneratePlace, coinTarget, coinTemplate, 5, duration);
}

void DailyRewardViewController::AnimateParticle() {
  if (!coinParticle || !coinTarget) return;
  coinParticle->SetActive(true);
  const engine::Vec3 s = coinParticle->Position();
  const engine::Vec3 t = coinTarget->Position();
  // The curve bends towards the corner formed by the lower x and the lower y. From (0, 10) to (20,
  // 0) the corner is (0, 0) and the midpoint (10, 5), so the bend lies at (6, 3), below the
  // straight line.
  const engine::Vec3 corner{std::min(s.x, t.x), std::min(s.y, t.y), s.z};
  const engine::Vec3 bend = engine::Vec3::Lerp(corner, (s + t) / 2, 0.6f);
  const auto points = GUIBezierPathTool::bezierPathForPoints({s, bend, t}, 10);
  // Shares the flight time out among the points; the test for an empty path avoids a division by
  // zero.
  const float step = points.empty() ? duration : duration / static_cast<float>(points.size());
  FlightPath::MoveAlong(coinParticle, points, step).OnComplete([this] {
    coinParticle->SetActive(false);
    // Returns the particle to its resting place, since the next flight starts from wherever it
    // stands.
    coinParticle->SetLocalPosition(engine::Vec3::Zero());
  });
}

// Goes through the page manager when there is one, and otherwise closes the view directly.
void DailyRewardViewController::Hide() {
  if (auto* ui = UIViewController::Instance())
    ui->ClosePage(GetView());
  else
    CloseView();
}

void DailyRewardViewController::CloseByButton() {
  // The button works only before a pick and after the reveal, so it cannot decline a gift that is
  // being opened, paid or doubled. The decline is recorded here because CloseView and Finish leave
  // the record alone.
  if (stage_ != Stage::Picking && stage_ != Stage::Revealed) return;
  DailyRewardRecord::Decline();
  Hide();
}

void DailyRewardViewController::CloseView() {
  // A second request during the closing fade, or one for a page already inactive, is ignored.
  if (stage_ == Stage::Closing || !GetView()->ActiveSelf()) return;
  // Waiting for its video, the page goes away but keeps listening (see WatchVideo).
  stage_ = Stage::Closing;
  fade_.Kill();
  if (card) engine::Tweens::Scale(card, 0.85f, HideSeconds).SetEase(engine::Ease::InBack);
  auto finish = [this] { Finish(); };
  // The shadow's fade alone decides when Finish runs; the card's shrinking is only for show.
  // Without a shadow the page is finished at once.
  if (backgroundShadow)
    fade_ = engine::Tweens::Fade(backgroundShadow, 0, HideSeconds).OnComplete(finish);
  else
    finish();
}

void DailyRewardViewController::Finish() {
  // Removes the entry that OnEnable pushed, so the stack does not keep a page that is no longer
  // shown. The stage is set before the view goes inactive.
  if (auto* ui = UIViewController::Instance()) ui->RemovePageEntries(GetView());
  stage_ = Stage::Hidden;
  GetView()->SetActive(false);
}

}  // namespace game
