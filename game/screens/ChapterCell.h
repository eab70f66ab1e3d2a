#pragma once
// One card of the chapter list: the chapter's number on its theme colour, its level range, how
// many of its levels are done, and a tick, a play mark or a lock. Tapping a card that is not
// locked opens the chapter's levels; a locked one shakes.

#include "engine/scene/Component.h"
#include "game/screens/ChapterInfo.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
class View;
}  // namespace engine

namespace game {

class ChapterListView;

class ChapterCell : public engine::Component {
 public:
  engine::Image* panel = nullptr;
  engine::Image* numberDisc = nullptr;
  engine::Text* numberText = nullptr;
  engine::Text* rangeText = nullptr;
  engine::Image* progressFill = nullptr;
  engine::Text* progressText = nullptr;
  engine::View* finishedIcon = nullptr;
  engine::Image* finishedDisc = nullptr;
  engine::View* currentIcon = nullptr;
  engine::Image* currentDisc = nullptr;
  engine::View* lockedIcon = nullptr;
  engine::CanvasGroup* group = nullptr;
  engine::Button* button = nullptr;
  ChapterListView* list = nullptr;

  int chapter = -1;
  ChapterInfo::State state = ChapterInfo::State::Locked;

  void Awake() override;
  void Bind(int chapter, int unlockLevel, int levelCount);
  void Tap();
};

}  // namespace game
