#pragma once
// The picked-word display above the wheel: shows the word being spelled and, after the finger
// lifts, its verdict (a quick fade for a new word, an animation for a word found before or a
// wrong word), then clears itself.

#include <string>

#include "engine/scene/Component.h"
#include "engine/tween/Tweens.h"

namespace engine {
class Canvas;
class CanvasGroup;
class Image;
class Text;
class View;
}  // namespace engine

namespace game {

class PickupLetterTextController : public engine::Component {
 public:
  static constexpr float kVerdictSeconds = 0.5f;
  static constexpr float kCorrectFadeSeconds = 0.09f;
  static constexpr float kCorrectClearSeconds = 0.1f;

  // A child of the controller's view, visible exactly while a word shows.
  engine::View* PickupLetterTray = nullptr;
  engine::Image* textBackground = nullptr;
  engine::Text* pickupLetterText = nullptr;
  engine::CanvasGroup* canvasGroup = nullptr;
  engine::View* correctAnimation = nullptr;  // each plays once when switched on
  engine::View* wrongAnimation = nullptr;

  const std::u16string& pickupWord() const { return _pickupWord; }
  void SetPickupWord(const std::u16string& word);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void UpdatePickupWord(const std::u16string& word);
  void PickupCorrectWord(const std::u16string& word);
  void PickupExistedWord(const std::u16string& word);
  void PickupWrongWord();
  void ResetPickupWord();
  void onSwipeInterrupt();
  void OnGuideViewPresent(const std::string& type);
  void OnGuideViewDismiss(const std::string& type);

 private:
  void SwitchOffVerdicts();
  std::u16string _pickupWord;
  engine::Tween fade_;
  engine::Canvas* guideLayer_ = nullptr;
};

}  // namespace game
