#pragma once
// The tutorial's hand: it swipes a word over the wheel again and again, from letter to letter in
// the word's order (each wheel letter used once), resting a moment on the first and last letter.
// The path is read from the wheel every round, so a shuffle or the wheel's appear animation moves
// it along.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace game {

class SwipeHand : public engine::Component {
 public:
  static constexpr float kRestSeconds = 0.4f;     // on the first letter
  static constexpr float kLetterSeconds = 0.45f;  // from one letter to the next
  static constexpr float kEndSeconds = 0.6f;      // on the last letter

  std::u16string word;  // upper-cased

  void OnEnable() override;
  void Update() override;

  // The wheel slots spelling the word, in order; empty when the wheel cannot spell it.
  std::vector<int> Slots() const;
  // The centres of those letters, in canvas space.
  std::vector<engine::Vec2> Path() const;

 private:
  float t_ = 0;
};

}  // namespace game
