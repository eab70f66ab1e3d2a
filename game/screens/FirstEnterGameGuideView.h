#pragma once
// The two play guides of level 1: a message naming the word to swipe and a hand that swipes it
// over the wheel. While the guide is up the word evaluator accepts only that word; a new swipe
// hides the hand, a wrong word brings it back, the right word ends the guide (the first one 0.3 s
// later, handing over to the second). The requested word is cleared whenever the guide goes away.
//
// Scene data: animationObject (the hand, with its SwipeHand), container, msgRect, firsttxt.

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
class View;
}  // namespace engine

namespace game {

class WordGestureReceiver;

class FirstEnterGameGuideView : public engine::Component {
 public:
  static constexpr float kDestroyDelay = 0.3f;

  engine::View* animationObject = nullptr;
  engine::View* container = nullptr;
  engine::View* msgRect = nullptr;
  engine::Text* firsttxt = nullptr;

  FirstEnterGameGuideView();
  void Start() override;
  void OnDisable() override;

  // The word this guide asks for (upper-cased), once started.
  const std::u16string& RequestedWord() const { return word_; }
  // The message as shown: the interface text with the word in it, shaped for Arabic.
  static std::string Message(const std::string& format, const std::u16string& word);

 protected:
  // The second guide says so.
  virtual bool Second() const { return false; }

 private:
  void Layout();
  void OnAddWord(WordGestureReceiver* letter);
  void OnAddAnchorPoint(engine::Vec3 point, bool isMousePosition);
  void OnPickupCorrectWord();
  void OnPickupWrongWord();
  void HideHand();
  void ShowHand();
  void Finish();

  std::u16string word_;
  bool done_ = false;
};

// The second play guide: the same for the second word; it ends at once on the right word.
class SceondEnterGameGuideView : public FirstEnterGameGuideView {
 protected:
  bool Second() const override { return true; }
};

}  // namespace game
