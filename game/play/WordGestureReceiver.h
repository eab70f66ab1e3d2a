#pragma once
// One letter of the wheel. Pressing on it, or entering it while a swipe is in progress, picks it;
// entering the letter picked just before the last one un-picks the last one. The picked look is a
// highlight disc in the theme colour behind the letter (the letter turns white on it).
//
// The letter's point on the trace is its view's local position in the letter layer (z = 0).

#include <string>

#include "engine/core/Math.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class Text;
class View;
}  // namespace engine

namespace game {

class WordGestureReceiver : public engine::Component,
                            public engine::IPointerDownHandler,
                            public engine::IPointerEnterHandler {
 public:
  engine::View* self = nullptr;
  bool didAddToList = false;
  char16_t character = 0;
  engine::Image* wordBackground = nullptr;
  engine::Text* letterText = nullptr;
  bool textColorIsBlack = false;

  // The play screen's input gate decides whether letters take swipes.
  bool disableGesture() const;

  void Awake() override;
  void OnDisable() override;

  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnPointerEnter(const engine::PointerEventData& data) override;

  void SelectWord();
  void TryUnSelectWord();
  void Select();
  void Cancel();
  void DisableButtonFor(float delay);

  engine::Vec3 Point() const;
  bool Selected() const;  // the picked look is on

 private:
  void PickOrGoBack();
  static int PickedCount();
  static void PlaySlide(int count);
};

}  // namespace game
