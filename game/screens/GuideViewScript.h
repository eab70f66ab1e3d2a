#pragma once
// On a guide view: announces the guide's type while it is up (the play components pause or adapt
// by it) and, on request, hides the foreground pop-up page meanwhile.

#include <string>

#include "engine/scene/Component.h"

namespace game {

class GuideViewScript : public engine::Component {
 public:
  std::string guideViewType;
  bool HidePopViewOnEnable = true;
  bool ShowPopViewOnDisable = true;

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool announced_ = false;
};

}  // namespace game
