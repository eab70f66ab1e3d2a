#pragma once
// A once-a-second countdown from a stored start instant: reports the minutes and seconds left
// (whole hours dropped) and says when the time is up. The start survives a restart because it is
// kept in the preference store, as ticks of 100 ns of local time.

#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace game {

class GUICountDown : public engine::Component {
 public:
  engine::Signal<GUICountDown, std::int64_t, std::int64_t> UpdateAction;  // (minutes, seconds) left
  engine::Signal<GUICountDown> FinishCountDownAction;

  GUICountDown();

  // Starts counting `seconds` from the instant stored under key; when the key holds no tick
  // count, from now (which is then stored there).
  void GetSetGo(const std::string& key, int seconds);
  int TimeToGo() const { return _time; }
  void SetTimeToGo(int seconds);
  std::int64_t LastCountTime() const { return lastCountTime; }
  std::int64_t TimeSpan() const { return timeSpan; }
  bool Running() const;

  // One tick: finish, or report what is left.
  void CountDown();

 private:
  void StartCounting();

  int _time = 0;
  std::int64_t lastCountTime = 0;
  std::int64_t timeSpan = 0;
};

}  // namespace game
