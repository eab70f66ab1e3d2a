#pragma once
// Keeps a view's proportions while it covers the screen in one direction (backgrounds).
// AspectRatioFillView does the same only when its image has a picture.

#include "engine/scene/Component.h"

namespace game {

class AspectScaleRect : public engine::Component {
 public:
  void Start() override { Apply(); }
  void LateUpdate() override { Fit(); }
  void Apply();
  float aspectRatio() const { return ratio; }
  bool widthControlsHeight() const { return widthControls; }

 protected:
  bool applied = false;

 private:
  void Fit();
  float ratio = 1;
  bool widthControls = true;
};

class AspectRatioFillView : public AspectScaleRect {
 public:
  void Start() override;
};

}  // namespace game
