#pragma once
// Flies the letters of a newly found answer from the picked-word slots into the cells of its row,
// one letter after another; each cell shows its letter when its letter lands, and when the last
// one lands the hub's afterAddWordAnimation follows (which is how completion is detected after a
// swipe).
//
// A word found while the previous one is still flying: the previous letters land at once (their
// cells fill and its completion runs) and the new word takes the slots; the hub hears one
// afterAddWordAnimation, when the newest word has landed.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SingleInstance.h"
#include "engine/tween/Tweens.h"

namespace engine {
class LayoutGroup;
class Text;
class View;
}  // namespace engine

namespace game {

class GameLetterGridCell;

class FlyWordController : public engine::SingleInstance<FlyWordController> {
 public:
  static constexpr float kFlightSeconds = 0.4f;
  static constexpr float kLetterStagger = 0.03f;

  // One slot per letter of the longest answer (scene data).
  std::vector<engine::View*> wordContainers;
  std::vector<engine::Text*> wordText;
  std::vector<engine::View*> wordTextRect;  // the moving part of each slot
  engine::LayoutGroup* LayoutGroup = nullptr;

  // Where one letter goes and what its landing does.
  struct Landing {
    std::u16string letter;
    engine::View* destination = nullptr;
    std::function<void()> land;
  };

  void OnEnable() override;
  void OnDisable() override;

  // The cells of a found answer, in letter order; completion may be empty.
  void AnimationWordToCell(const std::vector<GameLetterGridCell*>& cellList, std::function<void()> completion = {});
  void AnimationWordToTargets(std::vector<Landing> landings, std::function<void()> completion = {});
  bool IsFlying() const { return flight_ != nullptr; }

 private:
  bool inAir_ = false;  // announced to the scene flow as flying
  struct Flight {
    std::vector<Landing> landings;
    std::vector<bool> landed;
    std::vector<engine::Tween> moves;
    std::function<void()> completion;
  };

  void ResetSlots();
  void Land(const std::shared_ptr<Flight>& flight, std::size_t index);
  void Finish(const std::shared_ptr<Flight>& flight);
  // Lands every letter still in the air and runs the completion, without the flight's end notices.
  void LandAtOnce(const std::shared_ptr<Flight>& flight);

  std::shared_ptr<Flight> flight_;
};

}  // namespace game
