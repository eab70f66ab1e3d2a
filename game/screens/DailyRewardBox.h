#pragma once
// One gift box of the daily reward page. It breathes while it waits; a tap flashes it, bounces
// it, slides it to the middle and opens it; the boxes not chosen fade away. Every box carries the
// same prize, so the choice is for show.
//
// Scene data: btn (the tap target), canvasGroup (the whole box, for fading), giftBoxMask (a white
// flash over the box), picture with closedSprite / openSprite.

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tweens.h"
#include "game/services/GameConfig.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
}  // namespace engine

namespace game {

class DailyRewardBox : public engine::Component {
 public:
  static constexpr float MaskAlpha = 0.18f;
  static constexpr float MoveSeconds = 0.5f;

  engine::Event<DailyRewardBox*> onSelectSelfAsDailyReward;
  engine::Event<> onOpenGiftBox;
  DailyRewardItem reward;
  engine::Button* btn = nullptr;
  engine::CanvasGroup* canvasGroup = nullptr;
  engine::Image* giftBoxMask = nullptr;
  engine::Image* picture = nullptr;
  std::string closedSprite;
  std::string openSprite;
  engine::Vec2 homePosition{};  // where the box waits, in its row

  // Back to a closed, breathing box at its own place (each time the page shows).
  void ResetBox();
  void Select();
  void Abandon();
  void FadeOut();
  bool Opened() const { return opened_; }

  void OnDisable() override;

 private:
  void Breathe();
  void Open();
  void StopTweens();

  bool opened_ = false;
  engine::Tween breathing_;
};

}  // namespace game
