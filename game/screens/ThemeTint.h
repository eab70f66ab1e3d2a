#pragma once
// Colours parts of a screen with the theme of a chapter each time the screen shows: pictures and
// labels take the theme colour (optionally deepened for text on white), and a background picture
// takes the chapter's picture. By default the chapter is that of the level to play next.

#include <functional>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class ThemeTint : public engine::Component {
 public:
  struct Target {
    engine::Image* image = nullptr;
    engine::Text* text = nullptr;
    float deepen = 0;  // 0 the theme colour itself, towards 1 darker
    float alpha = 1;
    bool readable = true;  // darkened as far as white text on it, or it as text on white, needs
  };

  std::vector<Target> targets;
  engine::Image* backgroundPicture = nullptr;
  // The level whose theme is used; empty for the level to play next.
  std::function<int()> level;

  void OnEnable() override { Apply(); }
  void Apply();
};

}  // namespace game
