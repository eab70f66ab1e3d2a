/*
 * Shows the banked score and counts up to each new value one step per frame. ShowWhenReady writes
 * the number directly; a change event starts CountTo, which reads its starting point back from the
 * label. countRoutine_ holds the count in progress, so that a newer change can replace it.
 */
#include "game/play/BrilliancePointText.h"

#include <charconv>
#include <string>

#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "game/services/GameConfig.h"
#include "game/state/GameData.h"

namespace game {

void BrilliancePointText::Awake() {
  if (!pointText) pointText = GetView()->GetComponent<engine::Text>();
}

void BrilliancePointText::Start() { StartCoroutine(ShowWhenReady()); }

void BrilliancePointText::OnEnable() {
  if (auto* data = GameData::Instance())
    WhileEnabled(data->onBrilliancePointChange.Add(this, &BrilliancePointText::OnBrilliancePointChange));
  // The first showing is Start's; later ones refresh what changed while hidden.
  if (HasStarted()) StartCoroutine(ShowWhenReady());
}

void BrilliancePointText::OnDisable() {
  // This also ends a pending ShowWhenReady; OnEnable starts a new one. The handle is zeroed so
  // that the next change does not try to stop a routine already gone.
  StopAllCoroutines();
  countRoutine_ = 0;
}

engine::Routine BrilliancePointText::ShowWhenReady() {
  co_await engine::WaitUntil{[] { return GameConfig::Instance() && GameConfig::Instance()->Ready(); }};
  if (auto* data = GameData::Instance()) Show(data->BrilliancePoint());
}

void BrilliancePointText::OnBrilliancePointChange() {
  auto* data = GameData::Instance();
  if (!data || !GetView()->ActiveInHierarchy()) return;
  // A new change while counting carries on from the number shown, so the two never add up.
  if (countRoutine_) StopCoroutine(countRoutine_);
  countRoutine_ = StartCoroutine(CountTo(data->BrilliancePoint()));
}

engine::Routine BrilliancePointText::CountTo(int target) {
  int shown = ShownNumber();
  if (shown < 0) {
    Show(target);
    co_return;
  }
  const int d = target - shown;
  // A decrease lands here too: going from 40 to 37 makes d -3, and the loop does not run.
  if (d < kCountSteps) {
    for (int i = 0; i < d; ++i) {
      Show(++shown);
      co_await engine::NextFrame{};
    }
  } else {
    // From 100 to 137, d is 37: ten steps of 3 reach 130, and the rest of 7 takes one more frame.
    const int each = d / kCountSteps;
    const int rest = d % kCountSteps;
    for (int i = 0; i < kCountSteps; ++i) {
      shown += each;
      Show(shown);
      co_await engine::NextFrame{};
    }
    if (rest > 0) {
      shown += rest;
      Show(shown);
      co_await engine::NextFrame{};
    }
  }
  countRoutine_ = 0;
}

int BrilliancePointText::ShownNumber() const {
  if (!pointText) return -1;
  const std::string& text = pointText->text();
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: "12a" and an empty label both give -1, which makes CountTo
  // show its target at once.
  if (ec != std::errc{} || end != text.data() + text.size()) return -1;
  return value;
}

void BrilliancePointText::Show(int value) {
  if (pointText) pointText->SetText(std::to_string(value));
}

}  // namespace game
