/*
 * Turns presses and pointer entries on one wheel letter into picks and un-picks. Both pass the
 * input gate and meet in PickOrGoBack, where didAddToList chooses between picking this letter and
 * taking back the one after it. Changes go out through GameEventController, while GUILinePath's
 * points are read to tell where this letter stands in the trace. Select and Cancel change only the
 * look. Nothing here clears didAddToList, so whoever drops the letter must reset it before it can
 * be picked again.
 */
#include "game/play/WordGestureReceiver.h"

#include <algorithm>

#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "game/play/GUILinePath.h"
#include "game/play/GestureController.h"
#include "game/play/KeyboardPlay.h"
#include "game/play/PickupedLetterHandler.h"
#include "game/play/PlayInputGate.h"
#include "game/play/PlaySounds.h"
#include "game/shell/GameEventController.h"
#include "game/ui/GUINode.h"

namespace game {

void WordGestureReceiver::Awake() {
  if (!self) self = GetView();
}

void WordGestureReceiver::OnDisable() { Cancel(); }

// This point also identifies the letter: TryUnSelectWord searches the trace for it, so the view
// must not move during a swipe. PickedCount counts points with z = 0 as letters.
engine::Vec3 WordGestureReceiver::Point() const {
  const engine::View* v = self ? self : GetView();
  const engine::Vec3 p = v->LocalPosition();
  return {p.x, p.y, 0};
}

// Pressed is set before the letter is picked, because OnPointerEnter on the other letters ignores
// the pointer until then.
void WordGestureReceiver::OnPointerDown(const engine::PointerEventData& /*data*/) {
  if (PlayInputGate::Closed() || GestureController::PointerOverInterface()) return;
  KeyboardPlay::PointerTakesOver();
  if (auto* controller = GestureController::Instance(); controller && !controller->Pressed())
    controller->SetPressed(true);
  PickOrGoBack();
}

void WordGestureReceiver::OnPointerEnter(const engine::PointerEventData& /*data*/) {
  auto* controller = GestureController::Instance();
  if (PlayInputGate::Closed() || !controller || !controller->Pressed()) return;
  PickOrGoBack();
}

void WordGestureReceiver::PickOrGoBack() {
  if (didAddToList) {
    TryUnSelectWord();
  } else {
    didAddToList = true;
    SelectWord();
  }
}

int WordGestureReceiver::PickedCount() {
  if (auto* picked = PickupedLetterHandler::Instance()) return static_cast<int>(picked->pickupedWords.size());
  // Without the judge, the trace holds one point per picked letter and the finger point.
  auto* line = GUILinePath::Instance();
  if (!line || line->anchorPointsList.empty()) return 0;
  int letters = 0;
  for (const auto& p : line->anchorPointsList)
    if (p.z == 0) ++letters;
  return letters;
}

void WordGestureReceiver::PlaySlide(int count) {
  if (count > 0) playsounds::Effect("slide" + std::to_string(count));
}

// The sound comes last so that its number can include this letter: a count of three plays
// "slide3".
void WordGestureReceiver::SelectWord() {
  auto* hub = GameEventController::Instance();
  if (!hub) return;
  hub->AddWord(this);
  hub->AddAnchorPoint(Point(), false);
  PlaySlide(PickedCount());
}

void WordGestureReceiver::TryUnSelectWord() {
  auto* line = GUILinePath::Instance();
  auto* hub = GameEventController::Instance();
  if (!line || !hub) return;
  const auto& points = line->anchorPointsList;
  // Two letters and the finger point are the least that leave a letter to go back to.
  if (points.size() < 3) return;
  const engine::Vec3 me = Point();
  const auto it = std::find(points.begin(), points.end(), me);
  // With the points A, B, C and finger the size is 4. B has index 1, and 1 + 3 = 4, so entering B
  // takes C back; A (3) and C (5) do nothing. A letter not found gives 2, which can't match a size
  // of at least 3.
  const long i = it == points.end() ? -1 : static_cast<long>(it - points.begin());
  // Only the letter just before the last picked one takes the last one back.
  if (static_cast<long>(points.size()) != i + 3) return;
  hub->RemoveAnchorPoint(false);
  PlaySlide(PickedCount());
}

// Letters that are white by default need no colour change; Cancel puts back whichever colour
// textColorIsBlack names.
void WordGestureReceiver::Select() {
  if (letterText && textColorIsBlack) letterText->SetColor(engine::Color::White());
  if (wordBackground) GUINode::SafeSetActive(wordBackground->GetView(), true);
}

void WordGestureReceiver::Cancel() {
  if (letterText) letterText->SetColor(textColorIsBlack ? engine::Color::Black() : engine::Color::White());
  if (wordBackground) GUINode::SafeSetActive(wordBackground->GetView(), false);
}

bool WordGestureReceiver::Selected() const { return wordBackground && wordBackground->GetView()->ActiveSelf(); }

// The delay goes to the shared gate, so it concerns the whole wheel and not just this letter.
void WordGestureReceiver::DisableButtonFor(float delay) {
  if (auto* gate = PlayInputGate::Instance()) gate->DisableButtonFor(delay);
}

bool WordGestureReceiver::disableGesture() const { return PlayInputGate::Closed(); }

}  // namespace game
