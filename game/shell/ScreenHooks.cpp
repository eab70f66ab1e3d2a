/*
 * Keeps each hand-over event as a function-local static, built on first use, so components can
 * subscribe or raise during start-up whatever order their files are initialised in. Callers of one
 * accessor share the same event for the rest of the process.
 */
#include "game/shell/ScreenHooks.h"

namespace game {

engine::Event<>& ScreenHooks::WordFlying() {
  static engine::Event<> e;
  return e;
}
engine::Event<>& ScreenHooks::WordStopFlying() {
  static engine::Event<> e;
  return e;
}
engine::Event<float>& ScreenHooks::SwitchToCompleteGameScene() {
  static engine::Event<float> e;
  return e;
}
engine::Event<>& ScreenHooks::PopupViewOnScreen() {
  static engine::Event<> e;
  return e;
}
engine::Event<const std::string&>& ScreenHooks::GuideViewPresent() {
  static engine::Event<const std::string&> e;
  return e;
}
engine::Event<const std::string&>& ScreenHooks::GuideViewDismiss() {
  static engine::Event<const std::string&> e;
  return e;
}
engine::Event<>& ScreenHooks::PlayViewWillDisappear() {
  static engine::Event<> e;
  return e;
}
engine::Event<>& ScreenHooks::HomeViewWillDisappear() {
  static engine::Event<> e;
  return e;
}

}  // namespace game
