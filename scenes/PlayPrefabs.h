#pragma once
// The view templates of the play screen: the answer cell, the wheel letter and the flying coin.
//
//   "Play/Prefabs/LetterCell"         a 158 x 158 cell, pivot at its top-left corner (GameLetterGridCell)
//   "Play/Prefabs/WheelLetter"        a 150 x 150 letter of the wheel with a round touch area (WordGestureReceiver)
//   "CompleteLevel/Prefabs/coinPrefab" a 90 x 90 coin picture

namespace engine {
class View;
}

namespace scenes {

// Registers the three templates (again is harmless: the same builders replace themselves).
void RegisterPlayPrefabs();

engine::View* BuildLetterCell(engine::View* parent);
engine::View* BuildWheelLetter(engine::View* parent);
engine::View* BuildCoin(engine::View* parent);

}  // namespace scenes
