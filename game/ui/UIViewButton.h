#pragma once
// A button with press feedback: a pressed picture (shown after 0.3 s by default) and a little bounce
// on click.

#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/scene/View.h"

namespace game {

class UIViewButton : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerClickHandler {
 public:
  engine::View* pointerDownImage = nullptr;
  bool ScaleWhenPointerClick = true;
  bool DelayShowPointerDownImage = true;
  bool pointerDown = false;

  void Awake() override;
  void OnPointerDown(const engine::PointerEventData&) override;
  void OnPointerUp(const engine::PointerEventData&) override;
  void OnPointerClick(const engine::PointerEventData&) override;

 private:
  void ShowPointerDownImage();
};

// A toolbar button whose entering and leaving are played by re-activating keyframe views.
class UIViewAnimatableButton : public engine::Component {
 public:
  std::vector<engine::View*> EnterAnimationControlObject;
  std::vector<engine::View*> EvacuateAnimationControlObject;
  bool didEnter = false;

  void Enter();
  void Evacuate();

 private:
  static void Restart(const std::vector<engine::View*>& views);
};

}  // namespace game
