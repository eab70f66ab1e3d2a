#pragma once
// The fade every screen's view controller does when the scene flow shows or hides it: the
// content's opacity goes to 1 (then the screen draws in front, sorting order 1) or to 0 (then it
// draws behind, order 0, and its root view is switched off). A new fade replaces a running one,
// so a screen shown again while it fades out stays on.

#include <functional>

namespace engine {
class Canvas;
class CanvasGroup;
class View;
}  // namespace engine

namespace game {

class ScreenFade {
 public:
  static void In(engine::CanvasGroup* group, engine::Canvas* canvas, float seconds, float delay = 0,
                 std::function<void()> done = nullptr);
  static void Out(engine::CanvasGroup* group, engine::Canvas* canvas, engine::View* root, float seconds,
                  std::function<void()> done = nullptr);
};

}  // namespace game
