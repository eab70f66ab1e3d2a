#pragma once
// One cell of the answer grid: hides one letter of an answer until the word is found or the
// letter is hinted. States, from the booleans:
//   hidden           !isReveal, !isAboutToReveal   translucent white (black letters theme) or black
//   about to reveal  !isReveal,  isAboutToReveal   looks hidden; counts as found for completeness
//   revealed          isReveal                     theme colour, white letter, tap target on
//
// The cell's views (scene data): the inner view viewRect (scaled and moved by the animations,
// with the group opacity viewCanvas) holds the background GridImage, the frame TipsFrameImage, the
// star StarBonusImage and the letter LetterText; btn is the tap target; shakeAnimationObject
// plays a shake each time it is switched on.

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tweens.h"

namespace engine {
class Button;
class Canvas;
class CanvasGroup;
class Image;
class Text;
class View;
}  // namespace engine

namespace game {

class GameLetterGridCell : public engine::Component {
 public:
  // The cell view is designed at this size; the grid scales it to the level's cell size.
  static constexpr float kDesignSize = 158;
  static constexpr float kStarFlightSteps = 5;  // smooth-path steps per piece of the star's flight
  // How far the star swings out left of its straight way, in layout units (0.3 of the original
  // scene's world units, whose screen was 10 units high: 0.3 x 1920 / 10).
  static constexpr float kStarBend = 57.6f;
  static constexpr int kStarRestOrder = 1;    // the star's drawing order at rest
  static constexpr int kGuideStarOrder = 13;  // above the raised cell during a guide
  static constexpr int kGuideCellOrder = 12;  // above the guide overlay

  std::u16string Letter;
  engine::Color filledColor = engine::Color::White();
  engine::Color originColor{1, 1, 1, 0.8f};
  bool isStarWord = false;
  bool isReveal = false;
  bool isAboutToReveal = false;
  bool starDurateAnimation = false;
  float animateDuration = 0.65f;

  engine::Image* GridImage = nullptr;
  engine::Image* TipsFrameImage = nullptr;
  engine::Image* StarBonusImage = nullptr;
  engine::Text* LetterText = nullptr;
  engine::Button* btn = nullptr;
  engine::View* shakeAnimationObject = nullptr;
  engine::View* viewRect = nullptr;
  engine::CanvasGroup* viewCanvas = nullptr;

  // The inner view: where flying letters land.
  engine::View* View() const { return viewRect; }

  void Awake() override;
  void OnDisable() override;

  void Reset();
  void SetViewToOrigin(const std::u16string& letter, engine::Color fillColor, bool isBonus);
  void ViewWillAppear();
  void ViewWillDisappear();
  void MarkAsRevealBeforeAnimationComplete();
  void SetViewToFillLetter();
  void SetIsStarWord();
  void SetViewToAttention();
  void shakeAnimation();
  void PlayHintAnimation();
  void Hint();
  void AnimateStar(float delay);
  void SetViewForGuideAppear();
  void SetViewForGuideDismiss();

  // What the state table shows.
  bool LetterShown() const;
  bool FrameShown() const;
  bool StarShown() const;
  bool ButtonEnabled() const;
  // The background colour of a hidden cell for the current theme.
  static engine::Color HiddenColor();

 private:
  void SetShown(engine::Image* image, bool shown);
  void SetLetterShown(bool shown);
  void SetButtonEnabled(bool enabled);
  void SetStarOrder(int order);
  void ColorByState();
  void KillAnimations();
  void StopStarFlight();
  void OnTap();

  engine::Sequence scaleTween_;
  engine::Tween moveTween_;
  engine::Tween fadeTween_;
  engine::Tween starFadeTween_;
  engine::Sequence starFlight_;
  engine::Tween starDimTween_;
  engine::Vec2 starRest_{};
  engine::Canvas* guideLayer_ = nullptr;
};

}  // namespace game
