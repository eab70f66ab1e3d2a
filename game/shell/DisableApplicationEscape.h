#pragma once
// Keeps the device back key off while its view is shown: a hold on the application controller,
// taken when the view shows and given back when it hides, whatever else turns the key on or off.

#include "engine/scene/Component.h"

namespace game {

class ApplicationController;

class DisableApplicationEscape : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  ApplicationController* holding_ = nullptr;
};

}  // namespace game
