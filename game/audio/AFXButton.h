/*
 * Hooks the click event of the button on the component's own view and hands each tap to the sound
 * manager, which chooses the clip.
 */
#pragma once

#include "engine/draw/Drawables.h"
#include "engine/scene/Component.h"
#include "engine/scene/View.h"
#include "game/audio/SoundManager.h"

namespace game {

// Gives a button its click sound.
class AFXButton : public engine::Component {
 public:
  UIAFX UIAFXType = UIAFX::ui_click;
  void Start() override {
    // A view without a button gets no subscription.
    if (auto* button = GetView()->GetComponent<engine::Button>()) button->onClick.Add(this, &AFXButton::OnTap);
  }
  void OnTap() {
    if (auto* sm = SoundManager::Instance()) sm->PlayUISoundEffect(UIAFXType);
  }
};

}  // namespace game
