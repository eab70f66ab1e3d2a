#pragma once
// Playing the wheel from the keyboard. A typed letter picks the next unpicked wheel letter showing
// it (in wheel order) exactly as a swipe entering that letter does: the same hub events, sound and
// trace, with the trace's finger end resting on the letter typed last. Backspace takes the last
// letter back, Enter submits the word as lifting the finger does, Escape drops the word unjudged
// (with nothing typed, Escape stays the back key). Letters are compared upper-cased by the game's
// own rules, so a Turkish 'i' finds 'İ'. The play screen's input gate rules here as for swipes, and
// a pointer press in the middle of a typed word drops it first.

#include <string_view>

#include "engine/scene/SingleInstance.h"

namespace game {

class WordGestureReceiver;

class KeyboardPlay : public engine::SingleInstance<KeyboardPlay> {
 public:
  // A typed word is in progress (at least one letter picked from the keyboard).
  bool Typing() const { return _typing; }

  void OnDisable() override;
  void Update() override;

  // Each returns whether it changed anything (a letter not on the wheel, or a closed gate, does not).
  bool TypeLetter(char16_t letter);
  bool Backspace();
  bool Submit();
  bool Drop();
  // Drops a typed word when a pointer swipe takes over (called by the gesture controller).
  static void PointerTakesOver();

 private:
  static WordGestureReceiver* NextUnpicked(char16_t upper);
  void MoveFingerTo(const WordGestureReceiver* letter);
  void TypeText(std::u16string_view text);

  bool _typing = false;
};

}  // namespace game
