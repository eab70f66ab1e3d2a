/*
 * Keeps the bonus-word count on its button and turns it into coins. A new word reaches the label
 * through UpdateText, which is handed to the flyer as a callback and so runs when the word lands.
 * DeliverBonusCredit fixes the count and sends up the coins; the last one to land calls
 * FinishDelivery, which pays and clears the count. The guide handlers work as a pair: the first
 * saves the parent canvas's sorting before raising it, the second puts it back.
 */
#include "game/play/BonusWordBtn.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/draw/Drawables.h"
#include "engine/res/Resources.h"
#include "engine/scene/View.h"
#include "game/content/WordDictionary.h"
#include "game/play/FlightPath.h"
#include "game/play/FlyBonusWordController.h"
#include "game/play/PlaySounds.h"
#include "game/play/PlayerCoinManager.h"
#include "game/shell/GUIEventHandler.h"
#include "game/shell/GuideTypes.h"
#include "game/ui/GUIBezierPathTool.h"

namespace game {

void BonusWordBtn::Awake() {
  selfTransform = GetView();
  if (!self) self = selfTransform;
}

void BonusWordBtn::Start() {
  if (auto* relay = GUIEventHandler::Instance()) {
    ForLife(relay->onGuideViewPresent.Add(this, &BonusWordBtn::OnGuideViewPresent));
    ForLife(relay->onGuideViewDismiss.Add(this, &BonusWordBtn::OnGuideViewDismiss));
  }
}

void BonusWordBtn::FoundNewBonusWord() {
  auto* dictionary = WordDictionary::Instance();
  // With no word to fly, the label is still brought in line with the list.
  if (!dictionary || dictionary->playerDiscoveredBonusWord.empty()) {
    UpdateText();
    return;
  }
  const std::u16string word = dictionary->playerDiscoveredBonusWord.back();
  if (auto* flyer = FlyBonusWordController::Instance())
    flyer->OnFoundNewBonusWord(word, selfTransform, [this] { UpdateText(); });
  else
    UpdateText();
}

void BonusWordBtn::UpdateText() {
  auto* dictionary = WordDictionary::Instance();
  const std::size_t found = dictionary ? dictionary->playerDiscoveredBonusWord.size() : 0;
  // No words gives a blank label, not "0"; blank text is also what makes a CounterBadge hide its
  // picture.
  if (found == 0) {
    if (bonusWordNumberText) bonusWordNumberText->SetText("");
    return;
  }
  BonusWordNumber = static_cast<int>(found);
  if (bonusWordNumberText) bonusWordNumberText->SetText(std::to_string(BonusWordNumber));
}

void BonusWordBtn::BonusWordAlreadyExist(const std::u16string& /*str*/) {
  if (!self) return;
  // The running pulse is stopped first so that two sequences never scale the view at once. The new
  // one ends at the absolute scale 1, so a pulse cut short leaves no lasting change in size.
  pulse_.Kill();
  pulse_ = engine::Tweens::Sequence();
  pulse_.Append(engine::Tweens::Scale(self, 1.1f, 0.2f)).Append(engine::Tweens::Scale(self, 1.f, 0.1f)).SetLink(self);
}

void BonusWordBtn::DeliverBonusCredit(std::function<void(int)> pay) {
  if (delivering_ || BonusWordNumber <= 0) return;
  // The callbacks below carry this copy, so the payout stays the same if UpdateText changes
  // BonusWordNumber during the flight.
  const int count = BonusWordNumber;
  pay_ = std::move(pay);
  if (!selfTransform || !coinAnimationDestination || !engine::Resources::HasPrefab(coinTemplate)) {
    // No flight to show: the player is still paid.
    engine::Log::Warning("BonusWordBtn: no coin flight can be shown; the bonus credit is paid at once");
    FinishDelivery(count);
    return;
  }
  delivering_ = true;

  // A curve that rises above the straight line by half its length.
  const engine::Vec3 s = selfTransform->Position();
  const engine::Vec3 e = coinAnimationDestination->Position();
  // For s (0, 0) and e (6, 8), d is 10 and the midpoint (3, 4), so the curve bends through (3, 9).
  const engine::Vec3 m = (s + e) / 2;
  const float d = engine::Vec3::Distance(s, e);
  const engine::Vec3 bend{m.x, m.y + d * 0.5f, m.z};
  const auto points = GUIBezierPathTool::bezierPathForPoints({s, bend, e}, 10);
  const float step = coinAnimationDuration / static_cast<float>(points.size());
  const float half = coinAnimationDuration / 2;

  // The cap limits the coins drawn, not the pay: 12 words launch 5 coins and still pay for 12.
  // Starts are 0.1 s apart, so with a 0.5 s flight the last coin leaves at 0.4 s and lands at
  // about 0.9 s.
  const int coins = std::min(count, kMaxPayoutCoins);
  for (int i = 0; i < coins; ++i) {
    engine::View* coin = engine::Resources::Instantiate(coinTemplate, selfTransform);
    // Pays now, since the coin meant to trigger the payment may never be made. Coins already
    // launched in this loop have last false, so their landing does not pay a second time.
    if (!coin) {
      FinishDelivery(count);
      return;
    }
    coin->SetLocalPosition(engine::Vec3::Zero());
    coin->SetAnchoredPosition({0, 0});
    FlightPath::SetAlpha(coin, 0.5f);
    coin->SetLocalScale(engine::Vec3::One() * 0.5f);
    coin->SetActive(true);
    const float delay = static_cast<float>(i) * 0.1f;
    const bool last = i == coins - 1;
    FlightPath::MoveAlong(coin, points, step).SetDelay(delay).OnComplete([this, coin, last, count] {
      playsounds::CoinDone(0);
      FlightPath::DestroyLater(coin, 0.1f);
      if (last) FinishDelivery(count);
    });
    auto grow = engine::Tweens::Sequence();
    grow.Append(engine::Tweens::Scale(coin, 0.7f, half)).Append(engine::Tweens::Scale(coin, 0.5f, half));
    grow.SetDelay(delay).SetLink(coin);
    auto fade = engine::Tweens::Sequence();
    fade.Append(FlightPath::Fade(coin, 1, half)).Append(FlightPath::Fade(coin, 0, half));
    fade.SetDelay(delay).SetLink(coin);
    playsounds::Coin(static_cast<float>(i) * 0.02f);
  }
}

void BonusWordBtn::FinishDelivery(int count) {
  delivering_ = false;
  // The exchange empties pay_ before the call, so a callback serves one payout only.
  if (auto pay = std::exchange(pay_, nullptr))
    pay(count);
  else if (auto* coins = PlayerCoinManager::Instance())
    coins->PlayerFindBonusWord(count);
  else
    engine::Log::Error("BonusWordBtn: no coin manager; the bonus credit cannot be paid");
  BonusWordNumber = 0;
  if (bonusWordNumberText) bonusWordNumberText->SetText("");
}

void BonusWordBtn::OnGuideViewPresent(const std::string& type) {
  // The guideRaised_ test matters on a repeated present: saving again would record the raised
  // settings (true, 12) as the ones to restore.
  if (type != GuideType::FirstFoundBonusWord || !selfTransform || !selfTransform->Parent() || guideRaised_) return;
  // Above the guide's dimming overlay while the guide points at the button; the parent's own
  // drawing layer, if it has one, gets its settings back afterwards.
  engine::View* parent = selfTransform->Parent();
  if (!guideLayer_) guideLayer_ = parent->GetComponent<engine::Canvas>();
  if (!guideLayer_) guideLayer_ = parent->AddComponent<engine::Canvas>();
  previousOverride_ = guideLayer_->overrideSorting();
  previousOrder_ = guideLayer_->sortingOrder();
  guideLayer_->SetOverrideSorting(true);
  guideLayer_->SetSortingOrder(12);
  guideRaised_ = true;
}

void BonusWordBtn::OnGuideViewDismiss(const std::string& type) {
  if (type != GuideType::FirstFoundBonusWord || !guideLayer_ || !guideRaised_) return;
  guideLayer_->SetOverrideSorting(previousOverride_);
  guideLayer_->SetSortingOrder(previousOrder_);
  guideRaised_ = false;
}

}  // namespace game
