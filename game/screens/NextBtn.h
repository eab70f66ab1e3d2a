#pragma once
// The level-complete screen's button: "Next", or, at the end of a chapter completed for the first
// time, "Collect" with the chapter reward, whose coins burst out of the button and fly to the
// coin counter when it is tapped.

#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Button;
class Image;
class View;
}  // namespace engine

namespace game {

class NextBtn : public engine::Component {
 public:
  static constexpr int kCoins = 5;
  static constexpr const char* kCoinTargetTag = "CoinTarget";

  engine::View* nextTextObj = nullptr;
  engine::View* collectObj = nullptr;
  engine::View* coinGeneratePlace = nullptr;
  std::string coinTemplate;
  engine::View* coinTarget = nullptr;  // when empty, the coin counter on screen (tag "CoinTarget")
  engine::Image* btnImg = nullptr;
  engine::Button* btn = nullptr;
  float duration = 0.4f;

  void OnEnable() override;
  void OnDisable() override;

  void SetViewAsNext();
  void SetViewAsLevelCompleted();
  void SetViewAsCollectBonusLevelCompleted();
  // Five coins from the button to the coin counter.
  void PlayCoinAnimation();
  void SetAcceptsTaps(bool accepts);
  bool AcceptsTaps() const;

 private:
  void ShowLabels(bool next);
};

}  // namespace game
