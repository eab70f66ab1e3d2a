#pragma once
// The hint button's price label and, while hints cost half, the countdown to the end of the offer.
// The price is the configured hint price times the current multiplier (1, or 0.5 during a
// half-price period); the countdown view shows only while the multiplier is not 1.

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Text;
class View;
}  // namespace engine

namespace game {

class GameData;

class HintPriceObject : public engine::Component {
 public:
  static inline const std::string kNoCountDown = "--:--";

  engine::Text* priceText = nullptr;
  engine::Text* coundDownText = nullptr;
  engine::View* coundDownObject = nullptr;

  void Start() override;
  void OnEnable() override;

  // Shows the price once the configuration is ready (at once when it is).
  void Setup();
  // One tick of the half-price countdown: "MM:SS".
  void OnCountDownUpdate(std::int64_t minutes, std::int64_t seconds);
  // "04:05" for 4 min 5 s.
  static std::string CountDownText(std::int64_t minutes, std::int64_t seconds);

 private:
  engine::Routine SetupWhenReady();
  void ShowPrice();
  RoutineId setupRoutine_ = 0;
};

}  // namespace game
