#pragma once
// The play screen's notice bar: a one-line message slides down from above the screen when a swipe
// has a length no answer has or repeats a bonus word already found, rests 0.5 s and slides back.
// A message arriving while the bar is moving replaces the text without restarting the slide.
//
// Scene data: rt (the bar), content (its text), img (its background).

#include <string>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class Text;
class View;
}  // namespace engine

namespace game {

class GameNofitication : public engine::Component {
 public:
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr float kRestSeconds = 0.5f;

  engine::View* rt = nullptr;
  engine::Text* content = nullptr;
  engine::Image* img = nullptr;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void Show(const std::string& message);
  bool Moving() const { return moving_; }
  float ParkedY() const;

 private:
  void Park();
  void OnWordLengthWrong();
  void OnBonusWordAgain(const std::u16string& word);

  engine::Tween moveTween;
  bool moving_ = false;
};

}  // namespace game
