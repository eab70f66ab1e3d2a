/*
 * Keeps a price label and a countdown in step with the current hint cost multiplier. Start, a
 * later enable and a multiplier change all go through Setup, which starts a coroutine that waits
 * for the configuration and then writes the labels. Countdown ticks bypass it and write their text
 * directly.
 */
#include "game/play/HintPriceObject.h"

#include <cstdio>

#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "game/content/NumberFormat.h"
#include "game/services/GameConfig.h"
#include "game/state/GameData.h"

namespace game {

void HintPriceObject::Start() {
  if (auto* data = GameData::Instance()) {
    ForLife(data->onHintCostMultiplyChange.Add(this, &HintPriceObject::Setup));
    ForLife(data->onCountDownUpdateAction.Add(this, &HintPriceObject::OnCountDownUpdate));
  }
  Setup();
}

// A change of price while the label was hidden (a daily prize taken on the home screen) shows the
// next time it is visible.
void HintPriceObject::OnEnable() {
  // The first enable is left to Start, which subscribes and then sets up.
  if (HasStarted()) Setup();
}

void HintPriceObject::Setup() {
  if (!GetView() || !GetView()->ActiveInHierarchy()) return;  // OnEnable catches up
  // A wait still pending is replaced, so repeated changes don't pile up routines.
  if (setupRoutine_) StopCoroutine(setupRoutine_);
  setupRoutine_ = StartCoroutine(SetupWhenReady());
}

engine::Routine HintPriceObject::SetupWhenReady() {
  co_await engine::WaitUntil{[] { return GameConfig::Instance() && GameConfig::Instance()->Ready(); }};
  setupRoutine_ = 0;
  ShowPrice();
}

void HintPriceObject::ShowPrice() {
  auto* data = GameData::Instance();
  auto* config = GameConfig::Instance();
  if (!data || !config) return;
  const float multiplier = data->HintCostMultiply();
  if (priceText) priceText->SetText(ShortestNumber(multiplier * config->HintRequiredCoins));
  const bool discounted = multiplier != 1.f;
  if (coundDownObject) coundDownObject->SetActive(discounted);
  // Clears the last tick, so the next offer doesn't open with an old time.
  if (!discounted && coundDownText) coundDownText->SetText(kNoCountDown);
}

void HintPriceObject::OnCountDownUpdate(std::int64_t minutes, std::int64_t seconds) {
  if (coundDownText) coundDownText->SetText(CountDownText(minutes, seconds));
}

std::string HintPriceObject::CountDownText(std::int64_t minutes, std::int64_t seconds) {
  char buffer[48];
  // Two digits are a minimum, not a limit: 125 minutes and 5 seconds give "125:05".
  std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", static_cast<long long>(minutes),
                static_cast<long long>(seconds));
  return buffer;
}

}  // namespace game
