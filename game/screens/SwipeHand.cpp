/*
 * Moves the tutorial hand along the letters of a word in an endless loop. Each Update asks Path
 * for the current letter positions, which relies on Slots to match the word to the wheel, and then
 * places the view by the time t_ within the round. When the wheel cannot spell the word, the hand
 * stays where it is and t_ stands still.
 */
#include "game/screens/SwipeHand.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/View.h"
#include "game/content/TextCase.h"
#include "game/play/LetterTray.h"
#include "game/play/WordGestureReceiver.h"

namespace game {

void SwipeHand::OnEnable() { t_ = 0; }

std::vector<int> SwipeHand::Slots() const {
  std::vector<int> slots;
  auto* tray = LetterTray::Instance();
  if (!tray || word.empty()) return slots;
  const auto& letters = tray->letterObjectRectTransforms;
  // Marks slots already taken, so a word with a double letter needs two separate wheel letters.
  std::vector<bool> used(letters.size(), false);
  for (char16_t c : word) {
    bool found = false;
    for (std::size_t i = 0; i < letters.size() && !found; ++i) {
      if (used[i] || !letters[i]) continue;
      auto* receiver = letters[i]->GetComponent<WordGestureReceiver>();
      if (!receiver || ToUpperUnit(receiver->character) != c) continue;
      used[i] = true;
      slots.push_back(static_cast<int>(i));
      found = true;
    }
    // One missing letter discards the whole match, so the hand does not trace part of a word.
    if (!found) return {};
  }
  return slots;
}

std::vector<engine::Vec2> SwipeHand::Path() const {
  std::vector<engine::Vec2> path;
  auto* tray = LetterTray::Instance();
  if (!tray) return path;
  for (int slot : Slots())
    path.push_back(tray->letterObjectRectTransforms[static_cast<std::size_t>(slot)]->Position().xy());
  return path;
}

void SwipeHand::Update() {
  const std::vector<engine::Vec2> path = Path();
  if (path.empty()) return;
  // Three letters have two gaps: 0.9 s of moving, and with 0.4 s and 0.6 s of rest a round of 1.9
  // s.
  const float moving = kLetterSeconds * static_cast<float>(path.size() - 1);
  const float round = kRestSeconds + moving + kEndSeconds;
  t_ += engine::Time::unscaledDeltaTime();
  while (t_ >= round) t_ -= round;
  engine::Vec2 at = path.front();
  if (t_ >= kRestSeconds + moving) {
    at = path.back();
  } else if (t_ > kRestSeconds) {
    // With three letters at t_ = 1.075, along is 1.5: i is 1 and f is 0.5, halfway from the second
    // letter to the third.
    const float along = (t_ - kRestSeconds) / kLetterSeconds;
    const auto i = static_cast<std::size_t>(along);
    const float f = along - static_cast<float>(i);
    // The min keeps the next index inside the path should rounding bring along up to the last
    // letter.
    const engine::Vec2 a = path[i], b = path[std::min(i + 1, path.size() - 1)];
    at = {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
  }
  const engine::Vec3 p = GetView()->Position();
  GetView()->SetPosition({at.x, at.y, p.z});
}

}  // namespace game
