/*
 * Keeps a label in step with the coin balance. Start launches a coroutine that waits for the
 * configuration, shows the first balance, stores it in lastCoinValue and only then subscribes to
 * changes. Each later change is compared with lastCoinValue to decide whether the parent view
 * pulses.
 */
#include "game/play/PlayerCoinText.h"

#include <utility>

#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "game/content/NumberFormat.h"
#include "game/services/GameConfig.h"
#include "game/state/GameData.h"

namespace game {

void PlayerCoinText::Awake() {
  if (!coinText) coinText = GetView()->GetComponent<engine::Text>();
  if (!rt) rt = GetView()->Parent();
}

void PlayerCoinText::Start() { StartCoroutine(WaitForConfig()); }

engine::Routine PlayerCoinText::WaitForConfig() {
  // Without a configuration component nothing would ever make it ready: show at once.
  engine::WaitUntil ready{[] { return !GameConfig::Instance() || GameConfig::Instance()->Ready(); }};
  co_await std::move(ready);
  auto* data = GameData::Instance();
  if (!data) co_return;
  Show(data->CoinBalance());
  // Stored before subscribing. If it were still 0, spending 50 out of 200 would look like growth
  // from 0 to 150 and would pulse.
  lastCoinValue = data->CoinBalance();
  ForLife(data->onCoinBalanceChange.Add(this, &PlayerCoinText::OnCoinBalanceChange));
}

void PlayerCoinText::Show(float balance) {
  if (coinText) coinText->SetText(ShortestNumber(balance));
}

void PlayerCoinText::OnCoinBalanceChange() {
  auto* data = GameData::Instance();
  if (!data) return;
  const float balance = data->CoinBalance();
  Show(balance);
  if (balance > lastCoinValue && rt) {
    // Gains can come faster than the half-second pulse (0.3 s up, 0.2 s back). The running one is
    // killed so that two sequences don't drive the same scale.
    scaleTween.Kill();
    scaleTween = engine::Tweens::Sequence();
    scaleTween.Append(engine::Tweens::Scale(rt, 1.2f, 0.3f)).Append(engine::Tweens::Scale(rt, 1.f, 0.2f));
  }
  lastCoinValue = balance;
}

}  // namespace game
