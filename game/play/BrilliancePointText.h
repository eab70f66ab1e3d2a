#pragma once
// The brilliance score label. It shows the banked score once the configuration is ready and, when
// the score changes, counts up to the new value over about ten frames (one per frame for small
// gains). A decrease leaves the label as it is.

#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace game {

class GameData;

class BrilliancePointText : public engine::Component {
 public:
  static constexpr int kCountSteps = 10;

  engine::Text* pointText = nullptr;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnBrilliancePointChange();
  // The number the label shows now, or -1 when it shows none.
  int ShownNumber() const;

 private:
  engine::Routine ShowWhenReady();
  engine::Routine CountTo(int target);
  void Show(int value);
  RoutineId countRoutine_ = 0;
};

}  // namespace game
