#pragma once
// The rating pop-up: one to five stars, then submit. Submitting without a star shakes the stars;
// with one, the player is marked as having rated (never asked again), five stars open the store
// page, the view closes and the choice is reported ("RateStar" and the number of stars).
//
// Scene data: star / noStar (the two pictures), starImages (left to right), mainViewObj.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/shell/ToolbarInterfaces.h"

namespace engine {
class Image;
class View;
}  // namespace engine

namespace game {

class RateView : public engine::Component, public IPopupView {
 public:
  static constexpr float kShakeSeconds = 0.5f;
  static constexpr float kShakeDegrees = 14;

  std::string star = "ui/star";
  std::string noStar = "ui/star";
  engine::Color starColor{1.0f, 0.76f, 0.16f, 1};
  engine::Color noStarColor{0.13f, 0.14f, 0.21f, 0.18f};
  std::vector<engine::Image*> starImages;
  engine::View* mainViewObj = nullptr;
  bool didSelectStar = false;
  std::int32_t rateStar = 0;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void SetStarNumber(int idx);
  void Submit();
  void ShowInvitationView();
  void ShowSuggestionView() {}
  void CloseView() override;

  bool Shaking() const { return shakeLeft_ > 0; }

 private:
  void Shake();
  void StopShake();
  void Paint(engine::Image* image, bool on) const;

  bool closing_ = false;
  float shakeLeft_ = 0;
};

}  // namespace game
