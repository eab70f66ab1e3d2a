/*
 * Moves the letters of one word from the slots to their destinations with staggered tweens and
 * runs each letter's landing action on arrival. AnimationWordToCell turns cells into landings for
 * AnimationWordToTargets, which starts the tweens; a tween ends in Land, and the Land that
 * completes the set calls Finish. flight_ points to the newest flight, and Land and Finish compare
 * against it, so a superseded flight neither touches the slots nor sends notices. LandAtOnce is
 * the short way out for a flight that is replaced or whose screen goes away.
 */
#include "game/play/FlyWordController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "game/content/TextCase.h"
#include "game/content/Utf16.h"
#include "game/play/GameLetterGridCell.h"
#include "game/shell/GameEventController.h"

namespace game {

void FlyWordController::OnEnable() { ResetSlots(); }

void FlyWordController::OnDisable() {
  // Letters in the air when the screen goes land at once, so no cell stays hidden.
  if (auto flight = flight_) {
    // This also runs and empties the completion, so Finish below only puts the slots away and
    // sends the end notices.
    LandAtOnce(flight);
    Finish(flight);
  }
  ResetSlots();
}

void FlyWordController::ResetSlots() {
  for (auto* container : wordContainers)
    if (container) container->SetActive(false);
  for (auto* text : wordText)
    if (text) text->SetText("");
  for (auto* rect : wordTextRect)
    if (rect) rect->SetAnchoredPosition({0, 0});
}

// Null cells are skipped, so later letters move up a slot: of three cells with the second null,
// the letters leave from slots 0 and 1. The landing action holds the raw cell pointer, so a cell
// must outlive the flight.
void FlyWordController::AnimationWordToCell(const std::vector<GameLetterGridCell*>& cellList,
                                            std::function<void()> completion) {
  std::vector<Landing> landings;
  landings.reserve(cellList.size());
  for (GameLetterGridCell* cell : cellList) {
    if (!cell) continue;
    landings.push_back({cell->Letter, cell->View(), [cell] { cell->SetViewToFillLetter(); }});
  }
  AnimationWordToTargets(std::move(landings), std::move(completion));
}

void FlyWordController::AnimationWordToTargets(std::vector<Landing> landings, std::function<void()> completion) {
  // Finish is not called for the replaced flight, so inAir_ stays set and WordFlying is not
  // announced again.
  if (auto previous = flight_) LandAtOnce(previous);
  ResetSlots();
  // One flight for the scene flow: a word that cuts the last one short takes over its flight.
  if (!inAir_) {
    inAir_ = true;
    if (auto* hub = GameEventController::Instance()) hub->WordFlying();
  }

  auto flight = std::make_shared<Flight>();
  flight->landings = std::move(landings);
  flight->landed.assign(flight->landings.size(), false);
  flight->completion = std::move(completion);
  // Set before the launch loop, because a letter without a slot or destination lands inside that
  // loop and Finish acts only on the flight held here.
  flight_ = flight;

  const std::size_t n = flight->landings.size();
  const std::size_t slots = std::min({wordContainers.size(), wordText.size(), wordTextRect.size()});
  if (n > slots)
    engine::Log::Error("FlyWordController: " + std::to_string(n) + " letters but " + std::to_string(slots) +
                       " fly slots; the rest land at once");
  for (std::size_t i = 0; i < n && i < slots; ++i) {
    if (wordContainers[i]) wordContainers[i]->SetActive(true);
    if (wordText[i]) wordText[i]->SetText(ToUtf8(ToUpper(flight->landings[i].letter)));
  }
  // The slots are laid out now, so every letter leaves from its own place.
  if (LayoutGroup) LayoutGroup->Arrange();

  for (std::size_t i = 0; i < n; ++i) {
    engine::View* rect = i < slots ? wordTextRect[i] : nullptr;
    engine::View* destination = flight->landings[i].destination;
    if (!rect || !destination) {
      Land(flight, i);
      continue;
    }
    // Held weakly, since the flight itself stores the tweens; a callback whose flight is gone does
    // nothing.
    std::weak_ptr<Flight> weak = flight;
    // Letter i starts after i x 0.03 s, so in a five-letter word the last one leaves at 0.12 s and
    // lands at 0.52 s.
    auto move = engine::Tweens::Move(rect, destination->Position(), kFlightSeconds)
                    .SetDelay(static_cast<float>(i) * kLetterStagger)
                    .OnComplete([this, weak, i] {
                      if (auto f = weak.lock()) Land(f, i);
                    });
    flight->moves.push_back(move);
  }
  // With no letters there is no Land to end the flight, yet the completion and the notices are
  // still due.
  if (n == 0) Finish(flight);
}

void FlyWordController::Land(const std::shared_ptr<Flight>& flight, std::size_t index) {
  if (index >= flight->landings.size() || flight->landed[index]) return;
  flight->landed[index] = true;
  if (flight->landings[index].land) flight->landings[index].land();
  const std::size_t slots = std::min(wordText.size(), wordTextRect.size());
  if (flight == flight_ && index < slots) {
    if (wordTextRect[index]) wordTextRect[index]->SetAnchoredPosition({0, 0});
    if (wordText[index]) wordText[index]->SetText("");
  }
  // The last letter to leave is the last to land; the word is in when every letter is.
  if (std::all_of(flight->landed.begin(), flight->landed.end(), [](bool b) { return b; })) Finish(flight);
}

// Ends the current flight once; a repeated call finds flight_ already cleared. Pass a separate
// shared_ptr, not flight_ itself, because the reset would empty the reference.
void FlyWordController::Finish(const std::shared_ptr<Flight>& flight) {
  if (flight != flight_) return;
  flight_.reset();
  for (auto* container : wordContainers)
    if (container) container->SetActive(false);
  if (flight->completion) flight->completion();
  if (inAir_) {
    inAir_ = false;
    if (auto* hub = GameEventController::Instance()) hub->WordStopFlying();
  }
  if (auto* hub = GameEventController::Instance()) hub->OnAddWordAnimationComplete(0.5f);
}

void FlyWordController::LandAtOnce(const std::shared_ptr<Flight>& flight) {
  for (auto& move : flight->moves) move.Kill();
  flight->moves.clear();
  for (std::size_t i = 0; i < flight->landings.size(); ++i)
    if (!flight->landed[i]) {
      flight->landed[i] = true;
      if (flight->landings[i].land) flight->landings[i].land();
    }
  if (auto completion = std::move(flight->completion)) completion();
  // A moved-from std::function has no guaranteed state, so it is emptied explicitly for the test
  // in Finish.
  flight->completion = nullptr;
}

}  // namespace game
