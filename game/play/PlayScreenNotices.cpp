/*
 * Each accessor hands out one static event built on first use, so raisers and listeners share it
 * in any start order.
 */
#include "game/play/PlayScreenNotices.h"

namespace game {

engine::Event<>& PlayScreenNotices::PlayViewWillAppear() {
  static engine::Event<> e;
  return e;
}
engine::Event<>& PlayScreenNotices::Shuffle() {
  static engine::Event<> e;
  return e;
}
engine::Event<>& PlayScreenNotices::PopupViewClear() {
  static engine::Event<> e;
  return e;
}

}  // namespace game
