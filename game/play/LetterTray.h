#pragma once
// The wheel: the round tray on which the current level's letters stand, one pooled letter view per
// letter on a circle (letter 0 straight above the centre, the others counter-clockwise), coloured
// for the theme, with appear and disappear animations and the shuffle that moves the letters to
// new places along curved paths.
//
// letterAnchorPositions[i] is slot i on the circle (anchored positions in letterTransform);
// letterObjectRectTransforms[i] is the letter view that belongs there (the shuffle permutes it).

#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/SingleInstance.h"
#include "engine/tween/Tweens.h"

namespace engine {
class Image;
class View;
}  // namespace engine

namespace game {

class ObjectPoolSimple;

class LetterTray : public engine::SingleInstance<LetterTray> {
 public:
  static constexpr float kShuffleSeconds = 0.3f;
  static constexpr int kShuffleSteps = 10;  // smooth-path steps per piece: 20 points in all
  static constexpr int kGuideLetterOrder = 13;
  static inline const std::string kLetterTemplate = "Play/Prefabs/WheelLetter";

  std::vector<engine::Vec2> letterAnchorPositions;
  std::vector<engine::View*> letterObjectRectTransforms;
  ObjectPoolSimple* objectPool = nullptr;
  engine::View* letterTransform = nullptr;
  engine::View* _self = nullptr;
  engine::View* appear = nullptr;
  engine::View* disappear = nullptr;
  engine::Image* trayImage = nullptr;
  // 0: for white letters, 1: for black letters.
  std::array<std::string, 2> trayImageSprites{"ui/tray_dark", "ui/tray_light"};
  std::vector<engine::Sequence> tweenList;

  // The tray's own rectangle (looked up once).
  engine::View* self();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void LayoutLetterAtTray();
  void UpdateTrayColor();
  void RearrangeLetter();
  static bool arrayEquals(const std::vector<engine::View*>& arr1, const std::vector<engine::View*>& arr2);
  void onGuideViewPresent(const std::string& type);
  void onGuideViewDismiss(const std::string& type);
  void ReturnAllCell();
  engine::View* getCellObject();

  // The wheel's radius for the tray's current size.
  float Radius();

 private:
  void OnPlayViewWillAppear();
  void OnPlayViewWillDisappear();
  void StopShuffle();
};

}  // namespace game
