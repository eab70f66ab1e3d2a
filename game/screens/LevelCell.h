#pragma once
// One level of the level selection grid: its number on a disc, done (white with a tick), the next
// to play (theme colour with a pulsing ring) or locked (dark glass with a lock). A tap on a level
// that is done or next starts it; done levels are replayed without losing the player's place.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/screens/ChapterInfo.h"

namespace engine {
class Button;
class Image;
class Text;
class View;
}  // namespace engine

namespace game {

class LevelCell : public engine::Component {
 public:
  engine::Image* disc = nullptr;
  engine::Text* numberText = nullptr;
  engine::View* checkBadge = nullptr;
  engine::Image* checkDisc = nullptr;
  engine::View* lockIcon = nullptr;
  engine::View* ring = nullptr;  // around the next level (it pulses while shown)
  engine::Image* ringImage = nullptr;
  engine::Button* button = nullptr;

  int level = 0;
  ChapterInfo::State state = ChapterInfo::State::Locked;

  void Awake() override;
  void Bind(int level, ChapterInfo::State state, engine::Color theme);
  void Tap();
};

}  // namespace game
