/*
 * GetSetGo fixes the start instant, SetTimeToGo the length, and the repeating CountDown compares
 * both with the clock, so late ticks add no drift.
 */
#include "game/ui/GUICountDown.h"

#include "engine/core/Time.h"
#include "game/state/GUIPreferences.h"

namespace game {

GUICountDown::GUICountDown() {
  RegisterInvoke("CountDown", [this] { CountDown(); });
}

void GUICountDown::GetSetGo(const std::string& key, int seconds) {
  auto stored = GUIPreferences::ParseLong(GUIPreferences::GetString(key, ""));
  if (stored) {
    lastCountTime = *stored;
  } else {
    lastCountTime = engine::DateTime::Now().Ticks;
    GUIPreferences::SetLong(key, lastCountTime);
  }
  SetTimeToGo(seconds);
}

// Leaves the start instant alone, so seconds still count from lastCountTime, not from this call.
void GUICountDown::SetTimeToGo(int seconds) {
  _time = seconds;
  StartCounting();
}

void GUICountDown::StartCounting() {
  // A second start replaces the running schedule instead of ticking twice a second.
  CancelInvoke("CountDown");
  InvokeRepeating("CountDown", 0.1f, 1.0f);
}

bool GUICountDown::Running() const { return IsInvoking("CountDown"); }

void GUICountDown::CountDown() {
  const std::int64_t elapsed = (engine::DateTime::Now().Ticks - lastCountTime) / engine::DateTime::TicksPerSecond;
  // Strictly less: a count of 60 still reports 0:00 at 60 elapsed seconds and finishes at 61.
  if (_time < elapsed) {
    // Cancelled before the signal, so a handler can start a new countdown.
    CancelInvoke("CountDown");
    FinishCountDownAction.Raise();
    return;
  }
  const std::int64_t remaining = _time - elapsed;
  timeSpan = remaining;
  // 3725 seconds left are reported as 2 and 5.
  UpdateAction.Raise((remaining % 3600) / 60, remaining % 60);
}

}  // namespace game
